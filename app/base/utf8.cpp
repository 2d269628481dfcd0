/*
 * Converts between UTF-8 bytes and code points, one per call. The decoder moves i forward on every
 * path, so a loop over damaged text still ends. A bad lead byte or a broken or cut-off sequence
 * uses up one byte, so decoding resumes at the next.
 */
#include "app/base/utf8.h"

namespace tabvela::base {

// The caller must keep i below s.size(), since the first byte is read unchecked.
char32_t utf8Oku(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n;
  char32_t kp;
  if (c < 0x80) { ++i; return c; }
  if ((c & 0xE0) == 0xC0) { n = 1; kp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 2; kp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 3; kp = c & 0x07; }
  else { ++i; return 0xFFFD; }
  if (i + n >= s.size()) { ++i; return 0xFFFD; }
  for (size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) { ++i; return 0xFFFD; }
    kp = (kp << 6) | (b(i + k) & 0x3F);
  }
  // Smallest value allowed for each count of continuation bytes: C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  static constexpr char32_t EN_AZ[] = {0, 0x80, 0x800, 0x10000};
  i += n + 1;
  if (kp < EN_AZ[n] || kp > 0x10FFFF || (kp >= 0xD800 && kp <= 0xDFFF)) return 0xFFFD;
  return kp;
}

void utf8Yaz(std::string& h, char32_t kp) {
  if (kp < 0x80) {
    h += static_cast<char>(kp);
  } else if (kp < 0x800) {
    h += static_cast<char>(0xC0 | (kp >> 6));
    h += static_cast<char>(0x80 | (kp & 0x3F));
  } else if (kp < 0x10000) {
    h += static_cast<char>(0xE0 | (kp >> 12));
    h += static_cast<char>(0x80 | ((kp >> 6) & 0x3F));
    h += static_cast<char>(0x80 | (kp & 0x3F));
  } else {
    h += static_cast<char>(0xF0 | (kp >> 18));
    h += static_cast<char>(0x80 | ((kp >> 12) & 0x3F));
    h += static_cast<char>(0x80 | ((kp >> 6) & 0x3F));
    h += static_cast<char>(0x80 | (kp & 0x3F));
  }
}

}  // namespace tabvela::base
