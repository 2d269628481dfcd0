/*
 * Reads and writes a business's row on the backend, and closes or reopens the business through
 * remote procedures. Reads go through isletmeSatiri and treat a missing or oddly typed field as
 * none. Writes go through isletmeGuncelle or rpcIsletme, which await the answer and then call
 * kullaniciVerisiDegisti so that dependent reads run again.
 */
#include "app/data/personel/isletme_hesabi_islemleri.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/tarih.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/personel/kullanici_islemleri.h"
#include "app/data/personel/kullanici_sunucu.h"

namespace tabvela::data::personel {
namespace {

using data::sunucu::backend;
using json = nlohmann::json;

// Parsing does not throw: broken JSON gives a discarded value, which is not an object, so callers
// must test is_object before reading a key.
json veriOku(const data::sunucu::Cevap& c) {
  if (c.hata) sunucuHatasiAt(*c.hata);
  return json::parse(c.veri, nullptr, false);
}

// Null, a missing key and a value that is not text all give none.
std::optional<base::ZamanMs> zamanOku(const json& j, const char* ad) {
  if (!j.is_object() || !j.contains(ad) || !j[ad].is_string()) return std::nullopt;
  return base::utcMetinDate(j[ad].get<std::string>());
}

// Strings are taken by value so that the coroutine owns them while it is suspended.
ui::Soz<json> isletmeSatiri(std::string isletme, std::string kolonlar) {
  auto q = backend().tablo("businesses");
  q.sec(kolonlar).esit("id", isletme).enFazlaBir();
  const auto c = co_await q.calistir();
  co_return veriOku(c);
}

ui::Soz<> isletmeGuncelle(std::string isletme, json degisim) {
  auto q = backend().tablo("businesses");
  q.guncelle(degisim.dump()).esit("id", isletme);
  auto istek = data::hub::yazVeYenile(q);
  co_await istek;
  kullaniciVerisiDegisti();
}

ui::Soz<> rpcIsletme(std::string ad, std::string isletme) {
  auto istek = data::hub::rpcVeYenile(std::move(ad), json{{"p_business", isletme}});
  co_await istek;
  kullaniciVerisiDegisti();
}

std::string kirpilmis(std::string_view s) { return std::string(base::kirp(s)); }

}  // namespace

ui::Soz<IsletmeBilgisi> isletmeBilgiOku(std::string isletme) {
  std::string kolonlar;
  for (const auto a : ISLETME_BILGI_ALANLARI) kolonlar += (kolonlar.empty() ? "" : ",") + std::string(a);
  auto istek = isletmeSatiri(isletme, kolonlar);
  const json j = co_await istek;
  IsletmeBilgisi b;
  for (const auto a : ISLETME_BILGI_ALANLARI) {
    const std::string k(a);
    // Each field gets an entry, so the page can tell by the value alone that one is not filled in.
    b[k] = j.is_object() && j.contains(k) && j[k].is_string() ? std::optional(j[k].get<std::string>()) : std::nullopt;
  }
  co_return b;
}

// Fields absent from the map stay untouched; "  " for `telefon` is sent as null, and an empty map
// sends no request.
ui::Soz<> isletmeBilgiYaz(std::string isletme, IsletmeBilgisi degisiklik) {
  json d = json::object();
  for (const auto& [k, v] : degisiklik) {
    const std::string t = v ? kirpilmis(*v) : std::string();
    d[k] = t.empty() ? json(nullptr) : json(t);
  }
  if (d.empty()) co_return;
  auto istek = isletmeGuncelle(isletme, std::move(d));
  co_await istek;
}

ui::Soz<IsletmeKapanisi> isletmeKapanisOku(std::string isletme) {
  auto istek = isletmeSatiri(isletme, "kapatildi_at,anonim_at,owner_id");
  const json j = co_await istek;
  const std::string sahip = j.is_object() && j.contains("owner_id") && j["owner_id"].is_string()
                                ? j["owner_id"].get<std::string>()
                                : std::string();
  co_return IsletmeKapanisi{zamanOku(j, "kapatildi_at"), zamanOku(j, "anonim_at"), sahip};
}

ui::Soz<> isletmeKapat(std::string isletme) { return rpcIsletme("isletme_kapat", isletme); }
ui::Soz<> isletmeGeriAl(std::string isletme) { return rpcIsletme("isletme_geri_al", isletme); }

// Both sides get the same trimming and lowering. An empty stored name never matches, otherwise
// leaving the box blank would count as a confirmation.
bool isletmeAdiEslesir(std::string_view yazilan, std::string_view ad) {
  const std::string a = base::trKucuk(base::kirp(ad));
  return !a.empty() && base::trKucuk(base::kirp(yazilan)) == a;
}

}  // namespace tabvela::data::personel
