#include "app/base/is_kaniti.h"

namespace tabvela::base {

int onculSifirBit(const Ozet& o) {
  int n = 0;
  for (auto b : o) {
    if (b == 0) {
      n += 8;
      continue;
    }
    for (int i = 7; i >= 0 && !(b >> i & 1); --i) ++n;
    break;
  }
  return n;
}

std::string isKanitiJetonu(std::string_view challenge, std::uint64_t nonce) {
  return std::string(challenge) + "." + std::to_string(nonce);
}

bool isKanitiTutar(std::string_view jeton, int zorluk) { return onculSifirBit(sha256(jeton)) >= zorluk; }

std::optional<std::uint64_t> isKanitiAra(std::string_view challenge, int zorluk, std::uint64_t bas,
                                         std::uint64_t adet) {
  Sha256 onek;  // the challenge is hashed once, each nonce continues from it
  onek.ekle(challenge);
  onek.ekle(".");
  for (std::uint64_t n = bas; n - bas < adet; ++n) {
    Sha256 s = onek;
    s.ekle(std::to_string(n));
    if (onculSifirBit(s.bitir()) >= zorluk) return n;
  }
  return std::nullopt;
}

}  // namespace tabvela::base
