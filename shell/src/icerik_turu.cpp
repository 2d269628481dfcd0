/*
 * Picks a content type in ordered passes that stop at the first hit: a table keyed by extension,
 * then a signature check on the bytes, then a second extension table, then "text/html". The
 * extension is cut from the path once and serves both table passes. The helpers signal a miss with
 * an empty view, and each hit is a string literal, so the result outlives both arguments.
 */
#include "shell/src/icerik_turu.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

namespace tabvela::kasa {
namespace {

struct Eslesme {
  std::string_view anahtar, tur;
};

// An extension listed here wins over the bytes: a page served for a missing "x.js" still gets
// "text/javascript".
constexpr Eslesme UZANTIYLA[] = {
    {"css", "text/css"},          {"less", "text/css"},
    {"sass", "text/css"},         {"styl", "text/css"},
    {"csv", "text/csv"},          {"html", "text/html"},
    {"js", "text/javascript"},    {"mjs", "text/javascript"},
    {"json", "application/json"}, {"jsonld", "application/ld+json"},
    {"svg", "image/svg+xml"},     {"txt", "text/plain"},
};

// Magic numbers at offset 0.
constexpr Eslesme IMZAYLA[] = {
    {std::string_view("\0asm", 4), "application/wasm"},
    {"\x89PNG\r\n\x1a\n", "image/png"},
    {std::string_view("\0\0\1\0", 4), "image/vnd.microsoft.icon"},
    {"wOFF", "application/font-woff"},
    {"wOF2", "application/font-woff"},
    {std::string_view("\0\1\0\0\0", 5), "application/font-sfnt"},
    {"\xFF\xD8\xFF", "image/jpeg"},
    {"GIF8", "image/gif"},
};

// Reached only when the signatures miss, so HTML bytes requested as "x.bin" stay "text/html".
constexpr Eslesme SONUNDA[] = {
    {"", "application/octet-stream"},    {"bin", "application/octet-stream"},
    {"ico", "image/vnd.microsoft.icon"}, {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
};

// Looks for the dot in the last segment only: "/v1.2/app" has no extension, "/a/b.js.MAP" gives
// "map".
std::string uzanti(std::string_view yol) {
  const size_t bolu = yol.rfind('/');
  const std::string_view ad = bolu == std::string_view::npos ? yol : yol.substr(bolu + 1);
  const size_t nokta = ad.rfind('.');
  std::string u(nokta == std::string_view::npos ? std::string_view{} : ad.substr(nokta + 1));
  std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return std::tolower(c); });
  return u;
}

bool htmlBelgesi(std::string_view s) {
  if (s.starts_with("\xEF\xBB\xBF")) s.remove_prefix(3);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  // 14 is the length of "<!doctype html", the longest prefix tested.
  std::string bas(s.substr(0, 14));
  std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char c) { return std::tolower(c); });
  return bas.starts_with("<!doctype html") || bas.starts_with("<html") || bas.starts_with("<head") ||
         bas.starts_with("<body");
}

std::string_view imzayla(std::string_view s) {
  for (const auto& e : IMZAYLA)
    if (s.starts_with(e.anahtar)) return e.tur;
  // Bytes 4 to 7 hold the RIFF chunk size, which varies, so they are skipped; the length test
  // keeps substr(8) from throwing.
  if (s.size() >= 12 && s.substr(0, 4) == "RIFF" && s.substr(8, 4) == "WEBP") return "image/webp";
  if (htmlBelgesi(s)) return "text/html";
  return {};
}

std::string_view ara(std::span<const Eslesme> tablo, std::string_view anahtar) {
  for (const auto& e : tablo)
    if (e.anahtar == anahtar) return e.tur;
  return {};
}

}  // namespace

std::string_view icerikTuru(std::string_view yol, std::string_view icerik) {
  const std::string u = uzanti(yol);
  if (auto t = ara(UZANTIYLA, u); !t.empty()) return t;
  if (auto t = imzayla(icerik); !t.empty()) return t;
  if (auto t = ara(SONUNDA, u); !t.empty()) return t;
  return "text/html";
}

}  // namespace tabvela::kasa
