// Splitting a bill's rest: by persons, by seats and by chosen lines. Every
// share is of the rest still to pay; the last share is the whole rest, so
// rounding never leaves a kuruş behind.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "app/base/tahsilat/hesap.h"

namespace tabvela::tahsilat {

// One person's share: the rest when one share is left (or none), else
// round(rest / shares left).
int64_t kisiPayi(int64_t kalan, int64_t kalanPay);

// The chosen rows' amount carried to the net, never above the rest:
// min(rest, round(Σ unit price × chosen quantity of non-complimentary rows ×
// net / gross)); 0 when the gross is 0.
struct SecimAdedi {
  HesapKalemi kalem;
  double adet = 0;
};
int64_t secimTutari(const std::vector<SecimAdedi>& secim, int64_t net, int64_t brut, int64_t kalan);

struct KoltukPayi {
  int64_t koltuk = 0;
  int64_t pay = 0;
  bool odendi = false;
  bool operator==(const KoltukPayi&) const = default;
};
// Seats are the distinct seats of the remaining rows, ascending; the rows
// without a seat are shared equally. A seat's share is the rest when every
// other seat is paid, else min(rest, round((own + common share) × net /
// gross)). Paid seats report a share of 0.
std::vector<KoltukPayi> koltukPaylari(const std::vector<HesapKalemi>& kalanKalemler, const std::set<int64_t>& odenenler,
                                      int64_t net, int64_t brut, int64_t kalan);

}  // namespace tabvela::tahsilat
