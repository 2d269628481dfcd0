#include "app/data/okuma/adisyon_kancasi.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu useOpenTabs(ui::Ctx& c) { return kapsamliOku(c, useOpenTabsSorgusu); }


int64_t useAcikTabvelaSayisi(ui::Ctx& c) {
  return useAcikTabvelaSayisiSonucu(kapsamliOku(c, useAcikTabvelaSayisiSorgusu).data);
}

SorguSonucu useTabMusteri(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, useTabMusteriSorgusu, tabId); }
SorguSonucu useIadeler(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, useIadelerSorgusu, tabId); }

SorguSonucu useIadeEdilenAdetler(ui::Ctx& c, const std::string& tabId) {
  return kapsamliOku(c, useIadeEdilenAdetlerSorgusu, tabId);
}

SorguSonucu useIadeDokumu(ui::Ctx& c, const std::string& tabId) { return kapsamliOku(c, useIadeDokumuSorgusu, tabId); }
SorguSonucu useServisDevamKalemleri(ui::Ctx& c) { return kapsamliOku(c, useServisDevamKalemleriSorgusu); }

std::map<std::string, std::string> useKomboUretimAdlari(ui::Ctx& c) {
  return useKomboUretimAdlariSonucu(kapsamliOku(c, useKomboUretimAdlariSorgusu).data);
}

SorguSonucu useOdemeliAcikTabvelalar(ui::Ctx& c) { return kapsamliOku(c, useOdemeliAcikTabvelalarSorgusu); }
SorguSonucu useDevirPersoneli(ui::Ctx& c) { return kapsamliOku(c, useDevirPersoneliSorgusu); }

}  // namespace tabvela::data
