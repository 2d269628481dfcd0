/*
 * Checks a menu address step by step and hands back the trimmed text unchanged, or nullopt at the
 * first rule it breaks.
 */
#include "app/screens/adisyon/web_baglantisi.h"

#include "app/base/metin.h"

namespace tabvela::screens::adisyon {
namespace {

// Only a is folded, and only A to Z, so b must be in lower case already.
bool harfEsit(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> webAdresi(std::string_view url) {
  const auto u = base::kirp(url);
  // Unsigned, so the bytes of UTF-8 letters compare as above 0x20 and not as negative values.
  for (unsigned char c : u)
    if (c <= 0x20 || c == 0x7f) return std::nullopt;
  const size_t iki = u.find("://");
  if (iki == std::string_view::npos) return std::nullopt;
  const auto sema = u.substr(0, iki);
  if (!harfEsit(sema, "http") && !harfEsit(sema, "https")) return std::nullopt;
  // The authority ends at the first "/", "?" or "#"; without user info and
  // port it must still name a host.
  const auto kalan = u.substr(iki + 3);
  auto yetki = kalan.substr(0, std::min(kalan.find_first_of("/?#"), kalan.size()));
  if (const size_t at = yetki.rfind('@'); at != std::string_view::npos) yetki = yetki.substr(at + 1);
  if (yetki.empty() || yetki.front() == ':' || yetki.front() == '\\') return std::nullopt;
  // Browsers read a backslash as a slash, so the host found above might not be the one opened.
  if (kalan.find('\\') != std::string_view::npos) return std::nullopt;
  return std::string(u);
}

std::string webAcilamadiMesaji(std::string_view url) { return "Bağlantı açılamadı: " + std::string(url); }

}  // namespace tabvela::screens::adisyon
