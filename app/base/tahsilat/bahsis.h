// Tips and cash at the counter: the suggestion chips, the total with the
// tip, the change and the quick tendered amounts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tabvela::tahsilat {

// How tips are suggested (a POS configuration value).
struct BahsisOneri {
  std::string tip = "yuzde";  // 'yuzde', 'tutar' or 'esik'
  std::array<int64_t, 3> yuzdeler{5, 10, 15};
  std::array<int64_t, 3> tutarlar{1000, 2000, 5000};  // kuruş
  int64_t esik = 20000;                               // kuruş
  bool operator==(const BahsisOneri&) const = default;
};

struct BahsisSecenegi {
  std::string etiket;  // "%10", or empty for a fixed amount
  int64_t tutar = 0;
  bool operator==(const BahsisSecenegi&) const = default;
};
// Percentages for 'yuzde', and for 'esik' when the amount is above the
// threshold; else the fixed amounts. Nothing for an amount ≤ 0; entries of 0
// or less and repeated amounts are dropped (the first stays).
std::vector<BahsisSecenegi> bahsisSecenekleri(const BahsisOneri& oneri, int64_t tutar);

// amount + max(0, tip)
int64_t tezgahToplami(int64_t tutar, int64_t bahsis);
// The change: max(0, tendered − amount with tip) for a cash-like method, else 0.
int64_t tezgahParaUstu(int64_t alinan, int64_t tutar, int64_t bahsis, bool nakitBenzeri);

// The tendered amounts offered for an amount A: A itself, then for each step
// of 5, 10, 20, 50, 100 and 200 liras the next multiple of the step strictly
// above A, each amount once, at most seven. Nothing for A ≤ 0.
std::vector<int64_t> hizliTutarlar(int64_t tutar);

}  // namespace tabvela::tahsilat
