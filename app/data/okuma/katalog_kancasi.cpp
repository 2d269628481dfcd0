#include "app/data/okuma/katalog_kancasi.h"

namespace tabvela::data {

using namespace okuma;

std::vector<std::string> useTopProductIds(ui::Ctx& c, int64_t adet) {
  return useTopProductIdsSonucu(kapsamliOku(c, useTopProductIdsSorgusu, adet).data);
}

SorguSonucu useOrderProfiliZamanlari(ui::Ctx& c) { return kapsamliOku(c, useOrderProfiliZamanlariSorgusu); }

SorguSonucu useIndirimMuhasebeGruplari(ui::Ctx& c, const std::optional<std::string>& indirimId) {
  return kapsamliOku(c, useIndirimMuhasebeGruplariSorgusu, indirimId.value_or(""));
}

std::map<std::string, SatisSiniri> useSatisSinirlari(ui::Ctx& c) {
  return useSatisSinirlariSonucu(kapsamliOku(c, useSatisSinirlariSorgusu).data);
}

}  // namespace tabvela::data
