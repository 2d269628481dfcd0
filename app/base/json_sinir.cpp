#include "app/base/json_sinir.h"

namespace tabvela::base {

namespace {

std::string boyut(size_t n) { return n >= (1u << 20) ? std::to_string(n >> 20) + " MB" : std::to_string(n >> 10) + " KB"; }

}  // namespace

std::optional<std::string> jsonSinirAsimi(std::string_view m, int enDerin, size_t enUzunMetin) {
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
      if (++metinBoyu > enUzunMetin) return "JSON metni çok uzun (bir metin en çok " + boyut(enUzunMetin) + ").";
      continue;
    }
    if (c == '"') {
      metinde = true;
      metinBoyu = 0;
    } else if (c == '[' || c == '{') {
      if (++derinlik > enDerin) return "JSON çok derin iç içe (en çok " + std::to_string(enDerin) + " düzey).";
    } else if (c == ']' || c == '}') {
      --derinlik;
    }
  }
  return std::nullopt;
}

}  // namespace tabvela::base
