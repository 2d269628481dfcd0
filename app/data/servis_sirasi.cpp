/*
 * Names courses and works out where each one stands from its lines. siraDurumu holds the state
 * rule; hazirlanabilir and atlananSira ask it whether a course is waiting to be fired, so a change
 * there moves both. Nothing here keeps state.
 */
#include "app/data/servis_sirasi.h"

#include <algorithm>
#include <cmath>

namespace tabvela::data {

std::string siraAdi(std::optional<int64_t> n) {
  if (!n || *n == SIRASIZ) return "Sırasız";
  return std::to_string(*n) + ". sıra";
}

std::vector<int64_t> siraNolari(double n) {
  // The finiteness test comes first: clamping NaN leaves NaN, and converting that to an integer is
  // undefined.
  const double m = std::isfinite(n) ? std::clamp(std::floor(n), 0.0, static_cast<double>(MAX_SIRA)) : 0;
  std::vector<int64_t> v;
  for (int64_t i = 1; i <= static_cast<int64_t>(m); ++i) v.push_back(i);
  return v;
}

SiraDurumu siraDurumu(const std::vector<SiraKalemi>& kalemler) {
  if (kalemler.empty()) return SiraDurumu::Gonderilmedi;
  bool hepsiHazir = true, ates = false;
  for (const auto& k : kalemler) {
    if (!k.gonderildi) return SiraDurumu::Gonderilmedi;
    if (k.durum != "hazir" && k.durum != "teslim") hepsiHazir = false;
    if (k.hazirlandi) ates = true;
  }
  if (hepsiHazir) return SiraDurumu::Hazir;
  return ates ? SiraDurumu::Mutfakta : SiraDurumu::Sirada;
}

bool hazirlanabilir(int64_t sira, const std::vector<SiraKalemi>& kalemler) {
  return sira != SIRASIZ && !kalemler.empty() && siraDurumu(kalemler) == SiraDurumu::Sirada;
}

std::optional<int64_t> atlananSira(int64_t sira, const std::map<int64_t, std::vector<SiraKalemi>>& siralar) {
  // The map iterates in ascending key order, so the first waiting course found is the lowest.
  for (const auto& [c, kalemler] : siralar) {
    if (c >= sira) break;
    if (c != SIRASIZ && c > 0 && siraDurumu(kalemler) == SiraDurumu::Sirada) return c;
  }
  return std::nullopt;
}

}  // namespace tabvela::data
