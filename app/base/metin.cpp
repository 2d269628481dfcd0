/*
 * Decodes UTF-8 one code point at a time and maps or weighs it under Turkish rules. The case
 * functions pass a mapper through donustur; comparisons turn each text into a list of Oge with
 * ogeler and walk the two lists in step with karsilastirOge. The total order and the name equality
 * both build on trKarsilastir, so a change to the weights reaches all three. Nothing here keeps
 * state between calls.
 */
#include "app/base/metin.h"

#include <vector>

#include "app/base/utf8.h"

namespace tabvela::base {
namespace {

// Case pairs beyond ASCII that the app meets in names: Latin-1 letters and
// the Turkish letters of Latin Extended-A.
char32_t kucukHarf(char32_t c) {
  if (c == U'I') return U'ı';
  if (c == U'İ') return U'i';
  if (c >= U'A' && c <= U'Z') return c + 32;
  // 0xD7, the multiplication sign, sits among the capitals but has no lower case.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c == U'Ğ' || c == U'Ş') return c + 1;
  return c;
}

char32_t buyukHarf(char32_t c) {
  if (c == U'i') return U'İ';
  if (c == U'ı') return U'I';
  if (c >= U'a' && c <= U'z') return c - 32;
  // 0xF7 is the division sign. ß (0xDF) and ÿ (0xFF) fall outside the range and stay unchanged,
  // having no capital 32 places below.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == U'ğ' || c == U'ş') return c - 1;
  return c;
}

template <class F>
std::string donustur(std::string_view s, F f) {
  std::string o;
  // The loop header has no step because utf8Oku moves i past the character it reads.
  for (size_t i = 0; i < s.size();) utf8Yaz(o, f(utf8Oku(s, i)));
  return o;
}

// Primary weights: blanks < punctuation and symbols < digits < letters in
// Turkish alphabet order < everything else.
constexpr std::u32string_view ALFABE = U"abcçdefgğhıijklmnoöpqrsştuüvwxyz";

// Knows lower-case letters only, so kucukHarf has to run first. ç, ö and ü are absent because
// ALFABE ranks them as separate letters.
char32_t aksansiz(char32_t c) {
  switch (c) {
    case U'à': case U'á': case U'â': case U'ã': case U'ä': case U'å': return U'a';
    case U'è': case U'é': case U'ê': case U'ë': return U'e';
    case U'ì': case U'í': case U'î': case U'ï': return U'i';
    case U'ò': case U'ó': case U'ô': case U'õ': case U'ø': return U'o';
    case U'ù': case U'ú': case U'û': return U'u';
    case U'ñ': return U'n';
    case U'ý': case U'ÿ': return U'y';
    default: return c;
  }
}

struct Oge {
  int sinif;            // 0 blank, 1 punctuation, 2 number, 3 letter, 4 other
  uint32_t agirlik = 0;
  std::string sayi;     // digit run without leading zeros
};

std::vector<Oge> ogeler(std::string_view s) {
  std::vector<Oge> o;
  for (size_t i = 0; i < s.size();) {
    char32_t c = utf8Oku(s, i);
    if (c >= U'0' && c <= U'9') {
      std::string rakamlar(1, static_cast<char>(c));
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') rakamlar += s[i++];
      // "02" becomes "2", and "000" becomes the empty string, which ranks below every other
      // number.
      const size_t ilk = rakamlar.find_first_not_of('0');
      o.push_back({2, 0, ilk == std::string::npos ? "" : rakamlar.substr(ilk)});
      continue;
    }
    c = aksansiz(kucukHarf(c));
    if (const size_t k = ALFABE.find(c); k != std::u32string_view::npos) {
      o.push_back({3, static_cast<uint32_t>(k), {}});
    } else if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0) {
      o.push_back({0, 0, {}});
    } else if (c < 0x80 || (c >= 0xA1 && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F)) {
      o.push_back({1, static_cast<uint32_t>(c), {}});
    } else {
      o.push_back({4, static_cast<uint32_t>(c), {}});
    }
  }
  return o;
}

int karsilastirOge(const Oge& a, const Oge& b) {
  if (a.sinif != b.sinif) return a.sinif < b.sinif ? -1 : 1;
  if (a.sinif == 2) {
    // Without leading zeros the longer run is the larger number, so 9 < 10 and long runs compare
    // without overflow.
    if (a.sayi.size() != b.sayi.size()) return a.sayi.size() < b.sayi.size() ? -1 : 1;
    const int k = a.sayi.compare(b.sayi);
    return k < 0 ? -1 : k > 0 ? 1 : 0;
  }
  if (a.agirlik != b.agirlik) return a.agirlik < b.agirlik ? -1 : 1;
  return 0;
}


}  // namespace

// The result points into the caller's text and must not outlive it.
std::string_view kirp(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string trBuyuk(std::string_view s) { return donustur(s, buyukHarf); }
std::string trKucuk(std::string_view s) { return donustur(s, kucukHarf); }

std::string kodAnahtari(std::string_view s) {
  std::string k = trKucuk(kirp(s));
  std::string o;
  o.reserve(k.size());
  for (size_t i = 0; i < k.size(); ++i) {
    if (k.compare(i, 2, "\xC4\xB1") == 0) {  // ı
      o += 'i';
      ++i;
    } else {
      o += k[i];
    }
  }
  return o;
}

std::string basHarfBuyuk(std::string_view s) {
  if (s.empty()) return "";
  size_t i = 0;
  std::string o;
  utf8Yaz(o, buyukHarf(utf8Oku(s, i)));
  return o + std::string(s.substr(i));
}

int trKarsilastir(std::string_view a, std::string_view b) {
  const auto x = ogeler(a), y = ogeler(b);
  for (size_t i = 0; i < x.size() && i < y.size(); ++i)
    if (const int k = karsilastirOge(x[i], y[i])) return k;
  // When the common part ties, the shorter text comes first: "Masa" before "Masa 1".
  return x.size() == y.size() ? 0 : x.size() < y.size() ? -1 : 1;
}

int trSiraKarsilastir(std::string_view a, std::string_view b) {
  if (const int k = trKarsilastir(a, b)) return k;
  const int k = a.compare(b);
  return k < 0 ? -1 : k > 0 ? 1 : 0;
}

bool trAdEsit(std::string_view a, std::string_view b) { return trKarsilastir(kirp(a), kirp(b)) == 0; }

std::string dosyaAdi(std::string_view s) {
  std::string o;
  bool tire = false;
  for (size_t i = 0; i < s.size();) {
    char32_t c = kucukHarf(utf8Oku(s, i));
    switch (c) {
      case U'ç': c = U'c'; break;
      case U'ğ': c = U'g'; break;
      case U'ı': c = U'i'; break;
      case U'ö': c = U'o'; break;
      case U'ş': c = U's'; break;
      case U'ü': c = U'u'; break;
      default: break;
    }
    if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
      // The dash is held back until another kept character arrives, so a run gives one dash and
      // neither end gets any. An é is not folded and acts as a separator: "Kafé" gives "kaf".
      if (tire && !o.empty()) o += '-';
      tire = false;
      o += static_cast<char>(c);
    } else {
      tire = true;
    }
  }
  return o;
}

}  // namespace tabvela::base
