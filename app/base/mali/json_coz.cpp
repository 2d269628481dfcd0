/*
 * Parses stored JSON text that may be encoded once or twice, running the limit scan ahead of the
 * parser on each layer.
 */
#include "app/base/mali/json_coz.h"

#include "app/base/json_sinir.h"

namespace tabvela::mali {

using json = nlohmann::json;

namespace {

std::optional<json> tekKat(std::string_view metin, std::string* asim) {
  // An exceeded limit fills asim; a syntax error gives nullopt and leaves it as it was.
  if (auto a = base::jsonSinirAsimi(metin, MALI_JSON_EN_DERIN, MALI_JSON_EN_UZUN_METIN)) {
    if (asim) *asim = std::move(*a);
    return std::nullopt;
  }
  json j = json::parse(metin, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace

std::optional<json> maliJsonOku(std::string_view metin, std::string* asim) {
  auto j = tekKat(metin, asim);
  // A string is opened once: text encoded three times comes back as a string, which jsonCoz
  // refuses.
  if (!j || !j->is_string()) return j;
  const std::string ic = j->get<std::string>();
  return tekKat(ic, asim);
}

std::optional<json> jsonCoz(std::string_view metin) {
  auto j = maliJsonOku(metin);
  if (!j || !j->is_object()) return std::nullopt;
  return j;
}

}  // namespace tabvela::mali
