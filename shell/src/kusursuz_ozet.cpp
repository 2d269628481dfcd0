/*
 * Searches for a seed and per-bucket displacements that put n keys on n slots without a collision.
 * kusursuzTabloKur tries seeds in turn, and yerlestir resets the table for each, so a failed
 * attempt leaves nothing behind. The slot formula here must match kusursuzYuva in the header, or
 * lookups would land elsewhere.
 */
#include "shell/src/kusursuz_ozet.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace tabvela::kasa {
namespace {

// Places every bucket, largest first, for one seed; false if some bucket
// finds no displacement with all its keys on free, distinct slots.
bool yerlestir(const std::vector<std::string>& anahtarlar, uint64_t tohum, KusursuzTablo& t) {
  const size_t n = anahtarlar.size();
  const size_t r = kovaSayisi(n);
  std::vector<std::vector<size_t>> kovalar(r);
  std::vector<OzetParcalari> parca(n);
  for (size_t i = 0; i < n; ++i) {
    parca[i] = ozetParcalari(anahtarlar[i], tohum, r, n);
    kovalar[parca[i].kova].push_back(i);
  }
  std::vector<size_t> kovaSirasi(r);
  std::iota(kovaSirasi.begin(), kovaSirasi.end(), 0);
  // Large buckets are the hardest to fit, so they go first, while more slots are free; the stable
  // order keeps the result repeatable.
  std::stable_sort(kovaSirasi.begin(), kovaSirasi.end(),
                   [&](size_t a, size_t b) { return kovalar[a].size() > kovalar[b].size(); });

  t.tohum = tohum;
  t.kaydirmalar.assign(r, 0);
  // n is no valid key index, so it marks a free slot.
  t.sira.assign(n, n);
  std::vector<size_t> yuvalar;
  for (size_t k : kovaSirasi) {
    const auto& kova = kovalar[k];
    // Sizes only fall along this order, so the remaining buckets are empty too.
    if (kova.empty()) break;
    bool oldu = false;
    for (uint64_t d = 0; d < static_cast<uint64_t>(n) * n && !oldu; ++d) {
      yuvalar.clear();
      oldu = true;
      for (size_t i : kova) {
        // With n = 5, d = 7 splits into 1 and 2; f1 = 4 and f2 = 3 then give (4 + 3 + 2) % 5 =
        // slot 4.
        const size_t y = (parca[i].f1 + (d / n) * parca[i].f2 + d % n) % n;
        if (t.sira[y] != n || std::find(yuvalar.begin(), yuvalar.end(), y) != yuvalar.end()) {
          oldu = false;
          break;
        }
        yuvalar.push_back(y);
      }
      if (oldu) {
        t.kaydirmalar[k] = static_cast<uint32_t>(d);
        for (size_t j = 0; j < kova.size(); ++j) t.sira[yuvalar[j]] = kova[j];
      }
    }
    if (!oldu) return false;
  }
  return true;
}

}  // namespace

std::optional<KusursuzTablo> kusursuzTabloKur(const std::vector<std::string>& anahtarlar) {
  // Equal keys share a slot under every seed, so the seed loop below would never finish.
  if (std::unordered_set<std::string>(anahtarlar.begin(), anahtarlar.end()).size() != anahtarlar.size())
    return std::nullopt;
  KusursuzTablo t;
  if (anahtarlar.empty()) return t;
  for (uint64_t tohum = 1;; ++tohum)
    if (yerlestir(anahtarlar, tohum, t)) return t;
}

}  // namespace tabvela::kasa
