// The customer copy of a closed bill (`useFisYuku`): the sales slip's print
// payload from the local database, with an empty table name for the caller
// to fill in, completed by the device's receipt template. Not a fiscal
// receipt.
#pragma once

#include <optional>
#include <string>

#include "app/data/mutfak/fis_metni.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::odeme {

// None until the bill is loaded.
std::optional<data::mutfak::FisGirdisi> useFisYuku(ui::Ctx& c, const std::string& tabId);

// "16.12.2026 21:05" in local time.
std::string fisTarihi(int64_t zamanMs);

}  // namespace tabvela::screens::odeme
