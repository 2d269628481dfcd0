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
#include "app/data/okuma/mali_okuma.h"
#include "app/data/okuma/platform_personel_okuma.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::ikiz {

// Money, cash, fiscal, platforms, staff.
SorguSonucu useAcikDonem(ui::Ctx& c);  // every 20 s
SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);  // every 20 s
okuma::CihazOkc useCihazOkc(ui::Ctx& c);
SorguSonucu usePlatformSiparisleri(ui::Ctx& c);
SorguSonucu usePlatformBaglantilari(ui::Ctx& c);
okuma::RuhsatTuru useRuhsatTuru(ui::Ctx& c);
okuma::MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId);

}  // namespace tabvela::data::ikiz
