// The bill's totals, in integer kuruş, over its live lines: gross,
// complimentary, the bill discount, net, the VAT the net contains by rate
// (shares that add up to the net exactly), paid and remaining.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"

namespace tabvela::screens::adisyon {

struct KdvPayi {
  int64_t oran = 0;   // percent
  int64_t kdv = 0;    // VAT contained in this rate's share of the net
  bool operator==(const KdvPayi&) const = default;
};

struct Toplamlar {
  int64_t brut = 0;
  int64_t ikramToplam = 0;
  int64_t ikramSayisi = 0;  // complimentary lines
  int64_t iskonto = 0;      // the bill discount (line discounts are in it already)
  int64_t net = 0;
  std::vector<KdvPayi> kdv;  // rates ascending; rates with no VAT left out
  int64_t odenen = 0;
  int64_t kalan = 0;
};

// `iskontoTip` "yuzde" (value in percent) or "tutar" (value in kuruş), else
// no discount; `odemeler` the bill's payment amounts (voids negative).
Toplamlar toplamlar(const std::vector<data::adisyon::TabKalemi>& kalemler, const std::optional<std::string>& iskontoTip,
                    int64_t iskontoDeger, const std::vector<int64_t>& odemeler);

}  // namespace tabvela::screens::adisyon
