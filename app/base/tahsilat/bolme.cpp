/*
 * Computes shares of a bill's rest without changing the bill. Line and seat shares are summed at
 * gross prices, scaled to the net through netOrani, then capped at the rest, so a bill discount
 * falls on each in proportion.
 */
#include "app/base/tahsilat/bolme.h"

#include <algorithm>

#include "app/base/para.h"

namespace tabvela::tahsilat {

int64_t kisiPayi(int64_t kalan, int64_t kalanPay) {
  if (kalanPay <= 1) return kalan;
  return base::yuvarla(static_cast<double>(kalan) / static_cast<double>(kalanPay));
}

int64_t secimTutari(const std::vector<SecimAdedi>& secim, int64_t net, int64_t brut, int64_t kalan) {
  double t = 0;
  for (const auto& s : secim)
    if (!s.kalem.ikram && s.adet > 0) t += static_cast<double>(s.kalem.birimFiyat) * s.adet;
  return std::min(kalan, netOrani(t, net, brut));
}

std::vector<KoltukPayi> koltukPaylari(const std::vector<HesapKalemi>& kalanKalemler, const std::set<int64_t>& odenenler,
                                      int64_t net, int64_t brut, int64_t kalan) {
  std::set<int64_t> koltuklar;
  double ortak = 0;
  for (const auto& k : kalanKalemler) {
    // A complimentary row still registers its seat, so that seat counts when the common rows are
    // divided.
    if (k.koltuk) koltuklar.insert(*k.koltuk);
    else if (!k.ikram) ortak += kalemTutari(k);
  }
  std::vector<KoltukPayi> o;
  if (koltuklar.empty()) return o;
  // Every seat, paid or not, bears a common part: 2000 over two seats is 1000 each.
  const int64_t ortakPay = base::yuvarla(ortak / static_cast<double>(koltuklar.size()));
  size_t odenmemis = 0;
  for (int64_t k : koltuklar) odenmemis += odenenler.count(k) ? 0 : 1;
  for (int64_t koltuk : koltuklar) {
    KoltukPayi p{koltuk, 0, odenenler.count(koltuk) > 0};
    if (!p.odendi) {
      // The last unpaid seat takes the rest as it stands, which absorbs earlier rounding.
      if (odenmemis == 1) {
        p.pay = kalan;
      } else {
        double kendi = 0;
        for (const auto& k : kalanKalemler)
          if (k.koltuk == koltuk && !k.ikram) kendi += kalemTutari(k);
        p.pay = std::min(kalan, netOrani(kendi + static_cast<double>(ortakPay), net, brut));
      }
    }
    o.push_back(p);
  }
  return o;
}

}  // namespace tabvela::tahsilat
