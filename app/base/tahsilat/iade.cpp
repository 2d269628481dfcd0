/*
 * Refund arithmetic in kuruş. iadePaylari walks the payments once, lowering what is left after
 * each share, so the shares add up to the refund amount.
 */
#include "app/base/tahsilat/iade.h"

#include <algorithm>

#include "app/base/para.h"

namespace tabvela::tahsilat {

int64_t netBirim(int64_t birimFiyat, int64_t iskontoKurus, double miktar) {
  if (miktar == 0) return birimFiyat;
  // A discount of 100 over 3 units takes 33 off each.
  return birimFiyat - base::yuvarla(static_cast<double>(iskontoKurus) / miktar);
}

int64_t iadeEdilebilir(int64_t odenen, int64_t geriVerilen) { return std::max<int64_t>(0, odenen - geriVerilen); }

std::vector<IadeOdemesi> iadePaylari(int64_t tutar, const std::vector<IadeOdemesi>& odemeler) {
  std::vector<IadeOdemesi> o;
  if (tutar <= 0) return o;
  if (odemeler.empty()) return {{"nakit", tutar, std::nullopt, std::nullopt}};
  int64_t toplam = 0;
  for (const auto& p : odemeler) toplam += p.tutar;
  // Payments that sum to 0 would otherwise divide by 0.
  const double T = toplam == 0 ? 1 : static_cast<double>(toplam);
  int64_t kalan = tutar;
  for (size_t i = 0; i < odemeler.size(); ++i) {
    const bool son = i + 1 == odemeler.size();
    // 6000 over payments of 10000 and 5000 gives 4000, then the remaining 2000.
    const int64_t pay = son ? kalan
                            : std::min(kalan, base::yuvarla(static_cast<double>(tutar) *
                                                            static_cast<double>(odemeler[i].tutar) / T));
    kalan -= pay;
    if (pay == 0) continue;
    // Copying the payment carries its method and customer into the share; only the amount changes.
    IadeOdemesi p = odemeler[i];
    p.tutar = pay;
    o.push_back(std::move(p));
  }
  return o;
}

}  // namespace tabvela::tahsilat
