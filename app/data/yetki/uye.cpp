#include "app/data/yetki/uye.h"

namespace tabvela::data::yetki {

bool uyeAktif(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i != 0;
  if (const auto* r = std::get_if<double>(&d)) return *r != 0;
  if (const auto* s = std::get_if<std::string>(&d)) return *s != "0" && *s != "false";
  return true;
}

Uye uyeOku(const Satir& r) {
  Uye u;
  u.rol = r.metin("rol");
  if (auto g = r.metin("grup_id"); g && !g->empty()) u.grupId = *g;
  u.ad = r.metin("ad").value_or("");
  u.yetkiler = parseYetkiler(r["yetkiler"]);
  u.iskontoLimitYuzde = r.sayi("iskonto_limit_yuzde");
  u.aktif = uyeAktif(r["aktif"]);
  return u;
}

}  // namespace tabvela::data::yetki
