#include "app/screens/salon/salon_verisi.h"

#include <algorithm>

#include "app/base/metin.h"

namespace tabvela::screens::salon {

std::vector<Bolge> bolgeleriOku(const data::Satirlar& satirlar) {
  std::vector<Bolge> o;
  for (const auto& s : satirlar)
    o.push_back({s.metin("id").value_or(""), s.metin("ad").value_or(""), s.sayi("sira").value_or(0), s.sayi("en"),
                 s.sayi("boy"), s.metin("yazdirma_profili_id")});
  std::stable_sort(o.begin(), o.end(), base::masaSiraKarsilastir<Bolge>);
  return o;
}

std::vector<Masa> masalariOku(const std::vector<data::adisyon::Masa>& satirlar) {
  std::vector<Masa> o;
  for (const auto& s : satirlar) {
    auto alan = s.areaId;
    if (alan && alan->empty()) alan.reset();
    o.push_back({s.id.value_or(""), s.ad.value_or(""), alan, s.kapasite, s.sira.value_or(0)});
  }
  std::stable_sort(o.begin(), o.end(), base::masaSiraKarsilastir<Masa>);
  return o;
}

std::set<std::string> doluMasalar(const data::Satirlar& acikTablar) {
  std::set<std::string> o;
  for (const auto& s : acikTablar)
    if (auto m = s.metin("table_id")) o.insert(*m);
  return o;
}

std::vector<data::salon::MasaOzeti> ozetler(const std::vector<Masa>& masalar) {
  std::vector<data::salon::MasaOzeti> o;
  for (const auto& m : masalar) o.push_back({m.id, m.ad, m.alanId});
  return o;
}

std::string bolgeAdi(const std::vector<Bolge>& bolgeler, const std::optional<std::string>& alanId) {
  if (alanId)
    for (const auto& b : bolgeler)
      if (b.id == *alanId) return b.ad;
  return "Bölgesiz";
}

std::string masaAltSatiri(const std::vector<Bolge>& bolgeler, const Masa& m) {
  std::string s = bolgeAdi(bolgeler, m.alanId);
  if (m.kapasite) s += " · " + std::to_string(*m.kapasite) + " kişi";
  return s;
}

}  // namespace tabvela::screens::salon
