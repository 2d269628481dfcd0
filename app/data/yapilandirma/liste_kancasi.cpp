#include "app/data/yapilandirma/liste_kancasi.h"

#include <nlohmann/json.hpp>

#include "app/data/hub/sorgu.h"
#include "app/data/yerel/json_deger.h"

namespace tabvela::data {
namespace {

// The list travels through the hub's polled query as JSON rows.
using json = nlohmann::json;
std::optional<std::string> belkiOku(const json& j) {
  return j.is_string() ? std::optional<std::string>(j.get<std::string>()) : std::nullopt;
}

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

std::vector<YapilandirmaOzeti> listeOku(const json& a) {
  std::vector<YapilandirmaOzeti> o;
  for (const auto& j : a) {
    YapilandirmaOzeti y;
    y.id = j.value("id", "");
    y.ad = j.value("ad", "");
    y.varsayilan = j.value("varsayilan", false);
    y.menuId = belkiOku(j.value("menuId", json()));
    y.menuAd = belkiOku(j.value("menuAd", json()));
    y.cihazSayisi = j.value("cihazSayisi", 0);
    y.olaySayisi = j.value("olaySayisi", 0);
    o.push_back(std::move(y));
  }
  return o;
}

}  // namespace

YapilandirmaListesi useYapilandirmaListesi(ui::Ctx& c, const std::string& isletmeId, bool etkin) {
  const auto sorgu = hub::useSunucuSorgusu(
      c, [isletmeId] { return listeSatirlari(isletmeId); }, std::tuple{isletmeId}, hub::ARALIK_AYAR,
      etkin && !isletmeId.empty());
  const auto veri = sorgu.data;
  const auto& liste =
      c.useMemo([veri] { return veri ? listeOku(*veri) : std::vector<YapilandirmaOzeti>{}; }, veri);
  if (sorgu.error) return {{}, sorgu.yuklendi, sorgu.error};
  return {liste, sorgu.yuklendi, nullptr};
}

}  // namespace tabvela::data
