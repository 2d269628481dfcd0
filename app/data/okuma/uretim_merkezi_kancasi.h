// Reactive reads of production centres with their routing rules, and the
// sale resolver's source built from the local rows, for the active business.
#pragma once

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/uretim_merkezi_okuma.h"
#include "app/data/satis_cozum.h"

namespace tabvela::data {

// Centres (by order, name; ticket settings resolved) and routing rules.
okuma::UretimMerkezleri useUretimMerkezleri(ui::Ctx& c);
// The source that resolves VAT rate, station and centre of a product for
// today (empty while the business is not known).
SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c);

}  // namespace tabvela::data
