/*
 * Writes scope strings and reads them back against bill rows. The usual path is odemeKapsami,
 * which collects the strings of payments that still count, then kalanKalemler, which takes them
 * off the rows, then odenmisKalemler, which compares the rows with that result to get the covered
 * part.
 */
#include "app/base/tahsilat/kapsam.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace tabvela::tahsilat {
namespace {

// Three decimals, so the residue of subtracting doubles does not keep a settled row open.
double binde(double v) { return std::round(v * 1000) / 1000; }

// "<id>:<value>" after a prefix, split at the last colon.
std::pair<std::string, std::string> parcala(const std::string& s, size_t onek) {
  // Splitting at the last colon lets a row id contain colons: "a:b:2" gives "a:b" and "2".
  const std::string kalan = s.substr(onek);
  const size_t i = kalan.rfind(':');
  if (i == std::string::npos) return {kalan, ""};
  return {kalan.substr(0, i), kalan.substr(i + 1)};
}

}  // namespace

std::string kapsamKalem(const std::string& kalemId) { return "kalem:" + kalemId; }

std::string kapsamMiktar(const std::string& kalemId, double miktar) {
  char b[32];
  // %g drops trailing zeros and keeps six significant digits: 2 is written "2", a half "0.5".
  std::snprintf(b, sizeof b, "%g", miktar);
  return "kalemk:" + kalemId + ":" + b;
}

std::string kapsamTutar(const std::string& kalemId, int64_t kurus) {
  return "kalemt:" + kalemId + ":" + std::to_string(kurus);
}

std::vector<std::string> odemeKapsami(const std::vector<KapsamliOdeme>& odemeler) {
  // Voids are collected in a first pass, so a void cancels its payment wherever it stands in the
  // list.
  std::set<std::string> iptalEdilen;
  for (const auto& o : odemeler)
    if (o.iptalOf) iptalEdilen.insert(*o.iptalOf);
  std::vector<std::string> out;
  for (const auto& o : odemeler) {
    if (o.iptalOf || iptalEdilen.count(o.id) || !o.kalemKapsam) continue;
    // With exceptions off, bad JSON yields a discarded value, which is not an array and is skipped
    // below.
    const auto j = nlohmann::json::parse(*o.kalemKapsam, nullptr, false);
    if (!j.is_array()) continue;
    for (const auto& e : j)
      if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

std::vector<std::string> secimKapsami(const std::vector<Secilen>& secim) {
  std::vector<std::string> o;
  for (const auto& s : secim)
    if (s.miktar > 0) o.push_back(kapsamMiktar(s.kalemId, s.miktar));
  return o;
}

std::vector<HesapKalemi> kalanKalemler(const std::vector<HesapKalemi>& kalemler, const std::vector<std::string>& kapsam) {
  std::set<std::string> tam;  // whole rows and send batches
  std::map<std::string, double> miktarlar;
  for (const auto& s : kapsam) {
    if (s.rfind("kalem:", 0) == 0) {
      tam.insert(s.substr(6));
    } else if (s.rfind("kalemk:", 0) == 0) {
      const auto [id, m] = parcala(s, 7);
      char* son = nullptr;
      const double v = std::strtod(m.c_str(), &son);
      // Text that does not start with a number, or is not finite, is ignored; several strings for
      // one row add up.
      if (son != m.c_str() && std::isfinite(v)) miktarlar[id] += v;
    } else if (s.rfind("kalemt:", 0) != 0) {
      // A string with no known prefix is taken as a send batch id. A "kalemt:" string reaches no
      // branch, so an amount leaves the row's quantity as it is.
      tam.insert(s);
    }
  }
  std::vector<HesapKalemi> o;
  for (const auto& k : kalemler) {
    if (tam.count(k.id) || (k.gonderimId && tam.count(*k.gonderimId))) continue;
    const auto m = miktarlar.find(k.id);
    // An untouched row keeps its exact quantity; only a subtraction is rounded.
    const double kalan = m == miktarlar.end() ? k.miktar : binde(k.miktar - m->second);
    if (kalan <= 0) continue;
    HesapKalemi y = k;
    y.miktar = kalan;
    o.push_back(std::move(y));
  }
  return o;
}

std::vector<HesapKalemi> odenmisKalemler(const std::vector<HesapKalemi>& kalemler, const std::vector<HesapKalemi>& kalan) {
  std::map<std::string, double> kalanMiktar;
  for (const auto& k : kalan) kalanMiktar[k.id] = k.miktar;
  std::vector<HesapKalemi> o;
  for (const auto& k : kalemler) {
    const auto i = kalanMiktar.find(k.id);
    // A row absent from kalan has nothing left, so its full quantity counts as covered.
    const double kapsanan = binde(k.miktar - (i == kalanMiktar.end() ? 0 : i->second));
    if (kapsanan <= 0) continue;
    HesapKalemi y = k;
    y.miktar = kapsanan;
    o.push_back(std::move(y));
  }
  return o;
}

}  // namespace tabvela::tahsilat
