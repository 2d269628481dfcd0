#include "app/data/okuma/kasa_kancasi.h"

#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {

using namespace okuma;

SorguSonucu useKasaHareketleri(ui::Ctx& c, const std::string& baslangic, const std::optional<std::string>& cekmeceId) {
  return kapsamliOku(c, useKasaHareketleriSorgusu, baslangic, cekmeceId);
}

KasaCekmeceleri useKasaCekmeceleri(ui::Ctx& c) {
  const auto s = kapsamliOku(c, useKasaCekmeceleriSorgusu);
  return useKasaCekmeceleriSonucu(s.data, s.isLoading);
}

CihazKasaCekmecesi useCihazKasaCekmecesi(ui::Ctx& c) {
  const std::string cihazId = cihazKimligi();
  const auto s = kapsamliOku(c, useCihazKasaCekmecesiSorgusu, cihazId);
  return useCihazKasaCekmecesiSonucu(s.data, s.isLoading, cihazId);
}

}  // namespace tabvela::data
