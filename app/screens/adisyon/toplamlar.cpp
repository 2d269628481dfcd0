#include "app/screens/adisyon/toplamlar.h"

#include <cmath>
#include <map>

#include "app/screens/adisyon/satirlar.h"

namespace tabvela::screens::adisyon {
namespace {

// Halves toward positive infinity, as amounts are rounded everywhere.
int64_t yuvarla(double x) { return static_cast<int64_t>(std::floor(x + 0.5)); }

double tutar(const data::adisyon::TabKalemi& k) {
  return static_cast<double>(k.birimFiyat.value_or(0)) * kalemMiktari(k);
}

}  // namespace

Toplamlar toplamlar(const std::vector<data::adisyon::TabKalemi>& kalemler, const std::optional<std::string>& iskontoTip,
                    int64_t iskontoDeger, const std::vector<int64_t>& odemeler) {
  Toplamlar t;
  double brut = 0, ikram = 0;
  std::map<int64_t, double> oranlar;  // rate → gross of its positive lines
  for (const auto& k : kalemler) {
    const double v = tutar(k);
    if (k.ikram.value_or(0) != 0) {
      ikram += v;
      ++t.ikramSayisi;
      continue;
    }
    brut += v;
    if (v > 0) oranlar[k.kdvOrani.value_or(10)] += v;
  }
  t.brut = yuvarla(brut);
  t.ikramToplam = yuvarla(ikram);
  if (iskontoTip == "yuzde") t.iskonto = yuvarla(static_cast<double>(t.brut) * static_cast<double>(iskontoDeger) / 100);
  else if (iskontoTip == "tutar") t.iskonto = iskontoDeger;
  t.net = std::max<int64_t>(0, t.brut - t.iskonto);

  double toplam = 0;
  for (const auto& [_, v] : oranlar) toplam += v;
  if (toplam > 0 && t.net > 0) {
    int64_t dagitilan = 0;
    size_t n = 0;
    for (const auto& [oran, v] : oranlar) {
      // The last rate takes what the others left, so the shares add up to the net.
      const int64_t pay = ++n == oranlar.size() ? t.net - dagitilan : yuvarla(v * static_cast<double>(t.net) / toplam);
      dagitilan += pay;
      const int64_t kdv = pay - yuvarla(static_cast<double>(pay) / (1 + static_cast<double>(oran) / 100));
      if (kdv != 0) t.kdv.push_back({oran, kdv});
    }
  }
  for (int64_t o : odemeler) t.odenen += o;
  t.kalan = std::max<int64_t>(0, t.net - t.odenen);
  return t;
}

}  // namespace tabvela::screens::adisyon
