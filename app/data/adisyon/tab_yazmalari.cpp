#include "app/data/adisyon/tab_yazmalari.h"

#include <nlohmann/json.hpp>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/hub/kaynak.h"
#include "app/data/hub/yaz.h"
#include "app/data/hub/yerelde.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

hub::LogBaglami tabLogBaglami(const IslemBaglami& b) { return {b.businessId, b.userId, b.tabId, b.sebep}; }

// The bill's bound customer, read before a change of it.
ui::Soz<std::optional<std::string>> bagliMusteri(std::string businessId, std::string tabId) {
  auto q = sunucu::backend().tablo("tabs");
  q.sec("musteri_id").esit("business_id", businessId).esit("id", tabId).enFazlaBir();
  const json j = json::parse(co_await cevrimici::tabloVerisi(q), nullptr, false);
  if (!j.is_object() || !j.contains("musteri_id") || !j["musteri_id"].is_string()) co_return std::nullopt;
  co_return j["musteri_id"].get<std::string>();
}

ui::Soz<> tabGuncelle(std::string businessId, std::string tabId, json degerler) {
  auto q = sunucu::backend().tablo("tabs");
  q.guncelle(degerler.dump()).esit("business_id", businessId).esit("id", tabId);
  co_await hub::yazVeYenile(q);
}

}  // namespace

ui::Soz<> transferTab(const std::string& tabId, const std::string& userId, const IslemBaglami& b) {
  if (!hub::yerelVeri()) return transferTabCevrimici(tabId, userId, b);
  return hub::yerelde([&] { transferTabYerel(tabId, userId, b); });
}

ui::Soz<> tabMusteriBagla(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b) {
  if (!hub::yerelVeri()) return tabMusteriBaglaCevrimici(tabId, musteriId, b);
  return hub::yerelde([&] { tabMusteriBaglaYerel(tabId, musteriId, b); });
}

ui::Soz<> tabMusteriKopar(const std::string& tabId, const IslemBaglami& b) {
  if (!hub::yerelVeri()) return tabMusteriKoparCevrimici(tabId, b);
  return hub::yerelde([&] { tabMusteriKoparYerel(tabId, b); });
}

ui::Soz<> transferTabCevrimici(std::string tabId, std::string userId, IslemBaglami b) {
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"acan_user", userId}});
  co_await degisiklik;
  auto denetim = hub::sunucuLogYaz("sahip_devri", tabLogBaglami(b), {"tab", tabId, std::nullopt, std::nullopt, userId});
  co_await denetim;
}

ui::Soz<> tabMusteriBaglaCevrimici(std::string tabId, std::string musteriId, IslemBaglami b) {
  const auto eski = co_await bagliMusteri(b.businessId, tabId);
  if (eski == musteriId) co_return;
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"musteri_id", musteriId}});
  co_await degisiklik;
  auto denetim =
      hub::sunucuLogYaz("musteri_bagla", tabLogBaglami(b), {"musteri", musteriId, std::nullopt, eski, musteriId});
  co_await denetim;
}

ui::Soz<> tabMusteriKoparCevrimici(std::string tabId, IslemBaglami b) {
  const auto eski = co_await bagliMusteri(b.businessId, tabId);
  if (!eski) co_return;
  auto degisiklik = tabGuncelle(b.businessId, tabId, {{"musteri_id", nullptr}});
  co_await degisiklik;
  auto denetim =
      hub::sunucuLogYaz("musteri_kopar", tabLogBaglami(b), {"musteri", eski, std::nullopt, eski, std::nullopt});
  co_await denetim;
}

}  // namespace tabvela::data::adisyon
