// Rows written out in tests: S({{"id", M("a")}, {"oran", I(10)}}).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::data::ornek {

// Splits the pairs into two parallel lists, so the name at index n belongs to the value at index
// n. Names are kept as given, repeats included.
inline Satir S(std::initializer_list<std::pair<const char*, Deger>> l) {
  std::vector<std::string> k;
  std::vector<Deger> d;
  for (const auto& [a, b] : l) {
    k.push_back(a);
    d.push_back(b);
  }
  return Satir(std::make_shared<const std::vector<std::string>>(std::move(k)), std::move(d));
}
// Makes a text value; `s` must not be null.
inline Deger M(const char* s) { return std::string(s); }
inline Deger I(int64_t v) { return v; }

}  // namespace tabvela::data::ornek
