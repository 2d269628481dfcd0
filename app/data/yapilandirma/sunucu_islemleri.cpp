#include "app/data/yapilandirma/sunucu_islemleri.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/base/saat.h"
#include "app/base/tarih.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yapilandirma/ayarlar.h"
#include "app/data/yapilandirma/json_satir.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data {
namespace {

using json = nlohmann::json;
using sunucu::backend;
using hub::SunucuHatasi;
using sunucu::BackendHatasi;
using sunucu::Cevap;

// The answer's data, or the backend's error thrown as it came.
json veriVeyaAt(const Cevap& c) {
  if (c.hata) throw SunucuHatasi(*c.hata);
  json j = json::parse(c.veri, nullptr, false);
  if (j.is_discarded()) throw SunucuHatasi(BackendHatasi{"", "Sunucunun yanıtı okunamadı."});
  return j;
}

// A write that must touch a row: none touched throws bosMesaj. A write
// re-runs the page's polled backend reads, as the hub's writes do.
void satirDokundu(const Cevap& c, const char* bosMesaj) {
  const json j = veriVeyaAt(c);
  if (!j.is_array() || j.empty()) throw SunucuHatasi(BackendHatasi{"", bosMesaj});
  hub::veriDegisti();
}

// The name rules of the backend in the words of the profile screens.
[[noreturn]] void adHatasiAt(const SunucuHatasi& h) {
  if (h.code == "23505") throw SunucuHatasi(BackendHatasi{h.code, "Bu adla bir kayıt zaten var.", h.durum});
  if (h.code == "23514") throw SunucuHatasi(BackendHatasi{h.code, "Ad 1–60 karakter olmalı.", h.durum});
  throw h;
}

std::string kirpik(const std::string& s) { return std::string(base::kirp(s)); }

// A copy takes every column of its source but these.
constexpr const char* KOPYALANMAYANLAR[] = {"id", "ad", "varsayilan", "created_at", "updated_at", "deleted_at"};

// {"<kolon>": deger} as JSON text; kept out of the coroutines, where GCC 12
// mishandles braced initialisers.
std::string tekAlan(const char* kolon, const std::optional<std::string>& deger) {
  json o = json::object();
  o[kolon] = deger ? json(*deger) : json();
  return o.dump();
}

// "YYYY-MM-DDTHH:MM:SSZ" of now, a time the backend reads without a zone setting.
std::string simdiIso() {
  std::string s = base::simdiUtcMetin();
  std::replace(s.begin(), s.end(), ' ', 'T');
  return s + "Z";
}

ui::Soz<json> yapJsonAl(std::string businessId, std::optional<std::string> yapilandirmaId) {
  auto q = backend().tablo("pos_yapilandirmalari");
  q.sec("*").esit("business_id", businessId).bos("deleted_at").sinir(1);
  if (yapilandirmaId)
    q.esit("id", *yapilandirmaId);
  else
    q.esit("varsayilan", "1");
  const Cevap c = co_await q.calistir();
  json j = veriVeyaAt(c);
  if (!j.is_array() || j.empty()) throw SunucuHatasi(BackendHatasi{"", "Yapılandırma bulunamadı."});
  co_return j[0];
}

// Updates one row by id and returns the answer (rows written).
ui::Soz<Cevap> idIleGuncelle(std::string tablo, std::string id, std::string degerler) {
  co_return co_await backend().tablo(tablo).guncelle(degerler).esit("id", id).sec("id").sonucuDondur().calistir();
}

}  // namespace

ui::Soz<Satirlar> cihazYapSatiri(std::string businessId, std::string cihazId) {
  json p = json::object();
  p["p_business_id"] = businessId;
  p["p_cihaz_id"] = cihazId.empty() ? json() : json(cihazId);
  const Cevap c = co_await backend().rpc("cihaz_yapilandirmasi", p.dump());
  co_return jsonSatirlari(veriVeyaAt(c));
}

ui::Soz<Satir> yapSatiriAl(std::string businessId, std::optional<std::string> yapilandirmaId) {
  const json j = co_await yapJsonAl(businessId, yapilandirmaId);
  co_return jsonSatiri(j);
}

ui::Soz<std::optional<std::string>> aktifYapilandirmaId(std::string businessId) {
  if (yerelDb()) co_return yerelYapilandirmaId(businessId);
  try {
    const Satirlar r = co_await cihazYapSatiri(businessId, cihazKimligi());
    if (r.empty()) co_return std::nullopt;
    co_return r.front().metin("id");
  } catch (...) {
    co_return std::nullopt;
  }
}

ui::Soz<> ayarYaz(std::string businessId, std::string degisikliklerJson, std::optional<std::string> yapilandirmaId) {
  const json d = json::parse(degisikliklerJson, nullptr, false);
  if (!d.is_object()) throw std::invalid_argument("ayar değişikliği bir JSON nesnesi olmalı");
  json profil = json::object(), isletme = json::object();
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (it.key() == "varsayilan_menu_id")
      profil["menu_id"] = it.value();
    else if (yapKolonuMu(it.key()))
      profil[it.key()] = it.value();
    else
      isletme[it.key()] = it.value();
  }
  if (!isletme.empty()) satirDokundu(co_await idIleGuncelle("businesses", businessId, isletme.dump()), YETKI_GEREKLI);
  if (profil.empty()) co_return;
  auto q = backend().tablo("pos_yapilandirmalari");
  q.guncelle(profil.dump()).esit("business_id", businessId).bos("deleted_at").sec("id").sonucuDondur();
  if (yapilandirmaId)
    q.esit("id", *yapilandirmaId);
  else
    q.esit("varsayilan", "1");
  satirDokundu(co_await q.calistir(), YETKI_GEREKLI);
}

ui::Soz<std::vector<YapilandirmaOzeti>> yapilandirmaListesi(std::string businessId) {
  // Started together, awaited in turn.
  const auto profiller = backend()
                             .tablo("pos_yapilandirmalari")
                             .sec("id,ad,varsayilan,menu_id")
                             .esit("business_id", businessId)
                             .bos("deleted_at")
                             .calistir();
  const auto cihazlar = backend()
                            .tablo("cihazlar")
                            .sec("id,yapilandirma_id")
                            .esit("business_id", businessId)
                            .esit("tip", "pos")
                            .bos("deleted_at")
                            .calistir();
  const auto olaylar = backend()
                           .tablo("zamanli_olaylar")
                           .sec("id,yapilandirma_id")
                           .esit("business_id", businessId)
                           .bos("deleted_at")
                           .calistir();
  const auto menuler = menuSecenekleri(businessId);
  const json p = veriVeyaAt(co_await profiller), c = veriVeyaAt(co_await cihazlar), o = veriVeyaAt(co_await olaylar);
  const std::vector<MenuSecenegi> m = co_await menuler;

  std::vector<YapilandirmaOzeti> liste;
  std::map<std::string, size_t> sira;
  for (const auto& s : p) {
    YapilandirmaOzeti y;
    y.id = jsonMetin(s, "id");
    y.ad = jsonMetin(s, "ad");
    y.varsayilan = jsonBayrak(s, "varsayilan");
    y.menuId = jsonBelkiMetin(s, "menu_id");
    if (y.menuId)
      for (const auto& x : m)
        if (x.id == *y.menuId) y.menuAd = x.ad;
    liste.push_back(std::move(y));
  }
  std::stable_sort(liste.begin(), liste.end(), [](const YapilandirmaOzeti& a, const YapilandirmaOzeti& b) {
    if (a.varsayilan != b.varsayilan) return a.varsayilan;
    return base::trKarsilastir(a.ad, b.ad) < 0;
  });
  for (size_t i = 0; i < liste.size(); ++i) sira[liste[i].id] = i;
  const auto varsayilan = std::find_if(liste.begin(), liste.end(), [](const auto& y) { return y.varsayilan; });
  auto say = [&](const json& satirlar, int YapilandirmaOzeti::*alan) {
    for (const auto& s : satirlar) {
      const auto y = jsonBelkiMetin(s, "yapilandirma_id");
      if (!y || y->empty()) {
        if (varsayilan != liste.end()) ++((*varsayilan).*alan);
      } else if (const auto it = sira.find(*y); it != sira.end()) {
        ++(liste[it->second].*alan);
      }
    }
  };
  say(c, &YapilandirmaOzeti::cihazSayisi);
  say(o, &YapilandirmaOzeti::olaySayisi);
  co_return liste;
}

ui::Soz<std::vector<MenuSecenegi>> menuSecenekleri(std::string businessId) {
  const Cevap c = co_await backend()
                      .tablo("menuler")
                      .sec("id,ad")
                      .esit("business_id", businessId)
                      .bos("deleted_at")
                      .sirala("sira")
                      .sirala("ad")
                      .calistir();
  std::vector<MenuSecenegi> o;
  for (const auto& s : veriVeyaAt(c)) o.push_back(MenuSecenegi{jsonMetin(s, "id"), jsonMetin(s, "ad")});
  co_return o;
}

ui::Soz<std::string> yapilandirmaOlustur(std::string id, std::string businessId, std::string ad, std::string kaynakId) {
  if (id.empty()) throw std::invalid_argument("ayarın kimliği boş");
  json satir = co_await yapJsonAl(businessId, kaynakId);
  for (const char* k : KOPYALANMAYANLAR) satir.erase(k);
  satir["id"] = id;
  satir["ad"] = kirpik(ad);
  satir["varsayilan"] = 0;
  const Cevap c = co_await backend().tablo("pos_yapilandirmalari").kayitEkle(satir.dump()).calistir();
  try {
    veriVeyaAt(c);
  } catch (const SunucuHatasi& h) {
    adHatasiAt(h);
  }
  hub::veriDegisti();
  co_return id;
}

ui::Soz<> yapilandirmaAdDegistir(std::string yapilandirmaId, std::string ad) {
  const std::string govde = tekAlan("ad", kirpik(ad));
  const Cevap c = co_await idIleGuncelle("pos_yapilandirmalari", yapilandirmaId, govde);
  try {
    satirDokundu(c, YETKI_GEREKLI);
  } catch (const SunucuHatasi& h) {
    adHatasiAt(h);
  }
}

ui::Soz<> yapilandirmaMenuDegistir(std::string yapilandirmaId, std::optional<std::string> menuId) {
  const std::string govde = tekAlan("menu_id", menuId);
  satirDokundu(co_await idIleGuncelle("pos_yapilandirmalari", yapilandirmaId, govde), YETKI_GEREKLI);
}

ui::Soz<> yapilandirmaSil(std::string yapilandirmaId) {
  const std::string govde = tekAlan("deleted_at", simdiIso());
  const Cevap c = co_await backend()
                      .tablo("pos_yapilandirmalari")
                      .guncelle(govde)
                      .esit("id", yapilandirmaId)
                      .veya("varsayilan.is.null,varsayilan.eq.0")
                      .sec("id")
                      .sonucuDondur()
                      .calistir();
  satirDokundu(c, "Silinemedi: ilk POS ayarı silinemez ya da bu işlem için yönetici yetkisi gerekli.");
}

ui::Soz<> cihazaYapilandirmaAta(std::string cihazId, std::string yapilandirmaId) {
  const std::string govde = tekAlan("yapilandirma_id", yapilandirmaId);
  const Cevap c = co_await idIleGuncelle("cihazlar", cihazId, govde);
  satirDokundu(c, "POS ayarı değiştirilemedi: bu cihaz henüz kayıtlı değil ya da yönetici yetkisi gerekli.");
}

}  // namespace tabvela::data
