#include "app/data/adisyon/sunucu_bekle.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>

#include "app/data/hub/hata.h"
#include "app/data/hub/sorgu.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/bekle.h"

namespace tabvela::data::adisyon {
namespace {

using json = nlohmann::json;

json satirlar(const sunucu::Cevap& c) {
  if (c.hata) return json::array();
  json j = json::parse(c.veri, nullptr, false);
  return j.is_array() ? j : json::array();
}

// True when the bill and every listed line are readable on the backend now.
ui::Soz<bool> sunucudaVar(const std::string& tabId, const std::vector<std::string>& kalemIdleri) {
  auto& b = sunucu::backend();
  const sunucu::Cevap t = co_await b.tablo("tabs").sec("id").esit("id", tabId).sinir(1).calistir();
  if (satirlar(t).empty()) co_return false;
  if (kalemIdleri.empty()) co_return true;
  const sunucu::Cevap k = co_await b.tablo("order_items").sec("id").icinde("id", kalemIdleri).calistir();
  std::set<std::string> bulunan;
  for (const auto& r : satirlar(k))
    if (r.contains("id") && r["id"].is_string()) bulunan.insert(r["id"].get<std::string>());
  for (const auto& id : kalemIdleri)
    if (!bulunan.count(id)) co_return false;
  co_return true;
}

}  // namespace

ui::Soz<> tabvelaSunucudaBekle(std::string tabId, std::vector<std::string> kalemIdleri, double limitMs) {
  // Counted in steps of the poll, so the wait is the same on any clock.
  for (double gecen = 0;; gecen += SUNUCU_BEKLEME_ARALIK_MS) {
    if (co_await sunucudaVar(tabId, kalemIdleri)) co_return;
    if (gecen + SUNUCU_BEKLEME_ARALIK_MS > limitMs) break;
    co_await ui::bekle(SUNUCU_BEKLEME_ARALIK_MS);
  }
  throw std::runtime_error(SUNUCUYA_ULASMADI_METNI);
}

ui::Soz<> kalemleriSunucudaDuzelt(std::string tabId, std::vector<std::string> kalemIdleri,
                                  std::string degisiklikJson, bool yalnizGonderilmemis) {
  if (kalemIdleri.empty()) co_return;
  co_await tabvelaSunucudaBekle(tabId, kalemIdleri);
  auto q = sunucu::backend().tablo("order_items");
  q.esit("tab_id", tabId).icinde("id", kalemIdleri);
  if (yalnizGonderilmemis) q.bos("gonderildi_at");
  const sunucu::Cevap c = co_await q.guncelle(degisiklikJson).sonucuDondur().calistir();
  if (c.hata) throw hub::SunucuHatasi(*c.hata);
  if (satirlar(c).empty()) throw std::runtime_error(SUNUCU_DEGISTIRMEDI_METNI);
  hub::veriDegisti();
}

}  // namespace tabvela::data::adisyon
