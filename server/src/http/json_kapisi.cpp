/*
 * Holds outside JSON text to the limits first and parses it only then, without exceptions.
 */
#include "server/src/http/json_kapisi.h"

#include "app/base/json_sinir.h"

namespace tabvela::sunucu::http {

std::optional<std::string> jsonSinirAsimi(std::string_view m) {
  return base::jsonSinirAsimi(m, JSON_EN_DERIN, JSON_EN_UZUN_METIN);
}

std::optional<nlohmann::json> jsonOku(std::string_view metin, std::string* hata) {
  if (auto a = jsonSinirAsimi(metin)) {
    if (hata) *hata = std::move(*a);
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(metin, nullptr, false);
  // Only a syntax error is discarded; the text "null" is valid and comes back as a null value.
  if (j.is_discarded()) {
    if (hata) *hata = "Geçerli JSON değil.";
    return std::nullopt;
  }
  return j;
}

}  // namespace tabvela::sunucu::http
