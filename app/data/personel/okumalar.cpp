#include "app/data/personel/okumalar.h"

#include "app/base/tarih.h"

namespace tabvela::data::personel {

const tanim::OkumaTanimi MESAIDE_MI{
    {"personel_mesai", "id, tip, at", "at@ desc", true, 1}, {tanim::argumanla("user_id", 0)}, tanim::SIK_ARALIK_MS,
    "useMesaideMi"};

const std::vector<const tanim::OkumaTanimi*>& okumalar() {
  static const std::vector<const tanim::OkumaTanimi*> L = {&MESAIDE_MI};
  return L;
}

bool mesaideMi(const Satir& olay, base::ZamanMs simdi) {
  if (olay.metin("tip") != "giris") return false;
  const auto at = base::utcMetinDate(olay.metin("at").value_or(""));
  return at && simdi - *at < MESAI_SINIRI_DK * 60'000;
}

MesaiDurumu useMesaideMiSonucu(const Satirlar& satirlar, bool yuklendi, std::string_view userId,
                               base::ZamanMs simdi) {
  return {!satirlar.empty() && mesaideMi(satirlar.front(), simdi), yuklendi && !userId.empty()};
}

MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId) {
  const std::string kullanici = userId.value_or("");
  const auto s = tanim::useOkuma(c, MESAIDE_MI, {kullanici});
  return useMesaideMiSonucu(s.data, !s.isLoading, kullanici);
}

}  // namespace tabvela::data::personel
