/*
 * Turns percent-encoded paths and raw bytes into well-formed UTF-8. yuzdeCoz decodes the whole
 * path to bytes before repairing it, because one character may span several escapes: "%C3%A7" is
 * two bytes but one "ç". utf8Onar walks the bytes with dizi, copying valid sequences and writing
 * one replacement character per invalid subpart.
 */
#include "shell/src/utf8.h"

namespace tabvela::kasa {
namespace {

constexpr std::string_view YERINE = "\xEF\xBF\xBD";

// Length of the well-formed sequence at s[i], or 0 with `gecersiz` set to the
// maximal invalid subpart's length.
size_t dizi(std::string_view s, size_t i, size_t& gecersiz) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  gecersiz = 1;
  if (c < 0x80) return 1;
  size_t uzunluk;
  // Limits for the second byte only; later bytes use the full 80 to BF. The raised lower limits
  // after E0 and F0 shut out overlong forms, the lowered upper one after F4 values above U+10FFFF.
  unsigned char alt = 0x80, ust = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    uzunluk = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    uzunluk = 3;
    if (c == 0xE0) alt = 0xA0;
    if (c == 0xED) ust = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    uzunluk = 4;
    if (c == 0xF0) alt = 0x90;
    if (c == 0xF4) ust = 0x8F;
  } else {
    return 0;
  }
  for (size_t k = 1; k < uzunluk; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char d = b(i + k);
    if (d < (k == 1 ? alt : 0x80) || d > (k == 1 ? ust : 0xBF)) return 0;
    // The bytes so far form a valid prefix: for E2 82 followed by "x" this stays at 2, so one mark
    // replaces both and "x" survives.
    gecersiz = k + 1;
  }
  return uzunluk;
}

int onaltilik(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string utf8Onar(std::string_view s) {
  std::string o;
  o.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t gecersiz;
    if (const size_t n = dizi(s, i, gecersiz)) {
      o.append(s.substr(i, n));
      i += n;
    } else {
      o.append(YERINE);
      // At least 1, so the loop always advances.
      i += gecersiz;
    }
  }
  return o;
}

std::string yuzdeCoz(std::string_view yol) {
  std::string bayt;
  bayt.reserve(yol.size());
  for (size_t i = 0; i < yol.size(); ++i) {
    int h, l;
    if (yol[i] == '%' && i + 2 < yol.size() && (h = onaltilik(yol[i + 1])) >= 0 && (l = onaltilik(yol[i + 2])) >= 0) {
      bayt += static_cast<char>(h * 16 + l);
      // Together with the loop's own step this passes the escape, so a decoded "%" is not read
      // again.
      i += 2;
    } else {
      bayt += yol[i];
    }
  }
  return utf8Onar(bayt);
}

}  // namespace tabvela::kasa
