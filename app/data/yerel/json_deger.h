// Parsing the JSON text columns of the data model, for the data layer's
// sources only (kept out of public headers: the JSON header is heavy).
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

#include "app/data/yerel/deger.h"

namespace tabvela::data {

// The parsed value of a JSON text column; nullopt for NULL, a non-text value
// or text that does not parse (readers treat it as empty).
inline std::optional<nlohmann::json> jsonMetniOku(const Deger& d) {
  const auto* s = std::get_if<std::string>(&d);
  if (!s || s->empty()) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*s, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// The same, also for text that some writers stored as a JSON string once more.
inline std::optional<nlohmann::json> jsonMetniOkuCift(const Deger& d) {
  auto j = jsonMetniOku(d);
  if (j && j->is_string()) return jsonMetniOku(Deger(j->get<std::string>()));
  return j;
}

// A member of a JSON object, or a fallback when it is missing or of another type.
inline std::string jsonMetin(const nlohmann::json& o, const char* ad) {
  auto it = o.find(ad);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
inline std::optional<std::string> jsonBelkiMetin(const nlohmann::json& o, const char* ad) {
  auto it = o.find(ad);
  if (it == o.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
// An optional text as JSON: null when absent.
inline nlohmann::json jsonBelki(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }
// Integers as they are, reals rounded (kuruş and unit counts).
inline int64_t jsonTam(const nlohmann::json& o, const char* ad) {
  auto it = o.find(ad);
  if (it == o.end()) return 0;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) return static_cast<int64_t>(std::llround(it->get<double>()));
  return 0;
}

}  // namespace tabvela::data
