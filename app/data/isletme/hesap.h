// The signed-in user's businesses as the start-up reads them from the
// backend: the businesses it is a member of, a business's close, whether a
// membership was deactivated, the guest orders waiting for approval, and
// undoing an owner's close. Each throws the backend's refusal as a
// std::runtime_error with its message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/kanca/isletme.h"
#include "app/ui/soz.h"

namespace tabvela::data::isletme {

// By creation, then id.
ui::Soz<std::vector<IsletmeOzeti>> isletmeleriOku();
// When the business was closed by its owner (epoch milliseconds), or none.
ui::Soz<std::optional<std::int64_t>> kapanisOku(std::string isletmeId);
// True when the user sees no business because a membership was deactivated.
ui::Soz<bool> pasifMi();
// The number of the business's guest orders waiting for approval.
ui::Soz<int> bekleyenSiparisler(std::string isletmeId);
// Undoes the owner's close of the business.
ui::Soz<> geriAl(std::string isletmeId);

}  // namespace tabvela::data::isletme
