#include "app/data/platform/platform_yazmalari.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "app/data/hub/kaynak.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/hub/yerelde.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/json_deger.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::platform {

using json = nlohmann::json;

ui::Soz<int> platformKalemleriniYaz(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak, bool kdsKullan) {
  if (!hub::yerelVeri()) return platformKalemleriniYazCevrimici(platformSiparisi, kaynak, kdsKullan);
  return hub::yerelde([&] { return platformKalemleriniYazYerel(platformSiparisi, kaynak, kdsKullan); });
}

ui::Soz<> platformKomutYaz(const PlatformKomutu& k) {
  if (!hub::yerelVeri()) return platformKomutYazCevrimici(k);
  return hub::yerelde([&] { platformKomutYazYerel(k); });
}

ui::Soz<int> platformKalemleriniYazCevrimici(Satir siparis, SatisCozumKaynagi kaynak, bool kdsKullan) {
  const auto satirlar = platformKalemSatirlari(siparis, kaynak, kdsKullan);
  if (satirlar.empty()) co_return 0;
  // No test for an empty bill: the deterministic ids make a second write harmless.
  const std::string simdi = hub::sunucuZamanMetni(simdiUtc());
  json d = json::array();
  for (const auto& [k, c, durum] : satirlar)
    d.push_back({{"id", k.id},
                 {"business_id", *siparis.metin("business_id")},
                 {"tab_id", *siparis.metin("tab_id")},
                 {"product_id", jsonBelki(k.productId)},
                 {"urun_ad", k.urunAd},
                 {"birim_fiyat", k.birimFiyat},
                 {"miktar", 1},
                 {"prep_station", c.prepStation},
                 {"merkez_id", jsonBelki(c.merkezId)},
                 {"durum", durum},
                 {"ikram", 0},
                 {"kdv_orani", c.kdvOrani},
                 {"not_", jsonBelki(k.not_)},
                 {"servis_sira", 0},
                 {"gonderildi_at", simdi},
                 {"gonderim_id", k.gonderimId},
                 {"modifier_parent_id", jsonBelki(k.modifierParentId)},
                 {"created_at", simdi}});
  auto q = sunucu::backend().tablo("order_items");
  q.upsert(d.dump(), true);
  co_await hub::yazVeYenile(q);
  co_return static_cast<int>(satirlar.size());
}

ui::Soz<> platformKomutYazCevrimici(PlatformKomutu k) {
  if (k.id.empty()) throw std::invalid_argument("platform komutunun kimliği boş");
  json parametre = json::object();
  if (k.parametreJson) {
    parametre = json::parse(*k.parametreJson, nullptr, false);
    if (parametre.is_discarded()) throw std::invalid_argument("platform komutunun parametresi JSON değil");
  }
  const json satir = {{"id", k.id},                  {"business_id", k.businessId},
                      {"baglanti_id", k.baglantiId}, {"platform_siparis_id", k.platformSiparisId},
                      {"tur", k.tur},                {"parametre", parametre},
                      {"isteyen_user", jsonBelki(k.userId)}};
  auto q = sunucu::backend().tablo("platform_komutlari");
  q.kayitEkle(satir.dump());
  co_await hub::yazVeYenile(q);
}

}  // namespace tabvela::data::platform
