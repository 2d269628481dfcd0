// Turkish text: case mapping, collation order (natural numbers, case and
// accents ignored), file-name slugs. Strings are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::base {

// An ASCII digit: the only digits amounts, quantities and codes are written in.
constexpr bool rakam(char c) { return c >= '0' && c <= '9'; }

// The text without leading and trailing blanks (space, tab, CR, LF).
std::string_view kirp(std::string_view s);

std::string trBuyuk(std::string_view s);  // "i" → "İ", "ı" → "I"
std::string trKucuk(std::string_view s);  // "I" → "ı", "İ" → "i"
// A code's key for matching (discount codes): trimmed, lower case, with I,
// İ, ı and i all alike, since a scanner types "ind" for a printed "IND"
// while Turkish case rules lower I to ı. The backend keys codes the same way.
std::string kodAnahtari(std::string_view s);
// First character in Turkish upper case, the rest unchanged; "" for "".
std::string basHarfBuyuk(std::string_view s);

// Three-way comparison under Turkish collation with base sensitivity (case and
// accents of non-Turkish letters ignored; ç, ğ, ı, ö, ş, ü are letters of
// their own) and digit runs compared as numbers ("Masa 2" < "Masa 10").
int trKarsilastir(std::string_view a, std::string_view b);
// The same order made total: texts equal under it ("Çay", "çay") by their
// bytes, so every sort of stored rows (the local database's collation TR
// and its online twins alike) puts ties in one order.
int trSiraKarsilastir(std::string_view a, std::string_view b);
// Trimmed texts equal under that collation.
bool trAdEsit(std::string_view a, std::string_view b);

// Orders records by their `ad` (missing as "").
template <class T>
bool dogalAdKarsilastir(const T& a, const T& b) {
  return trKarsilastir(a.ad, b.ad) < 0;
}
// Orders tables by `sira` ascending (missing as 0), then by name.
template <class T>
bool masaSiraKarsilastir(const T& a, const T& b) {
  if (a.sira != b.sira) return a.sira < b.sira;
  return trKarsilastir(a.ad, b.ad) < 0;
}

// File-name slug: Turkish lower case, ç ğ ı ö ş ü folded to c g i o s u,
// every run of other characters than a–z and 0–9 as one "-", no "-" at the
// ends ("Şubat Satış Raporu" → "subat-satis-raporu").
std::string dosyaAdi(std::string_view s);

}  // namespace tabvela::base
