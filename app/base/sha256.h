// SHA-256 (FIPS 180-4) for the page, which has no crypto library of ours:
// feed bytes with `ekle`, read the 32-byte digest with `bitir`. A copy keeps
// the state, so a common prefix is hashed once and continued many times.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabvela::base {

using Ozet = std::array<std::uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void ekle(std::string_view veri);
  Ozet bitir() const;  // the digest of everything added; the object stays usable

 private:
  void blok(const std::uint8_t* p);
  std::array<std::uint32_t, 8> h_;
  std::array<std::uint8_t, 64> tampon_{};
  std::size_t dolu_ = 0;
  std::uint64_t uzunluk_ = 0;  // bytes added
};

Ozet sha256(std::string_view veri);
std::string onaltilik(const Ozet& o);  // lower-case hex

}  // namespace tabvela::base
