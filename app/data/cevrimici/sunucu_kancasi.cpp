#include "app/data/cevrimici/sunucu_kancasi.h"

#include <nlohmann/json.hpp>

#include "app/base/hata_kuyusu.h"
#include "app/data/hub/sorgu.h"
#include "app/data/cevrimici/satir_bicimi.h"

namespace tabvela::data::cevrimici {
namespace {

using json = nlohmann::json;

json jsonDeger(const Deger& d) {
  if (const auto* i = std::get_if<int64_t>(&d)) return *i;
  if (const auto* r = std::get_if<double>(&d)) return *r;
  if (const auto* s = std::get_if<std::string>(&d)) return *s;
  return nullptr;
}

Deger degerOku(const json& j) {
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

// The polled query holds JSON: rows travel as [[columns…], [values…]…] so
// that column order and the integer/real distinction survive.
ui::Soz<json> paketliGetir(std::function<SatirSozu()> getir) {
  const Satirlar r = co_await getir();
  json o = json::array();
  if (r.empty()) co_return o;
  o.push_back(r.front().kolonlar());
  for (const auto& s : r) {
    json d = json::array();
    for (const auto& v : s.degerler()) d.push_back(jsonDeger(v));
    o.push_back(std::move(d));
  }
  co_return o;
}

Satirlar paketiAc(const json& p) {
  Satirlar o;
  if (!p.is_array() || p.empty() || !p.front().is_array()) return o;
  std::vector<std::string> adlar;
  for (const auto& a : p.front()) adlar.push_back(a.is_string() ? a.get<std::string>() : std::string());
  for (size_t i = 1; i < p.size(); ++i) {
    std::vector<Deger> d;
    for (const auto& v : p[i]) d.push_back(degerOku(v));
    d.resize(adlar.size());
    o.push_back(satirYap(adlar, std::move(d)));
  }
  return o;
}

}  // namespace

SorguSonucu ikizSorgu(ui::Ctx& c, std::function<SatirSozu()> getir, const std::string& bagimlilik, int aralikMs) {
  const auto s = hub::useSunucuSorgusu(
      c, [getir = std::move(getir)] { return paketliGetir(getir); }, std::make_tuple(bagimlilik),
      static_cast<double>(aralikMs));
  const auto& satirlar = c.useMemo([d = s.data] { return paketiAc(*d); }, static_cast<const void*>(s.data.get()));
  SorguSonucu o;
  o.data = satirlar;
  o.isLoading = s.isLoading;
  if (s.error) o.error = base::hataMetni(s.error);
  return o;
}

}  // namespace tabvela::data::cevrimici
