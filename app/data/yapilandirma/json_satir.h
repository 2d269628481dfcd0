// Backend rows in the local row form, so the same resolvers read both: flags
// as 0/1, JSON columns as their text. For sources only (the JSON header is heavy).
#pragma once

#include <nlohmann/json.hpp>

#include "app/data/yerel/json_deger.h"

namespace tabvela::data {

inline Deger jsonDegeri(const nlohmann::json& v) {
  if (v.is_null()) return Deger();
  if (v.is_boolean()) return Deger(int64_t{v.get<bool>() ? 1 : 0});
  if (v.is_number_integer() || v.is_number_unsigned()) return Deger(v.get<int64_t>());
  if (v.is_number_float()) return Deger(v.get<double>());
  if (v.is_string()) return Deger(v.get<std::string>());
  return Deger(v.dump());
}

inline Satir jsonSatiri(const nlohmann::json& o) {
  auto kolonlar = std::make_shared<std::vector<std::string>>();
  std::vector<Deger> degerler;
  if (o.is_object())
    for (auto it = o.begin(); it != o.end(); ++it) {
      kolonlar->push_back(it.key());
      degerler.push_back(jsonDegeri(it.value()));
    }
  return Satir(std::move(kolonlar), std::move(degerler));
}

inline Satirlar jsonSatirlari(const nlohmann::json& a) {
  Satirlar o;
  if (a.is_array())
    for (const auto& s : a) o.push_back(jsonSatiri(s));
  return o;
}

// A flag member: 1 or true is on.
inline bool jsonBayrak(const nlohmann::json& o, const char* ad) {
  auto it = o.find(ad);
  if (it == o.end()) return false;
  return (it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() == 1);
}

}  // namespace tabvela::data
