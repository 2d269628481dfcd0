/*
 * Pure integer kuruş arithmetic that keeps nothing between calls. Change is derived from the same
 * total function as the bill, so a negative tip counts as 0 in both.
 */
#include "app/base/tahsilat/bahsis.h"

#include <algorithm>

#include "app/base/para.h"

namespace tabvela::tahsilat {

std::vector<BahsisSecenegi> bahsisSecenekleri(const BahsisOneri& oneri, int64_t tutar) {
  std::vector<BahsisSecenegi> o;
  if (tutar <= 0) return o;
  // An amount equal to the threshold still gets the fixed amounts.
  const bool yuzde = oneri.tip == "yuzde" || (oneri.tip == "esik" && tutar > oneri.esik);
  auto ekle = [&](std::string etiket, int64_t v) {
    if (v <= 0) return;
    // Small amounts can round to the same tip: on 10 kuruş both 5 % and 10 % give 1, so only the
    // first chip stays.
    for (const auto& s : o)
      if (s.tutar == v) return;
    o.push_back({std::move(etiket), v});
  };
  for (size_t i = 0; i < 3; ++i) {
    if (yuzde)
      ekle("%" + std::to_string(oneri.yuzdeler[i]),
           base::yuvarla(static_cast<double>(tutar) * static_cast<double>(oneri.yuzdeler[i]) / 100));
    else
      ekle("", oneri.tutarlar[i]);
  }
  return o;
}

int64_t tezgahToplami(int64_t tutar, int64_t bahsis) { return tutar + std::max<int64_t>(0, bahsis); }

int64_t tezgahParaUstu(int64_t alinan, int64_t tutar, int64_t bahsis, bool nakitBenzeri) {
  if (!nakitBenzeri) return 0;
  return std::max<int64_t>(0, alinan - tezgahToplami(tutar, bahsis));
}

std::vector<int64_t> hizliTutarlar(int64_t tutar) {
  std::vector<int64_t> o;
  if (tutar <= 0) return o;
  o.push_back(tutar);
  for (int64_t adim : {500, 1000, 2000, 5000, 10000, 20000}) {
    const int64_t v = (tutar / adim + 1) * adim;  // strictly above
    // Different steps can reach the same amount: for 1234 both 1000 and 2000 give 2000.
    if (std::find(o.begin(), o.end(), v) == o.end() && o.size() < 7) o.push_back(v);
  }
  return o;
}

}  // namespace tabvela::tahsilat
