#include "app/data/yapilandirma/liste_kancasi.h"

#include <nlohmann/json.hpp>

#include "app/data/cevrimici/sunucu_satirlari.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data {
namespace {

// The list travels through the hub's polled query as JSON rows.
using json = nlohmann::json;

constexpr const char* LISTE_KOLONLARI = "id='', ad='', varsayilan=0, menuId, menuAd, cihazSayisi=0, olaySayisi=0";

ui::Soz<json> listeSatirlari(std::string isletme) {
  const auto liste = co_await yapilandirmaListesi(isletme);
  json a = json::array();
  for (const auto& y : liste) {
    json o = json::object();
    o["id"] = y.id;
    o["ad"] = y.ad;
    o["varsayilan"] = y.varsayilan;
    o["menuId"] = jsonBelki(y.menuId);
    o["menuAd"] = jsonBelki(y.menuAd);
    o["cihazSayisi"] = y.cihazSayisi;
    o["olaySayisi"] = y.olaySayisi;
    a.push_back(std::move(o));
  }
  co_return a;
}

std::vector<YapilandirmaOzeti> listeOku(const Satirlar& satirlar) {
  std::vector<YapilandirmaOzeti> o;
  for (const auto& r : satirlar)
    o.push_back({.id = cevrimici::metinOku(r["id"]).value_or(""),
                 .ad = cevrimici::metinOku(r["ad"]).value_or(""),
                 .varsayilan = r.sayi("varsayilan").value_or(0) != 0,
                 .menuId = cevrimici::metinOku(r["menuId"]),
                 .menuAd = cevrimici::metinOku(r["menuAd"]),
                 .cihazSayisi = static_cast<int>(r.sayi("cihazSayisi").value_or(0)),
                 .olaySayisi = static_cast<int>(r.sayi("olaySayisi").value_or(0))});
  return o;
}

}  // namespace

YapilandirmaListesi useYapilandirmaListesi(ui::Ctx& c, const std::string& isletmeId, bool etkin) {
  const auto sorgu = cevrimici::useSunucuSatirlari(c, [isletmeId] { return listeSatirlari(isletmeId); },
                                                   LISTE_KOLONLARI, std::tuple{isletmeId}, hub::ARALIK_AYAR,
                                                   etkin && !isletmeId.empty());
  const auto& liste = cevrimici::satirlariOku(c, sorgu, listeOku);
  if (sorgu.error) return {{}, sorgu.yuklendi, sorgu.error};
  return {liste, sorgu.yuklendi, nullptr};
}

}  // namespace tabvela::data
