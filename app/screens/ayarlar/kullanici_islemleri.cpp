#include "app/screens/ayarlar/kullanici_islemleri.h"

#include <nlohmann/json.hpp>

#include "app/base/uuid.h"
#include "app/data/yetki/uye.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/onay.h"
#include "app/screens/ayarlar/kullanici_sunucu.h"

namespace tabvela::screens::ayarlar {
namespace {

using data::sunucu::backend;
using json = nlohmann::json;

json haritaJson(const data::yetki::YetkiHaritasi& h) {
  json j = json::object();
  for (const auto& [k, v] : h) j[k] = v;
  return j;
}

std::string metinAl(const json& s, const char* ad) {
  const auto it = s.find(ad);
  return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
}
std::optional<std::string> metinYaDaYok(const json& s, const char* ad) {
  const auto it = s.find(ad);
  if (it == s.end() || !it->is_string() || it->get<std::string>().empty()) return std::nullopt;
  return it->get<std::string>();
}
std::optional<int64_t> sayiYaDaYok(const json& s, const char* ad) {
  const auto it = s.find(ad);
  if (it == s.end() || !it->is_number()) return std::nullopt;
  return it->get<int64_t>();
}
bool aktifOku(const json& s) {
  const auto it = s.find("aktif");
  if (it == s.end() || it->is_null()) return true;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<int64_t>() != 0;
  return true;
}

json veriOku(const data::sunucu::Cevap& c) {
  if (c.hata) sunucuHatasiAt(*c.hata);
  return json::parse(c.veri, nullptr, false);
}

ui::Soz<> rpcYaz(std::string ad, json govde) {
  auto istek = backend().rpc(std::move(ad), govde.dump());
  const auto c = co_await istek;
  veriOku(c);
  kullaniciVerisiDegisti();
}

// A server function's refusal carries its own text; anything else is the network.
json islevOku(const data::sunucu::Cevap& c) {
  if (c.hata) {
    const json j = json::parse(c.veri, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string())
      throw IslemHatasi(c.hata->code, ui::hamHataCevir(j["error"].get<std::string>()));
    if (!c.hata->message.empty() && c.durum != 0) throw IslemHatasi(c.hata->code, ui::hamHataCevir(c.hata->message));
    throw IslemHatasi(c.hata->code, "İşlem tamamlanamadı. Bağlantınızı kontrol edip tekrar deneyin.");
  }
  const json j = json::parse(c.veri, nullptr, false);
  if (j.is_object() && j.contains("error") && j["error"].is_string()) throw IslemHatasi("", j["error"].get<std::string>());
  return j;
}

}  // namespace

ui::Soz<std::vector<KullaniciSatiri>> kullaniciListesiOku(std::string isletme) {
  auto istek = backend().rpc("kullanici_listesi", json{{"p_business", isletme}}.dump());
  const auto c = co_await istek;
  const json j = veriOku(c);
  std::vector<KullaniciSatiri> l;
  if (!j.is_array()) co_return l;
  for (const auto& s : j) {
    KullaniciSatiri k{.userId = metinAl(s, "user_id"), .id = metinAl(s, "id"), .ad = metinAl(s, "ad"),
                      .eposta = metinAl(s, "eposta"), .aktif = aktifOku(s), .rol = metinYaDaYok(s, "rol"),
                      .grupId = metinYaDaYok(s, "grup_id")};
    if (s.contains("yetkiler") && s["yetkiler"].is_object())
      k.yetkiler = data::yetki::parseYetkiler(data::Deger(s["yetkiler"].dump()));
    k.iskontoLimit = sayiYaDaYok(s, "iskonto_limit_yuzde");
    l.push_back(std::move(k));
  }
  co_return l;
}

ui::Soz<std::vector<data::yetki::KullaniciGrubu>> kullaniciGruplariOku(std::string isletme) {
  auto q = backend().tablo("kullanici_gruplari");
  q.sec("id,ad,tip,yetkiler,ayarlar,bo_yetkiler,pos_rol,sira").esit("business_id", isletme).bos("deleted_at")
      .sirala("sira").sirala("ad");
  const auto c = co_await q.calistir();
  const json j = veriOku(c);
  std::vector<data::yetki::KullaniciGrubu> l;
  if (!j.is_array()) co_return l;
  for (const auto& s : j) l.push_back(data::yetki::grupOku(sunucuSatiri(s.dump())));
  co_return l;
}

ui::Soz<std::vector<PersonelSatiri>> personelOku(std::string isletme) {
  auto q = backend().tablo("business_members");
  q.sec("id,business_id,user_id,rol,ad,yetkiler,iskonto_limit_yuzde,aktif,grup_id").esit("business_id", isletme)
      .sirala("aktif", false).sirala("rol").sirala("ad");
  const auto c = co_await q.calistir();
  const json j = veriOku(c);
  std::vector<PersonelSatiri> l;
  if (!j.is_array()) co_return l;
  for (const auto& s : j) {
    const auto u = data::yetki::uyeOku(sunucuSatiri(s.dump()));
    l.push_back({.id = metinAl(s, "id"), .userId = metinAl(s, "user_id"), .ad = u.ad, .rol = u.rol,
                 .grupId = u.grupId, .yetkiler = u.yetkiler, .aktif = aktifOku(s)});
  }
  co_return l;
}

ui::Soz<std::string> kullaniciEkle(std::string isletme, YeniKullanici k) {
  const json govde{{"business_id", isletme}, {"email", k.email}, {"password", k.password}, {"ad", k.ad},
                   {"grup_id", k.grupId}};
  auto istek = backend().islev("kullanici-ekle", govde.dump(), "POST");
  const auto c = co_await istek;
  const json j = islevOku(c);
  kullaniciVerisiDegisti();
  co_return j.dump();
}

ui::Soz<> personelKimlikGuncelle(std::string isletme, std::string userId, std::string email, std::string password) {
  json govde{{"business_id", isletme}, {"hedef_user_id", userId}};
  if (!email.empty()) govde["email"] = email;
  if (!password.empty()) govde["password"] = password;
  auto istek = backend().islev("personel-kimlik", govde.dump(), "POST");
  const auto c = co_await istek;
  islevOku(c);
  kullaniciVerisiDegisti();
}

ui::Soz<> kullaniciAktifAyarla(std::string isletme, std::string userId, bool aktif) {
  return rpcYaz("kullanici_aktif_ayarla", json{{"p_business", isletme}, {"p_user", userId}, {"p_aktif", aktif}});
}

ui::Soz<> kullaniciGrupAta(std::string isletme, std::string userId, std::string grupId) {
  return rpcYaz("kullanici_grup_ata", json{{"p_business", isletme}, {"p_user", userId}, {"p_grup", grupId}});
}

ui::Soz<> kullaniciAdAyarla(std::string isletme, std::string userId, std::string ad) {
  return rpcYaz("kullanici_ad_ayarla", json{{"p_business", isletme}, {"p_user", userId}, {"p_ad", ad}});
}

ui::Soz<> updateMember(std::string uyeId, UyeDegisikligi d) {
  json govde{{"p_member_id", uyeId}, {"p_rol", d.rol}, {"p_yetkiler", haritaJson(d.yetkiler)},
             {"p_iskonto_limit", nullptr}, {"p_grup_id", nullptr}};
  if (d.iskontoLimit) govde["p_iskonto_limit"] = *d.iskontoLimit;
  if (d.grupId) govde["p_grup_id"] = *d.grupId;
  auto istek = rpcYaz("update_member", std::move(govde));
  co_await istek;
}

ui::Soz<std::string> addKullaniciGrubu(std::string isletme, YeniGrup g) {
  const bool gorevsiz = g.tip == "yonetici" || g.tip == "panel";
  const std::string id = base::uuid();
  json satir{{"id", id},
             {"business_id", isletme},
             {"ad", g.ad},
             {"tip", g.tip},
             {"yetkiler", json::object()},
             {"ayarlar", json::object()},
             {"bo_yetkiler", haritaJson(g.boYetkiler)},
             {"pos_rol", gorevsiz ? json(nullptr) : json(g.posRol.value_or("garson"))}};
  auto q = backend().tablo("kullanici_gruplari");
  q.ekle(satir.dump());
  const auto c = co_await q.calistir();
  veriOku(c);
  kullaniciVerisiDegisti();
  co_return id;
}

ui::Soz<> updateKullaniciGrubu(std::string grupId, GrupDegisikligi d) {
  json degisim = json::object();
  if (d.ad) degisim["ad"] = *d.ad;
  if (d.tip) degisim["tip"] = *d.tip;
  if (d.yetkiler) degisim["yetkiler"] = haritaJson(*d.yetkiler);
  if (d.boYetkiler) degisim["bo_yetkiler"] = haritaJson(*d.boYetkiler);
  if (d.ayarlar) {
    const json a = json::parse(*d.ayarlar, nullptr, false);
    degisim["ayarlar"] = a.is_object() ? a : json::object();
  }
  if (d.posRol) degisim["pos_rol"] = *d.posRol ? json(**d.posRol) : json(nullptr);
  if (degisim.empty()) co_return;
  auto q = backend().tablo("kullanici_gruplari");
  q.guncelle(degisim.dump()).esit("id", grupId);
  const auto c = co_await q.calistir();
  veriOku(c);
  kullaniciVerisiDegisti();
}

ui::Soz<> silKullaniciGrubu(std::string grupId) { return rpcYaz("kullanici_grubu_sil", json{{"p_id", grupId}}); }

}  // namespace tabvela::screens::ayarlar
