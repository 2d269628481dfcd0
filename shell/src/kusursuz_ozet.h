// A minimal perfect hash over a fixed key set: keys hash into displacement
// buckets; each bucket's displacement sends its keys to distinct slots. The
// lookup is constexpr so generated tables can be searched at compile time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabvela::kasa {

// Seeded 64-bit string hash shared by the table generator and the lookup.
constexpr uint64_t kusursuzOzet(std::string_view s, uint64_t tohum) {
  uint64_t h = 0xcbf29ce484222325ull ^ (tohum * 0x9e3779b97f4a7c15ull);
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Where a key would sit: its bucket and its two slot hashes f1, f2 (< slot count).
struct OzetParcalari {
  size_t kova, f1, f2;
};
constexpr OzetParcalari ozetParcalari(std::string_view anahtar, uint64_t tohum, size_t kovaSayisi, size_t yuvaSayisi) {
  const uint64_t a = kusursuzOzet(anahtar, tohum);
  const uint64_t b = kusursuzOzet(anahtar, ~tohum);
  return {static_cast<size_t>(a % kovaSayisi), static_cast<size_t>((a >> 32) % yuvaSayisi),
          static_cast<size_t>(b % yuvaSayisi)};
}

// A bucket's displacement d encodes the pair (d / n, d % n); keys of the
// bucket go to slot (f1 + (d / n) * f2 + d % n) mod n.
constexpr size_t kusursuzYuva(std::string_view anahtar, uint64_t tohum, std::span<const uint32_t> kaydirmalar,
                              size_t yuvaSayisi) {
  const OzetParcalari p = ozetParcalari(anahtar, tohum, kaydirmalar.size(), yuvaSayisi);
  const uint32_t d = kaydirmalar[p.kova];
  return (p.f1 + (d / yuvaSayisi) * p.f2 + d % yuvaSayisi) % yuvaSayisi;
}

struct KusursuzTablo {
  uint64_t tohum = 0;
  std::vector<uint32_t> kaydirmalar;  // one per bucket
  std::vector<size_t> sira;           // sira[slot] = index of the key placed there
};

// Buckets per key count: three keys a bucket on average.
constexpr size_t kovaSayisi(size_t anahtarSayisi) { return anahtarSayisi == 0 ? 0 : (anahtarSayisi + 2) / 3; }

// Builds the table for distinct keys, trying seeds from 1 on; nullopt when
// keys repeat (no perfect hash exists then).
std::optional<KusursuzTablo> kusursuzTabloKur(const std::vector<std::string>& anahtarlar);

}  // namespace tabvela::kasa
