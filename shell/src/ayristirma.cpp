/*
 * Cuts version and address texts into fields, working on views of the input and copying only the
 * parts that are kept. Both parsers split at their separators first and then hand the pieces to
 * shared strict checks for numbers and identifiers. Any piece that fails raises an error quoting
 * the whole input, so a caller never gets a half-filled result.
 */
#include "shell/src/ayristirma.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace tabvela::kasa {
namespace {

[[noreturn]] void gecersiz(std::string_view ne, std::string_view metin) {
  throw std::invalid_argument(std::string(ne) + " geçersiz: \"" + std::string(metin) + "\"");
}

// A number without sign or leading zero, as semantic versions require.
bool sayi(std::string_view s, uint64_t& n) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
  // from_chars takes no sign for an unsigned type, reports overflow through ec and stops at the
  // first non-digit; "80a" leaves p one short of the end and fails.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc{} && p == s.data() + s.size();
}

// Dot-separated identifiers of [0-9A-Za-z-], none empty.
bool kimlikler(std::string_view s) {
  if (s.empty()) return false;
  size_t parca = 0;
  for (char c : s) {
    if (c == '.') {
      if (parca == 0) return false;
      parca = 0;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') {
      ++parca;
    } else {
      return false;
    }
  }
  return parca > 0;
}

}  // namespace

Surum surumAyristir(std::string_view metin) {
  Surum s{};
  std::string_view m = metin;
  // Build metadata comes off first because it may contain '-': "1.0.0+a-b" has no pre-release
  // part.
  if (const size_t arti = m.find('+'); arti != std::string_view::npos) {
    s.yapi = m.substr(arti + 1);
    if (!kimlikler(s.yapi)) gecersiz("sürüm", metin);
    m = m.substr(0, arti);
  }
  if (const size_t eksi = m.find('-'); eksi != std::string_view::npos) {
    s.onSurum = m.substr(eksi + 1);
    if (!kimlikler(s.onSurum)) gecersiz("sürüm", metin);
    m = m.substr(0, eksi);
  }
  uint64_t* hedef[] = {&s.ana, &s.ara, &s.yama};
  for (int i = 0; i < 3; ++i) {
    const size_t nokta = i < 2 ? m.find('.') : m.size();
    if (nokta == std::string_view::npos || !sayi(m.substr(0, nokta), *hedef[i])) gecersiz("sürüm", metin);
    m = i < 2 ? m.substr(nokta + 1) : std::string_view{};
  }
  return s;
}

Adres adresAyristir(std::string_view metin) {
  Adres a{};
  const size_t ayrac = metin.find("://");
  if (ayrac == std::string_view::npos) gecersiz("adres", metin);
  a.sema = metin.substr(0, ayrac);
  if (a.sema != "http" && a.sema != "https") gecersiz("adres", metin);
  std::string_view kalan = metin.substr(ayrac + 3);
  const size_t bolu = kalan.find('/');
  std::string_view yetki = kalan.substr(0, bolu);
  a.yol = bolu == std::string_view::npos ? "/" : std::string(kalan.substr(bolu));
  a.port = a.sema == "http" ? 80 : 443;
  if (const size_t iki = yetki.rfind(':'); iki != std::string_view::npos) {
    uint64_t p;
    if (!sayi(yetki.substr(iki + 1), p) || p == 0 || p > 65535) gecersiz("adres", metin);
    a.port = static_cast<uint16_t>(p);
    yetki = yetki.substr(0, iki);
  }
  a.konak = yetki;
  if (a.konak.empty() || a.konak.find_first_of("@ ?#") != std::string::npos) gecersiz("adres", metin);
  return a;
}

}  // namespace tabvela::kasa
