#include "app/data/adisyon/satir_yazimlari.h"

#include <nlohmann/json.hpp>

#include "app/data/adisyon/sunucu_bekle.h"
#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/hub/sorgu_zaman.h"
#include "app/data/hub/yaz.h"
#include "app/data/adisyon/indirim.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

// Kept out of the coroutines, where GCC 12 mishandles braced initialisers.
json indirimParametreleri(const std::string& tabId, const std::vector<IndirimliKalem>& kalemler,
                          const std::optional<IndirimTanimi>& indirim) {
  std::vector<int64_t> tutarlar;
  for (const auto& k : kalemler) tutarlar.push_back(k.tutar);
  const auto paylar = indirim ? kalemIndirimDagit(tutarlar, indirim->tip, indirim->deger)
                              : std::vector<int64_t>(kalemler.size(), 0);
  json liste = json::array();
  for (size_t i = 0; i < kalemler.size(); ++i) {
    json k = json::object();
    k["id"] = kalemler[i].id;
    k["iskonto"] = paylar[i];
    liste.push_back(std::move(k));
  }
  json p = json::object();
  p["p_tab_id"] = tabId;
  p["p_kalemler"] = std::move(liste);
  p["p_indirim_id"] = indirim && !indirim->id.empty() ? json(indirim->id) : json();
  p["p_sebep"] = indirim ? json(indirim->ad) : json();
  return p;
}

json tekAlan(const char* ad, json deger) {
  json j = json::object();
  j[ad] = std::move(deger);
  return j;
}

void degistirdiMi(const sunucu::Cevap& c) {
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  const json j = json::parse(c.veri, nullptr, false);
  if (!j.is_array() || j.empty()) throw std::runtime_error(SUNUCU_DEGISTIRMEDI_METNI);
}

}  // namespace

ui::Soz<> setItemDiscount(std::string tabId, std::vector<IndirimliKalem> kalemler,
                          std::optional<IndirimTanimi> indirim) {
  if (kalemler.empty()) co_return;
  co_await hub::rpcVeYenile("web_kalem_iskonto", indirimParametreleri(tabId, kalemler, indirim));
}

ui::Soz<> setItemsKoltuk(std::string tabId, std::vector<std::string> kalemIdleri, std::optional<int64_t> koltuk) {
  co_await kalemleriSunucudaDuzelt(std::move(tabId), std::move(kalemIdleri),
                                   tekAlan("koltuk", koltuk ? json(*koltuk) : json()).dump());
}

ui::Soz<> setItemsSira(std::string tabId, std::vector<std::string> kalemIdleri, int64_t sira) {
  co_await kalemleriSunucudaDuzelt(std::move(tabId), std::move(kalemIdleri), tekAlan("servis_sira", sira).dump(), true);
}

ui::Soz<> hazirlaSira(std::string tabId, int64_t sira) {
  const sunucu::Cevap c = co_await sunucu::backend()
                              .tablo("order_items")
                              .esit("tab_id", tabId)
                              .esit("servis_sira", std::to_string(sira))
                              .bosDegil("gonderildi_at")
                              .bos("hazirla_at")
                              .bos("deleted_at")
                              .esitDegil("durum", "iptal")
                              .guncelle(tekAlan("hazirla_at", hub::sunucuZamanMetni(simdiUtc())).dump())
                              .sonucuDondur()
                              .calistir();
  degistirdiMi(c);
  hub::veriDegisti();
}

}  // namespace tabvela::data::adisyon
