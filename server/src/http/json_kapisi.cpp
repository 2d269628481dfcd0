#include "server/src/http/json_kapisi.h"

namespace tabvela::sunucu::http {

std::optional<std::string> jsonSinirAsimi(std::string_view m) {
  int derinlik = 0;
  bool metinde = false, kacis = false;
  size_t metinBoyu = 0;
  for (const char c : m) {
    if (metinde) {
      if (kacis) {
        kacis = false;
      } else if (c == '\\') {
        kacis = true;
      } else if (c == '"') {
        metinde = false;
        continue;
      }
      if (++metinBoyu > JSON_EN_UZUN_METIN)
        return "JSON metni çok uzun (bir metin en çok " + std::to_string(JSON_EN_UZUN_METIN >> 20) + " MB).";
      continue;
    }
    if (c == '"') {
      metinde = true;
      metinBoyu = 0;
    } else if (c == '[' || c == '{') {
      if (++derinlik > JSON_EN_DERIN)
        return "JSON çok derin iç içe (en çok " + std::to_string(JSON_EN_DERIN) + " düzey).";
    } else if (c == ']' || c == '}') {
      --derinlik;
    }
  }
  return std::nullopt;
}

std::optional<nlohmann::json> jsonOku(std::string_view metin, std::string* hata) {
  if (auto a = jsonSinirAsimi(metin)) {
    if (hata) *hata = std::move(*a);
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(metin, nullptr, false);
  if (j.is_discarded()) {
    if (hata) *hata = "Geçerli JSON değil.";
    return std::nullopt;
  }
  return j;
}

}  // namespace tabvela::sunucu::http
