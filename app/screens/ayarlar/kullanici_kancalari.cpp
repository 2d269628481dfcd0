#include "app/screens/ayarlar/kullanici_kancalari.h"

#include <nlohmann/json.hpp>

#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yetki/uye.h"
#include "app/screens/baslangic/oturum.h"

namespace tabvela::screens::ayarlar {
namespace {

using data::sunucu::backend;
using json = nlohmann::json;

struct UyeVeGrup {
  std::optional<data::yetki::Uye> uye;
  std::optional<data::yetki::KullaniciGrubu> grup;
};

ui::Soz<UyeVeGrup> uyeVeGrupOku(std::string isletme, std::string user) {
  UyeVeGrup r;
  auto q = backend().tablo("business_members");
  q.sec("rol,yetkiler,iskonto_limit_yuzde,aktif,grup_id,ad").esit("business_id", isletme).esit("user_id", user)
      .sirala("id").sinir(1);
  const auto c = co_await q.calistir();
  if (c.hata) sunucuHatasiAt(*c.hata);
  const json j = json::parse(c.veri, nullptr, false);
  if (!j.is_array() || j.empty()) co_return r;
  r.uye = data::yetki::uyeOku(sunucuSatiri(j[0].dump()));
  if (!r.uye->grupId) co_return r;
  auto g = backend().tablo("kullanici_gruplari");
  g.sec("id,ad,tip,yetkiler,ayarlar,bo_yetkiler,pos_rol").esit("id", *r.uye->grupId).bos("deleted_at").sinir(1);
  const auto gc = co_await g.calistir();
  if (gc.hata) sunucuHatasiAt(*gc.hata);
  const json gj = json::parse(gc.veri, nullptr, false);
  if (gj.is_array() && !gj.empty()) r.grup = data::yetki::grupOku(sunucuSatiri(gj[0].dump()));
  co_return r;
}

}  // namespace

Okuma<std::vector<KullaniciSatiri>> useKullanicilar(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<std::vector<KullaniciSatiri>>(c, [isletme] { return kullaniciListesiOku(isletme); },
                                                "kullanicilar." + isletme, !isletme.empty());
}
Okuma<std::vector<data::yetki::KullaniciGrubu>> useKullaniciGruplari(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<std::vector<data::yetki::KullaniciGrubu>>(c, [isletme] { return kullaniciGruplariOku(isletme); },
                                                            "gruplar." + isletme, !isletme.empty());
}
Okuma<std::vector<PersonelSatiri>> useStaff(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<std::vector<PersonelSatiri>>(c, [isletme] { return personelOku(isletme); }, "personel." + isletme,
                                               !isletme.empty());
}
Okuma<IsletmeBilgisi> useIsletmeBilgi(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<IsletmeBilgisi>(c, [isletme] { return isletmeBilgiOku(isletme); }, "bilgi." + isletme,
                                  !isletme.empty());
}
Okuma<IsletmeKapanisi> useIsletmeKapanis(ui::Ctx& c, const std::string& isletme) {
  return useOkuma<IsletmeKapanisi>(c, [isletme] { return isletmeKapanisOku(isletme); }, "kapanis." + isletme,
                                   !isletme.empty());
}

Yetkim useYetkim(ui::Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const std::string user = baslangic::useAktifPersonel(c).personelUserId.value_or("");
  const auto o = useOkuma<UyeVeGrup>(c, [isletme, user] { return uyeVeGrupOku(isletme, user); },
                                     isletme + "." + user, !isletme.empty() && !user.empty());
  Yetkim y{.hazir = o.yuklendi, .userId = user, .isletme = isletme};
  const auto* uye = o.data.uye ? &*o.data.uye : nullptr;
  const auto* grup = o.data.grup ? &*o.data.grup : nullptr;
  y.pos = data::yetki::posIzinleri(uye, grup);
  y.bo = data::yetki::boIzinleri(uye, grup);
  y.rol = y.pos.rol;
  return y;
}

}  // namespace tabvela::screens::ayarlar
