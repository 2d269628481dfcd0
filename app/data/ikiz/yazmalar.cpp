#include "app/data/ikiz/yazmalar.h"

#include <nlohmann/json.hpp>

#include "app/base/uuid.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::ikiz {

using namespace cevrimici;
namespace {

using json = nlohmann::json;

json belki(const std::optional<std::string>& s) { return s ? json(*s) : json(); }

hub::LogBaglami baglam(const IslemBaglami& b) { return {b.businessId, b.userId, b.tabId, b.sebep}; }

std::string simdiIso() { return hub::sunucuZamanMetni(simdiUtc()); }

// The bill's bound customer, read before a change of it.
ui::Soz<std::optional<std::string>> bagliMusteri(std::string businessId, std::string tabId) {
  auto q = sunucu::backend().tablo("tabs");
  q.sec("musteri_id").esit("business_id", businessId).esit("id", tabId).enFazlaBir();
  const json j = json::parse(co_await tabloVerisi(q), nullptr, false);
  if (!j.is_object() || !j.contains("musteri_id") || !j["musteri_id"].is_string()) co_return std::nullopt;
  co_return j["musteri_id"].get<std::string>();
}

ui::Soz<> tabGuncelle(std::string businessId, std::string tabId, json degerler) {
  auto q = sunucu::backend().tablo("tabs");
  q.guncelle(degerler.dump()).esit("business_id", businessId).esit("id", tabId);
  co_await hub::yazVeYenile(q);
}

}  // namespace

ui::Soz<> transferTab(std::string tabId, std::string userId, IslemBaglami b) {
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"acan_user", userId}});
  co_await degisiklik;
  auto denetim = hub::sunucuLogYaz("sahip_devri", baglam(b), {"tab", tabId, std::nullopt, std::nullopt, userId});
  co_await denetim;
}

ui::Soz<> tabMusteriBagla(std::string tabId, std::string musteriId, IslemBaglami b) {
  const auto eski = co_await bagliMusteri(b.businessId, tabId);
  if (eski == musteriId) co_return;
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"musteri_id", musteriId}});
  co_await degisiklik;
  auto denetim = hub::sunucuLogYaz("musteri_bagla", baglam(b), {"musteri", musteriId, std::nullopt, eski, musteriId});
  co_await denetim;
}

ui::Soz<> tabMusteriKopar(std::string tabId, IslemBaglami b) {
  const auto eski = co_await bagliMusteri(b.businessId, tabId);
  if (!eski) co_return;
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"musteri_id", nullptr}});
  co_await degisiklik;
  auto denetim = hub::sunucuLogYaz("musteri_kopar", baglam(b), {"musteri", eski, std::nullopt, eski, std::nullopt});
  co_await denetim;
}

ui::Soz<> addExpense(std::string businessId, Gider g, std::optional<std::string> userId) {
  const json satir = {{"id", base::uuid()},
                      {"business_id", businessId},
                      {"tutar", g.tutar},
                      {"gider_tipi_id", belki(g.giderTipiId)},
                      {"tip_ad", belki(g.tipAd)},
                      {"odeme_tipi", belki(g.odemeTipi)},
                      {"aciklama", belki(g.aciklama)},
                      {"gider_at", g.giderAt ? json(hub::sunucuZamanMetni(*g.giderAt)) : json()},
                      {"kasa_hareket_id", belki(g.kasaHareketId)},
                      {"giren_user", belki(userId)},
                      {"created_at", simdiIso()}};
  auto q = sunucu::backend().tablo("giderler");
  q.ekle(satir.dump());
  co_await hub::yazVeYenile(q);
  auto denetim = hub::sunucuLogYaz("gider_ekle", {businessId, userId, std::nullopt, std::nullopt},
                                    {"gider", std::nullopt, g.tutar, std::nullopt, g.tipAd});
  co_await denetim;
}

ui::Soz<int> platformKalemleriniYaz(Satir siparis, SatisCozumKaynagi kaynak, bool kdsKullan) {
  const auto satirlar = platformKalemSatirlari(siparis, kaynak, kdsKullan);
  if (satirlar.empty()) co_return 0;
  // No test for an empty bill: the deterministic ids make a second write harmless.
  const std::string simdi = simdiIso();
  json d = json::array();
  for (const auto& [k, c, durum] : satirlar)
    d.push_back({{"id", k.id},
                 {"business_id", *siparis.metin("business_id")},
                 {"tab_id", *siparis.metin("tab_id")},
                 {"product_id", belki(k.productId)},
                 {"urun_ad", k.urunAd},
                 {"birim_fiyat", k.birimFiyat},
                 {"miktar", 1},
                 {"prep_station", c.prepStation},
                 {"merkez_id", belki(c.merkezId)},
                 {"durum", durum},
                 {"ikram", 0},
                 {"kdv_orani", c.kdvOrani},
                 {"not_", belki(k.not_)},
                 {"servis_sira", 0},
                 {"gonderildi_at", simdi},
                 {"gonderim_id", k.gonderimId},
                 {"modifier_parent_id", belki(k.modifierParentId)},
                 {"created_at", simdi}});
  auto q = sunucu::backend().tablo("order_items");
  q.upsert(d.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return static_cast<int>(satirlar.size());
}

ui::Soz<> platformKomutYaz(PlatformKomutu k) {
  json parametre = json::object();
  if (k.parametreJson) {
    parametre = json::parse(*k.parametreJson, nullptr, false);
    if (parametre.is_discarded()) throw std::invalid_argument("platform komutunun parametresi JSON değil");
  }
  const json satir = {{"id", base::uuid()},           {"business_id", k.businessId},
                      {"baglanti_id", k.baglantiId}, {"platform_siparis_id", k.platformSiparisId},
                      {"tur", k.tur},                {"parametre", parametre},
                      {"isteyen_user", belki(k.userId)}};
  auto q = sunucu::backend().tablo("platform_komutlari");
  q.ekle(satir.dump());
  co_await hub::yazVeYenile(q);
}

}  // namespace tabvela::data::ikiz
