#include "app/data/yapilandirma/okumalar.h"

namespace tabvela::data::yapilandirma {

const tanim::OkumaTanimi RUHSAT_TURU{
    {"businesses", "ruhsat_turu", "", false, 1, "id"}, {}, tanim::SIK_ARALIK_MS, "useRuhsatTuru"};

const std::vector<const tanim::OkumaTanimi*>& okumalar() {
  static const std::vector<const tanim::OkumaTanimi*> L = {&RUHSAT_TURU};
  return L;
}

RuhsatTuru useRuhsatTuruSonucu(const Satirlar& satirlar, bool yuklendi) {
  return {ruhsatCoz(satirlar.empty() ? std::nullopt : satirlar.front().metin("ruhsat_turu")), yuklendi};
}

RuhsatTuru useRuhsatTuru(ui::Ctx& c) {
  const auto s = tanim::useOkuma(c, RUHSAT_TURU);
  return useRuhsatTuruSonucu(s.data, !s.isLoading);
}

}  // namespace tabvela::data::yapilandirma
