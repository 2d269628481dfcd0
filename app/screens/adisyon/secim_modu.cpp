#include "app/screens/adisyon/secim_modu.h"

#include <algorithm>
#include <cmath>

#include "app/screens/adisyon/satis_siniri.h"

namespace tabvela::screens::adisyon {

std::vector<GorunumSatiri> seciliSatirlar(const std::vector<GorunumSatiri>& satirlar, const std::set<std::string>& secili) {
  std::vector<GorunumSatiri> v;
  for (const auto& s : satirlar)
    if (secili.count(s.anahtar)) v.push_back(s);
  return v;
}

SecimIptali secimIptali(const std::vector<GorunumSatiri>& secilen, bool kapili, bool geriAl, bool iptal) {
  SecimIptali r;
  for (const auto& s : secilen) {
    if (!iptalEdebilir(gonderilmemis(s, kapili), geriAl, iptal)) return {iptalYetkisiYok(s), {}};
    r.satirlar.push_back({s.kalemIdleri, {s.ad, s.adet, s.ikram ? 0 : satirBrutu(s)}});
  }
  return r;
}

IkramAdaylari ikramAdaylari(const std::vector<GorunumSatiri>& secilen, const UrunKuraliBul& urun) {
  IkramAdaylari a;
  for (const auto& s : secilen) {
    if (s.urunId && !urun(s.urunId).ikramEdilebilir) ++a.kapali;
    else a.satirlar.push_back(s);
  }
  return a;
}

int64_t birimSayisi(const GorunumSatiri& s) {
  if (s.tur == SatirTuru::Kombo) return 1;
  return std::max<int64_t>(1, static_cast<int64_t>(s.orneklar.size()));
}

IkramSecimi ikramSecimi(const std::vector<GorunumSatiri>& satirlar, const std::map<std::string, int64_t>& adetler) {
  IkramSecimi r;
  std::vector<std::string> parcalar;
  for (const auto& s : satirlar) {
    if (s.ikram) continue;
    const int64_t tum = birimSayisi(s);
    const auto it = adetler.find(s.anahtar);
    const int64_t n = s.tur == SatirTuru::Kombo || it == adetler.end() ? tum : std::clamp<int64_t>(it->second, 0, tum);
    if (n == 0) continue;
    const auto ids = sonBirimler(s, n);
    r.kalemIdleri.insert(r.kalemIdleri.end(), ids.begin(), ids.end());
    // A plain row's unit may carry a quantity above 1; the amount follows the units chosen.
    const double pay = n == tum ? s.adet : static_cast<double>(n) * s.adet / static_cast<double>(tum);
    r.tutar += static_cast<int64_t>(std::llround(static_cast<double>(s.birimFiyat) * pay));
    ++r.satirSayisi;
    parcalar.push_back(miktarMetni(n == tum ? s.adet : pay) + " " + s.ad);
  }
  for (size_t i = 0; i < parcalar.size(); ++i) r.ozet += (i ? " · " : "") + parcalar[i];
  return r;
}

OrtakKoltuk ortakKoltuk(const std::vector<GorunumSatiri>& secilen) {
  if (secilen.empty()) return {};
  const auto ilk = secilen.front().koltuk;
  for (const auto& s : secilen)
    if (s.koltuk != ilk) return {};
  return {ilk, !ilk};
}

std::vector<std::string> secimKalemleri(const std::vector<GorunumSatiri>& secilen) {
  std::vector<std::string> v;
  for (const auto& s : secilen) v.insert(v.end(), s.kalemIdleri.begin(), s.kalemIdleri.end());
  return v;
}

}  // namespace tabvela::screens::adisyon
