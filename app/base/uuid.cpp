#include "app/base/uuid.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "app/base/sha256.h"

namespace tabvela::base {

namespace {
std::string bicimle(uint8_t* b, uint8_t surum) {
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | surum);
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  char s[37];
  std::snprintf(s, sizeof s, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2],
                b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return s;
}
}  // namespace

std::string uuid() {
  uint8_t b[16];
  // getentropy is the OS's (natively) or crypto.getRandomValues (wasm).
  if (getentropy(b, sizeof b) != 0) throw std::runtime_error("rastgele sayı kaynağı yok");
  return bicimle(b, 0x40);
}

std::string uuidTuret(std::string_view kok, std::string_view anahtar) {
  // The length first, so ("ab", "c") and ("a", "bc") differ.
  Sha256 h;
  h.ekle(std::to_string(kok.size()));
  h.ekle(":");
  h.ekle(kok);
  h.ekle(anahtar);
  Ozet o = h.bitir();
  return bicimle(o.data(), 0x80);  // version 8: made by our own rule
}

}  // namespace tabvela::base
