/*
 * Turns stored text into a JSON object, unwrapping one level of string encoding; malformed or
 * non-object text gives nullopt.
 */
#include "server/src/okc/durum.h"

#include <nlohmann/json.hpp>

namespace tabvela::sunucu::okc {

using json = nlohmann::json;

std::optional<json> jsonCoz(const std::string& metin) {
  json j = json::parse(metin, nullptr, false);
  if (j.is_string()) j = json::parse(j.get<std::string>(), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}

}  // namespace tabvela::sunucu::okc
