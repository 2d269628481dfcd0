#include "app/data/musteri/tab_musteri.h"

#include <nlohmann/json.hpp>

#include "app/base/metin.h"
#include "app/data/sunucu/backend.h"

namespace tabvela::data::musteri {
namespace {

using json = nlohmann::json;

ui::Soz<> tabGuncelle(std::string isletme, std::string tabId, json degerler) {
  auto q = sunucu::backend().tablo("tabs");
  q.guncelle(degerler.dump()).esit("business_id", isletme).esit("id", tabId);
  co_await hub::yazVeYenile(q);
}

template <class T>
void koy(json& j, const char* ad, const std::optional<std::optional<T>>& v) {
  if (v) j[ad] = *v ? json(**v) : json(nullptr);
}

}  // namespace

std::optional<std::string> bosIseYok(const std::string& s) {
  const std::string k(base::kirp(s));
  return k.empty() ? std::nullopt : std::optional<std::string>(k);
}

ui::Soz<> updateTabMeta(std::string isletme, std::string tabId, TabMeta m) {
  json j = json::object();
  koy(j, "kisi_sayisi", m.kisiSayisi);
  koy(j, "musteri_ad", m.musteriAd);
  koy(j, "not_", m.not_);
  koy(j, "musteri_tel", m.musteriTel);
  koy(j, "adres", m.adres);
  if (j.empty()) co_return;
  co_await tabGuncelle(std::move(isletme), std::move(tabId), std::move(j));
}

ui::Soz<> barHesabiAc(std::string tabId, std::string ad, hub::LogBaglami denetim) {
  co_await tabGuncelle(denetim.businessId, tabId, {{"tip", "bar"}, {"musteri_ad", ad}, {"paket_durum", nullptr}});
  denetim.tabId = tabId;
  denetim.sebep = ad;
  co_await hub::sunucuLogYaz("masa_tasi", denetim, {"tab", tabId, std::nullopt, std::string("dogrudan"), "bar:" + ad});
}

}  // namespace tabvela::data::musteri
