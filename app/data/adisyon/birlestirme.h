// Merging a bill into another and moving lines between open bills: remote
// procedures of the backend, each one transaction that writes its one audit
// entry there. They need the network and bills that exist on the backend;
// a refusal is thrown as the backend's error and leaves both bills as they
// were; a success re-runs the page's polled reads (veriDegisti).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Every line of the source (with its option rows and combo parts) joins the
// target; the source closes empty. Resolves with the number of items moved.
ui::Soz<int64_t> mergeTabs(std::string kaynakTabId, std::string hedefTabId, std::optional<std::string> sebep);
// The listed lines (main lines; their option rows go with them) move to the
// target bill; all or none. Resolves with the number of lines moved.
ui::Soz<int64_t> transferItems(std::vector<std::string> kalemIdleri, std::string hedefTabId,
                               std::optional<std::string> sebep);

}  // namespace tabvela::data::adisyon
