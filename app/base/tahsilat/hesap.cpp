/*
 * Derives a bill's totals and VAT from its rows. Amounts stay double while they are summed and are
 * rounded to whole kuruş once per result, so fractional quantities do not gather rounding errors
 * row by row.
 */
#include "app/base/tahsilat/hesap.h"

#include <algorithm>
#include <map>

#include "app/base/para.h"

namespace tabvela::tahsilat {

using base::yuvarla;

double kalemTutari(const HesapKalemi& k) { return static_cast<double>(k.birimFiyat) * k.miktar; }

int64_t brutKurus(const std::vector<HesapKalemi>& kalemler) {
  double t = 0;
  for (const auto& k : kalemler)
    if (!k.ikram) t += kalemTutari(k);
  return yuvarla(t);
}

HesapDurumu hesapDurumu(const std::vector<HesapKalemi>& kalemler, const std::string& iskontoTip, double iskontoDeger,
                        const std::vector<int64_t>& odemeler) {
  HesapDurumu d;
  d.brut = brutKurus(kalemler);
  d.net = base::netKurus(static_cast<double>(d.brut), iskontoTip, iskontoDeger);
  for (int64_t o : odemeler) d.odenen += o;
  d.kalan = std::max<int64_t>(0, d.net - d.odenen);
  return d;
}

int64_t netOrani(double tutar, int64_t net, int64_t brut) {
  // Guards the division for a bill of only complimentary rows.
  if (brut == 0) return 0;
  return yuvarla(tutar * static_cast<double>(net) / static_cast<double>(brut));
}

std::vector<KdvPayi> kdvDokumu(const std::vector<HesapKalemi>& kalemler, int64_t net) {
  // The ordered map gives the ascending rates and fixes which rate is last.
  std::map<int64_t, double> oranlar;  // rate → gross of its positive rows
  double toplam = 0;
  for (const auto& k : kalemler) {
    const double v = kalemTutari(k);
    if (k.ikram || !(v > 0)) continue;
    oranlar[k.kdvOrani] += v;
    toplam += v;
  }
  std::vector<KdvPayi> o;
  if (!(toplam > 0) || net <= 0) return o;
  int64_t dagitilan = 0;
  size_t n = 0;
  for (const auto& [oran, v] : oranlar) {
    // The last rate takes the remainder: of a net of 14220, after 720 and 9000 it gets 4500.
    const int64_t pay = ++n == oranlar.size() ? net - dagitilan : yuvarla(v * static_cast<double>(net) / toplam);
    dagitilan += pay;
    // The share already includes its VAT: 9000 at 10 % is 8182 without it, leaving 818.
    const int64_t kdv = pay - yuvarla(static_cast<double>(pay) / (1 + static_cast<double>(oran) / 100));
    if (kdv != 0) o.push_back({oran, kdv});
  }
  return o;
}

}  // namespace tabvela::tahsilat
