// Test fixtures: live bill lines built from the columns a test sets.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"

namespace tabvela::screens::adisyon::test {

using Kolonlar = std::vector<std::pair<std::string, data::Deger>>;

// A live line from its set columns.
inline data::adisyon::TabKalemi kalem(const Kolonlar& kolonlar) {
  auto adlar = std::make_shared<std::vector<std::string>>();
  std::vector<data::Deger> degerler;
  for (const auto& [ad, d] : kolonlar) {
    adlar->push_back(ad);
    degerler.push_back(d);
  }
  data::Satir s(adlar, degerler);
  return {s, data::adisyon::parseSecimler(s["secimler"])};
}
// A product line of quantity 1 in state "yeni", with columns set or replaced.
inline data::adisyon::TabKalemi duz(const std::string& id, const std::string& urun, int64_t fiyat,
                                  const Kolonlar& ek = {}) {
  Kolonlar k = {{"id", id}, {"product_id", urun}, {"urun_ad", urun}, {"birim_fiyat", fiyat}, {"miktar", int64_t{1}},
                {"durum", "yeni"}};
  for (const auto& e : ek) {
    auto it = std::find_if(k.begin(), k.end(), [&](const auto& p) { return p.first == e.first; });
    if (it != k.end()) it->second = e.second;
    else k.emplace_back(e.first, e.second);
  }
  return kalem(k);
}

}  // namespace tabvela::screens::adisyon::test
