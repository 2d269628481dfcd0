/*
 * Finds tables by comparing a typed number with a number read out of each table's name. The typed
 * text and the names go through the same digit reader, so they compare as values and leading zeros
 * do not matter. Matches are gathered over all areas first and narrowed to one area only
 * afterwards.
 */
#include "app/screens/adisyon/masa_numarasi.h"

#include "app/base/metin.h"

namespace tabvela::screens::adisyon {
namespace {

using base::rakam;

// A run of digits as a number; runs too long for one are no table number.
std::optional<int64_t> sayiOku(std::string_view s) {
  // Fifteen digits stay far below the int64_t limit, so the sum cannot overflow. The caller passes
  // digits only.
  if (s.empty() || s.size() > 15) return std::nullopt;
  int64_t n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::optional<int64_t> ilkSayi(std::string_view ad) {
  size_t i = 0;
  while (i < ad.size() && !rakam(ad[i])) ++i;
  size_t j = i;
  while (j < ad.size() && rakam(ad[j])) ++j;
  // With no digit in the name, i and j both equal the size, substr gives an empty view and the
  // result is nullopt.
  return sayiOku(ad.substr(i, j - i));
}

std::optional<int64_t> sonSayi(std::string_view ad) {
  size_t j = ad.size();
  while (j > 0 && !rakam(ad[j - 1])) --j;
  size_t i = j;
  while (i > 0 && rakam(ad[i - 1])) --i;
  return sayiOku(ad.substr(i, j - i));
}

NumaraSonucu numarayaGore(const std::vector<NumaraliMasa>& masalar, std::string_view yazilan, HangiSayi hangi,
                          const std::optional<std::string>& alan) {
  NumaraSonucu o;
  const auto k = base::kirp(yazilan);
  for (char c : k)
    if (!rakam(c)) return o;
  const auto aranan = sayiOku(k);
  // Needed before the comparison below: two empty optionals are equal, so an empty entry would
  // match each name without a number.
  if (!aranan) return o;
  // The result points into masalar, so the vector must outlive it and stay unchanged.
  for (const auto& m : masalar)
    if ((hangi == HangiSayi::Ilk ? ilkSayi(m.ad) : sonSayi(m.ad)) == aranan) o.eslesenler.push_back(&m);
  if (o.eslesenler.size() > 1 && alan) {
    std::vector<const NumaraliMasa*> alanda;
    for (const auto* m : o.eslesenler)
      if (m->alanId == alan) alanda.push_back(m);
    // None or several in the area leaves the full list, so the result stays Cok rather than
    // becoming a guess.
    if (alanda.size() == 1) o.eslesenler = alanda;
  }
  o.sayi = o.eslesenler.empty() ? NumaraSayisi::Yok : o.eslesenler.size() == 1 ? NumaraSayisi::Tek : NumaraSayisi::Cok;
  return o;
}

std::string masaNoTus(const std::string& yazilan, char c) {
  if (!rakam(c) || yazilan.size() >= MASA_NO_EN_COK) return yazilan;
  return yazilan + c;
}

}  // namespace tabvela::screens::adisyon
