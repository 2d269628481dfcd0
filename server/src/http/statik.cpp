/*
 * Maps a request target to a file under a root folder, and supplies the file's bytes, its content
 * type and whether its name carries a hash-like suffix. statikDosya cuts the query, decodes once,
 * trims slashes and checks the segments before it asks the file system. That order matters:
 * guvenli must see decoded text, or "%2e%2e" would pass as an ordinary name. Apart from this,
 * panelSunucusuMu compares a host with the panel's name.
 */
#include "server/src/http/statik.h"

#include <cctype>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tabvela::sunucu::http {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> yolYuzdeCoz(std::string_view s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    // A "+" stays a plus here, unlike in a query.
    if (s[i] != '%') { o += s[i]; continue; }
    if (i + 2 >= s.size()) return std::nullopt;
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int a = hex(s[i + 1]), b = hex(s[i + 2]);
    if (a < 0 || b < 0) return std::nullopt;
    const char c = static_cast<char>(a * 16 + b);
    // An encoded separator or NUL can only be an attempt to escape the root.
    if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    o += c;
    i += 2;
  }
  return o;
}

// Whole segments are compared, so "a..b" passes and "a/../b" does not. Empty segments pass too.
bool guvenli(const std::string& yol) {
  if (yol.find('\\') != std::string::npos) return false;
  size_t i = 0;
  while (i <= yol.size()) {
    size_t j = yol.find('/', i);
    if (j == std::string::npos) j = yol.size();
    const std::string_view parca(yol.data() + i, j - i);
    if (parca == ".." || parca == ".") return false;
    i = j + 1;
  }
  return true;
}

bool dosyaVar(const fs::path& p) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::optional<std::string> statikDosya(const std::string& kok, std::string_view hedef) {
  hedef = hedef.substr(0, hedef.find_first_of("?#"));
  auto cozulmus = yolYuzdeCoz(hedef);
  if (!cozulmus) return std::nullopt;
  // Every leading slash must go, because joining an absolute path to k would discard k.
  std::string yol = *cozulmus;
  while (!yol.empty() && yol.front() == '/') yol.erase(0, 1);
  if (!yol.empty() && yol.back() == '/') yol.pop_back();
  if (!guvenli(yol)) return std::nullopt;

  const fs::path k(kok);
  if (!yol.empty()) {
    // "menu" tries menu, then menu.html, then menu/index.html. A folder is not a regular file, so
    // it falls through to its index page.
    for (const std::string& aday : {yol, yol + ".html", yol + "/index.html"})
      if (dosyaVar(k / aday)) return (k / aday).string();
  }
  // Serves the root and also any path without a file, so a result does not prove that the
  // requested name exists.
  if (dosyaVar(k / "index.html")) return (k / "index.html").string();
  return std::nullopt;
}

bool panelSunucusuMu(std::string_view host, std::string_view panelAdi) {
  if (panelAdi.empty()) return false;
  // Cuts the port, so "panel.test:8080" is compared as "panel.test". A bracketed IPv6 host has
  // colons of its own and is left whole, port included.
  if (host.empty() || host.front() != '[') host = host.substr(0, host.rfind(':'));
  if (host.size() != panelAdi.size()) return false;
  for (std::size_t i = 0; i < host.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(host[i])) != std::tolower(static_cast<unsigned char>(panelAdi[i])))
      return false;
  return true;
}

bool ozetliAdMi(std::string_view yol) {
  // "<name>-<12 hex digits>.<js|css|wasm>", as web/paketle.cmake names them.
  constexpr std::size_t OZET = 12;
  // Without a slash, npos + 1 wraps to 0 and the whole text is the name.
  const std::string_view ad = yol.substr(yol.find_last_of('/') + 1);
  const auto nokta = ad.rfind('.');
  // In "app-0123456789ab.js" the dot is at 16, the digits fill 4 to 15 and the dash is at 3. A dot
  // before 14 would leave no room for a name ahead of the dash.
  if (nokta == std::string_view::npos || nokta < OZET + 2 || ad[nokta - OZET - 1] != '-') return false;
  const std::string_view uzanti = ad.substr(nokta + 1);
  if (uzanti != "js" && uzanti != "css" && uzanti != "wasm") return false;
  for (char c : ad.substr(nokta - OZET, OZET))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::optional<std::string> dosyaOku(const std::string& yol) {
  // Binary mode keeps the bytes as stored; an empty file gives an empty string, not nullopt.
  std::ifstream f(yol, std::ios::binary);
  if (!f) return std::nullopt;
  std::string icerik(std::istreambuf_iterator<char>(f), {});
  if (f.bad()) return std::nullopt;
  return icerik;
}

std::string_view icerikTuru(std::string_view yol) {
  struct Tur { std::string_view uzanti, tur; };
  static constexpr Tur TURLER[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"}, {".json", "application/json"},
      {".webmanifest", "application/manifest+json"}, {".svg", "image/svg+xml"},
      {".png", "image/png"}, {".ico", "image/x-icon"}, {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // The dot is part of each ending, so ".js" does not match "x.mjs". Case counts: "X.JS" gets the
  // fallback type.
  for (const auto& t : TURLER)
    if (yol.size() >= t.uzanti.size() && yol.substr(yol.size() - t.uzanti.size()) == t.uzanti) return t.tur;
  return "application/octet-stream";
}

}  // namespace tabvela::sunucu::http
