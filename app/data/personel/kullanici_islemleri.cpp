/*
 * Carries the staff screens' reads and writes of members and permission groups to the backend. A
 * read has three steps: a Getir function sends the request, cevapSatirlari turns the JSON answer
 * into rows using a column list, and a Satirlari function maps the rows to structs. Writes go by
 * remote procedure, table write or server function. After a successful answer they call
 * kullaniciVerisiDegisti, so a failed write that throws triggers no new reads.
 */
#include "app/data/personel/kullanici_islemleri.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/personel/kullanici_satirlari.h"
#include "app/data/yetki/uye.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/onay.h"
#include "app/data/personel/kullanici_sunucu.h"

namespace tabvela::data::personel {
namespace {

using data::sunucu::backend;
using json = nlohmann::json;
using cevrimici::metinOku;

// An empty map becomes {} and not null, because j starts as an object.
json haritaJson(const data::yetki::YetkiHaritasi& h) {
  json j = json::object();
  for (const auto& [k, v] : h) j[k] = v;
  return j;
}

std::string metinAl(const data::Satir& s, const char* ad) { return cevrimici::metinOku(s[ad]).value_or(""); }
// Folds an empty text into none, so callers have one case to test for "no role" or "no group";
// metinAl does the opposite and folds none into an empty text.
std::optional<std::string> metinYaDaYok(const data::Satir& s, const char* ad) {
  auto m = cevrimici::metinOku(s[ad]);
  if (m && m->empty()) m.reset();
  return m;
}
// Drops a fraction, so 12.9 reads as 12; a value that is not a number gives none.
std::optional<int64_t> sayiYaDaYok(const data::Satir& s, const char* ad) {
  const auto d = cevrimici::sayiOku(s[ad]);
  return d ? std::optional<int64_t>(static_cast<int64_t>(*d)) : std::nullopt;
}
// Off only at 0 (a text or a missing value reads as on).
bool aktifOku(const data::Satir& s) {
  const auto d = cevrimici::sayiOku(s["aktif"]);
  return !d || *d != 0;
}

// The refresh comes after the await: started earlier, the reads could still fetch the old rows.
ui::Soz<> rpcYaz(std::string ad, json govde) {
  auto istek = data::hub::rpcVeYenile(std::move(ad), std::move(govde));
  co_await istek;
  kullaniciVerisiDegisti();
}

// A server function's refusal carries its own text; an answer may carry one too.
json islevOku(const data::sunucu::Cevap& c) {
  if (c.hata) data::hub::fonksiyonHatasiAt(c);
  const json j = json::parse(c.veri, nullptr, false);
  // A call can succeed and still answer {"error": "..."}; that text is thrown, so callers may take
  // a normal return as success.
  if (j.is_object() && j.contains("error") && j["error"].is_string())
    throw std::runtime_error(j["error"].get<std::string>());
  return j;
}

}  // namespace

ui::Soz<json> kullaniciListesiGetir(std::string isletme) {
  return data::hub::sorguSonucu(backend().rpc("kullanici_listesi", json{{"p_business", isletme}}.dump()));
}

ui::Soz<json> kullaniciGruplariGetir(std::string isletme) {
  auto q = backend().tablo("kullanici_gruplari");
  // Selects by the same GRUP_KOLONLARI that kullaniciGruplariOku later reads the answer with, so a
  // new column is added in one place.
  q.sec(cevrimici::kolonAdlari(cevrimici::kolonlar(GRUP_KOLONLARI))).esit("business_id", isletme).bos("deleted_at")
      .sirala("sira").sirala("ad");
  return data::hub::sorguSonucu(q);
}

ui::Soz<json> personelGetir(std::string isletme) {
  auto q = backend().tablo("business_members");
  // The false asks for descending order, which puts members with `aktif` true before the others.
  q.sec(cevrimici::kolonAdlari(cevrimici::kolonlar(PERSONEL_KOLONLARI))).esit("business_id", isletme)
      .sirala("aktif", false).sirala("rol").sirala("ad");
  return data::hub::sorguSonucu(q);
}

// Designated initialisers must follow the declaration order of KullaniciSatiri; the two remaining
// fields are set afterwards.
std::vector<KullaniciSatiri> kullaniciSatirlari(const data::Satirlar& satirlar) {
  std::vector<KullaniciSatiri> l;
  for (const auto& s : satirlar) {
    KullaniciSatiri k{.userId = metinAl(s, "user_id"), .id = metinAl(s, "id"), .ad = metinAl(s, "ad"),
                      .eposta = metinAl(s, "eposta"), .aktif = aktifOku(s), .rol = metinYaDaYok(s, "rol"),
                      .grupId = metinYaDaYok(s, "grup_id")};
    // Only a text that starts like a JSON object counts as overrides. Null or "[]" leaves the
    // field none, which is kept apart from a map that is present but empty.
    if (const auto y = metinOku(s["yetkiler"]); y && y->starts_with("{"))
      k.yetkiler = data::yetki::parseYetkiler(data::Deger(*y));
    k.iskontoLimit = sayiYaDaYok(s, "iskonto_limit_yuzde");
    l.push_back(std::move(k));
  }
  return l;
}

std::vector<data::yetki::KullaniciGrubu> grupSatirlari(const data::Satirlar& satirlar) {
  std::vector<data::yetki::KullaniciGrubu> l;
  for (const auto& s : satirlar) l.push_back(data::yetki::grupOku(s));
  return l;
}

// uyeOku supplies the name, role, group and permissions; `aktif` is read here by the same rule as
// in the user list.
std::vector<PersonelSatiri> personelSatirlari(const data::Satirlar& satirlar) {
  std::vector<PersonelSatiri> l;
  for (const auto& s : satirlar) {
    const auto u = data::yetki::uyeOku(s);
    l.push_back({.id = metinAl(s, "id"), .userId = metinAl(s, "user_id"), .ad = u.ad, .rol = u.rol,
                 .grupId = u.grupId, .yetkiler = u.yetkiler, .aktif = aktifOku(s)});
  }
  return l;
}

// The procedure is not given a column list, unlike the two table reads, so KULLANICI_KOLONLARI
// matters only when the answer is read.
ui::Soz<std::vector<KullaniciSatiri>> kullaniciListesiOku(std::string isletme) {
  auto istek = kullaniciListesiGetir(isletme);
  const json j = co_await istek;
  co_return kullaniciSatirlari(cevrimici::cevapSatirlari(j, KULLANICI_KOLONLARI));
}

ui::Soz<std::vector<data::yetki::KullaniciGrubu>> kullaniciGruplariOku(std::string isletme) {
  auto istek = kullaniciGruplariGetir(isletme);
  const json j = co_await istek;
  co_return grupSatirlari(cevrimici::cevapSatirlari(j, GRUP_KOLONLARI));
}

ui::Soz<std::vector<PersonelSatiri>> personelOku(std::string isletme) {
  auto istek = personelGetir(isletme);
  const json j = co_await istek;
  co_return personelSatirlari(cevrimici::cevapSatirlari(j, PERSONEL_KOLONLARI));
}

// Calls the server function directly instead of through the hub's write helpers, so it has to
// announce the change itself. islevOku comes first because a refusal must leave both announcements
// out.
ui::Soz<std::string> kullaniciEkle(std::string isletme, YeniKullanici k) {
  const json govde{{"business_id", isletme}, {"email", k.email}, {"password", k.password}, {"ad", k.ad},
                   {"grup_id", k.grupId}};
  auto istek = backend().islev("kullanici-ekle", govde.dump(), "POST");
  const auto c = co_await istek;
  const json j = islevOku(c);
  data::hub::veriDegisti();
  kullaniciVerisiDegisti();
  co_return j.dump();
}

ui::Soz<> personelKimlikGuncelle(std::string isletme, std::string userId, std::string email, std::string password) {
  json govde{{"business_id", isletme}, {"hedef_user_id", userId}};
  // An empty value is left out of the body, not sent as "", so changing just the password sends no
  // `email` key.
  if (!email.empty()) govde["email"] = email;
  if (!password.empty()) govde["password"] = password;
  auto istek = backend().islev("personel-kimlik", govde.dump(), "POST");
  const auto c = co_await istek;
  // Called for its throw; the answer itself is not needed.
  islevOku(c);
  data::hub::veriDegisti();
  kullaniciVerisiDegisti();
}

// Takes the user's id, as the next two calls do, while updateMember takes the id of the membership
// row.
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
  // The role and permissions are always sent, so the caller must pass the current ones even when
  // changing just the limit. The limit and group keys are always present too, as null when unset.
  json govde{{"p_member_id", uyeId}, {"p_rol", d.rol}, {"p_yetkiler", haritaJson(d.yetkiler)},
             {"p_iskonto_limit", nullptr}, {"p_grup_id", nullptr}};
  if (d.iskontoLimit) govde["p_iskonto_limit"] = *d.iskontoLimit;
  if (d.grupId) govde["p_grup_id"] = *d.grupId;
  auto istek = rpcYaz("update_member", std::move(govde));
  co_await istek;
}

ui::Soz<std::string> addKullaniciGrubu(std::string id, std::string isletme, YeniGrup g) {
  // Stops before any request: the caller's id is what makes a repeated attempt hit the same row.
  if (id.empty()) throw std::invalid_argument("grubun kimliği boş");
  // These two types are stored without a `pos_rol`, even if the form passed one. Other types get
  // the given role or "garson": type "panel" with "kasa" stores null, and another type with no
  // role stores "garson".
  const bool gorevsiz = g.tip == "yonetici" || g.tip == "panel";
  json satir{{"id", id},
             {"business_id", isletme},
             {"ad", g.ad},
             {"tip", g.tip},
             {"yetkiler", json::object()},
             {"ayarlar", json::object()},
             {"bo_yetkiler", haritaJson(g.boYetkiler)},
             {"pos_rol", gorevsiz ? json(nullptr) : json(g.posRol.value_or("garson"))}};
  auto q = backend().tablo("kullanici_gruplari");
  q.kayitEkle(satir.dump());
  auto istek = data::hub::yazVeYenile(q);
  co_await istek;
  kullaniciVerisiDegisti();
  co_return id;
}

// Builds a partial update in which an unset field has no key and so keeps its stored value.
ui::Soz<> updateKullaniciGrubu(std::string grupId, GrupDegisikligi d) {
  json degisim = json::object();
  if (d.ad) degisim["ad"] = *d.ad;
  if (d.tip) degisim["tip"] = *d.tip;
  if (d.yetkiler) degisim["yetkiler"] = haritaJson(*d.yetkiler);
  if (d.boYetkiler) degisim["bo_yetkiler"] = haritaJson(*d.boYetkiler);
  if (d.ayarlar) {
    // Text that does not parse to an object is written as {}, so the column keeps holding an
    // object.
    const json a = json::parse(*d.ayarlar, nullptr, false);
    degisim["ayarlar"] = a.is_object() ? a : json::object();
  }
  // Three states: outer none leaves the column alone, inner none writes null, and a text writes
  // that text.
  if (d.posRol) degisim["pos_rol"] = *d.posRol ? json(**d.posRol) : json(nullptr);
  // Nothing was set, so neither a request nor a refresh follows.
  if (degisim.empty()) co_return;
  auto q = backend().tablo("kullanici_gruplari");
  q.guncelle(degisim.dump()).esit("id", grupId);
  auto istek = data::hub::yazVeYenile(q);
  co_await istek;
  kullaniciVerisiDegisti();
}

// Goes through a procedure instead of a table write like the two functions above, so what happens
// to the group's members is decided on the backend.
ui::Soz<> silKullaniciGrubu(std::string grupId) { return rpcYaz("kullanici_grubu_sil", json{{"p_id", grupId}}); }

}  // namespace tabvela::data::personel
