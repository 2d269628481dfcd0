// Reactive reads of cash drawers and their movements for the active
// business, and of the drawer bound to this device.
#pragma once

#include <optional>
#include <string>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/kasa_okuma.h"

namespace tabvela::data {

// Movements from `baslangic` (UTC or ISO text) on, of one drawer when given,
// with the doer's name and whether each was reversed; newest first.
SorguSonucu useKasaHareketleri(ui::Ctx& c, const std::string& baslangic,
                               const std::optional<std::string>& cekmeceId = std::nullopt);
// Drawers with their defaults and bound POS device count, default first then
// by name.
okuma::KasaCekmeceleri useKasaCekmeceleri(ui::Ctx& c);
// The drawer bound to this device's row (none without one); loading also
// while the device id is not known.
okuma::CihazKasaCekmecesi useCihazKasaCekmecesi(ui::Ctx& c);

}  // namespace tabvela::data
