#include "app/data/platform/paket_verisi.h"

#include <nlohmann/json.hpp>

#include "app/data/adisyon/sunucu_bekle.h"
#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/hub/yaz.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::platform {

using json = nlohmann::json;

SorguSonucu usePaketTabs(ui::Ctx& c, const std::string& isletmeId, const std::vector<std::string>& tipler) {
  const auto s = cevrimici::useSunucuSatirlari(
      c,
      [isletmeId, tipler]() -> ui::Soz<json> {
        return hub::sorguSonucu(
            sunucu::backend().rpc("web_paket_orders", json{{"p_business_id", isletmeId}, {"p_tipler", tipler}}.dump()));
      },
      "id, tip, acan_ad, kurye_ad, acildi_at@, son_hareket_at@, brut=0, odenen=0, kalem_adet=0, musteri_ad,"
      " musteri_tel, paket_durum, siparis_no, kanal_ad, hazirlik_suresi_dk, istenen_at@",
      std::tuple{isletmeId, tipler}, hub::ARALIK_NORMAL, !isletmeId.empty());
  SorguSonucu o{*s.data, !s.yuklendi, std::nullopt};
  if (s.error) {
    try {
      std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
      o.error = e.what();
    }
  }
  return o;
}

namespace {

ui::Soz<> durumYaz(const std::string& tabId, const std::string& yeni) {
  return hub::yazVeYenile(sunucu::backend().tablo("tabs").guncelle(json{{"paket_durum", yeni}}.dump()).esit("id", tabId));
}
ui::Soz<> kalemleriTasi(const std::string& tabId, const std::vector<std::string>& den, const std::string& hedef) {
  return hub::yazVeYenile(sunucu::backend()
                              .tablo("order_items")
                              .guncelle(json{{"durum", hedef}}.dump())
                              .esit("tab_id", tabId)
                              .icinde("durum", den)
                              .bos("deleted_at"));
}

}  // namespace

ui::Soz<> setPaketDurum(std::string tabId, std::string yeni, std::string mevcut) {
  // A bill opened on this till a moment ago may still be on its way up.
  co_await adisyon::tabvelaSunucudaBekle(tabId);
  if (yeni == "teslim") {
    co_await kalemleriTasi(tabId, {"yeni", "hazirlaniyor", "hazir"}, "teslim");
    co_await durumYaz(tabId, yeni);
  } else if (mevcut == "teslim") {
    co_await durumYaz(tabId, yeni);
    co_await kalemleriTasi(tabId, {"teslim"}, "hazir");
  } else {
    co_await durumYaz(tabId, yeni);
  }
}

}  // namespace tabvela::data::platform
