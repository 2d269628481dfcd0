#include "app/data/okuma/katalog_kancasi.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu usePosMenuler(ui::Ctx& c) { return kapsamliOku(c, usePosMenulerSorgusu); }
SorguSonucu useMenuEkranlar(ui::Ctx& c) { return kapsamliOku(c, useMenuEkranlarSorgusu); }
SorguSonucu useMenuButonlar(ui::Ctx& c) { return kapsamliOku(c, useMenuButonlarSorgusu); }
SorguSonucu useMenuYayinlari(ui::Ctx& c) { return kapsamliOku(c, useMenuYayinlariSorgusu); }
SorguSonucu useProducts(ui::Ctx& c) { return kapsamliOku(c, useProductsSorgusu); }
SorguSonucu useCategories(ui::Ctx& c) { return kapsamliOku(c, useCategoriesSorgusu); }

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet) {
  return useTopProductIdsSonucu(kapsamliOku(c, useTopProductIdsSorgusu, adet).data);
}

SorguSonucu useModifierGruplari(ui::Ctx& c) { return kapsamliOku(c, useModifierGruplariSorgusu); }
SorguSonucu useModifierSecenekleri(ui::Ctx& c) { return kapsamliOku(c, useModifierSecenekleriSorgusu); }
SorguSonucu useUrunModifierBaglari(ui::Ctx& c) { return kapsamliOku(c, useUrunModifierBaglariSorgusu); }
SorguSonucu useComboBilesenleri(ui::Ctx& c) { return kapsamliOku(c, useComboBilesenleriSorgusu); }
SorguSonucu useComboSecenekleri(ui::Ctx& c) { return kapsamliOku(c, useComboSecenekleriSorgusu); }
SorguSonucu useFiyatListeKalemleri(ui::Ctx& c) { return kapsamliOku(c, useFiyatListeKalemleriSorgusu); }
SorguSonucu useOrderProfilleri(ui::Ctx& c) { return kapsamliOku(c, useOrderProfilleriSorgusu); }
SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c) { return kapsamliOku(c, useOrderProfiliZamanlariSorgusu); }
SorguSonucu useUretimTalimatlari(ui::Ctx& c) { return kapsamliOku(c, useUretimTalimatlariSorgusu); }
SorguSonucu useUretimTalimatSecenekleri(ui::Ctx& c) { return kapsamliOku(c, useUretimTalimatSecenekleriSorgusu); }
SorguSonucu useUrunTalimatBaglari(ui::Ctx& c) { return kapsamliOku(c, useUrunTalimatBaglariSorgusu); }
SorguSonucu useUrunVergiBaglari(ui::Ctx& c) { return kapsamliOku(c, useUrunVergiBaglariSorgusu); }

SorguSonucu useTanimliIndirimler(ui::Ctx& c, bool yalnizAktif) {
  return kapsamliOku(c, useTanimliIndirimlerSorgusu, yalnizAktif);
}

SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId) {
  return kapsamliOku(c, useIndirimMuhasebeGruplariSorgusu, indirimId.value_or(""));
}

std::map<std::string, std::set<std::string>> useIndirimGrupHaritasi(ui::Ctx& c) {
  return useIndirimGrupHaritasiSonucu(kapsamliOku(c, useIndirimGrupHaritasiSorgusu).data);
}

SorguSonucu useIptalSebepleri(ui::Ctx& c) { return kapsamliOku(c, useIptalSebepleriSorgusu); }

std::map<std::string, SatisSiniri> useSatisSinirlari(ui::Ctx& c) {
  return useSatisSinirlariSonucu(kapsamliOku(c, useSatisSinirlariSorgusu).data);
}

}  // namespace tabvela::data
