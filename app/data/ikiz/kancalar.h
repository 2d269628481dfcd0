// The online twins of the local read hooks, under their names and with their
// results: each polls the backend (every 5 s unless noted) and gives the rows
// its local hook gives for the same data. A page without a local database
// takes these instead of the local ones (app/data/veri/veri.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/okuma/fis_sablonu_okuma.h"
#include "app/data/okuma/katalog_okuma.h"
#include "app/data/okuma/uretim_merkezi_okuma.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::ikiz {

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet = 12);
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c);
SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId);
okuma::FisSablonu useFisSablonu(ui::Ctx& c);
okuma::UretimMerkezleri useUretimMerkezleri(ui::Ctx& c);  // every 120 s
SatisCozumKaynagi useSatisCozumleyici(ui::Ctx& c);

}  // namespace tabvela::data::ikiz
