/*
 * Holds the split rules as functions from one state to the next, without drawing or storage.
 * bolmeSonucu prices the current choice, odenecekTutari settles it against a typed amount, and
 * odemeSonrasi advances the state once a payment is in.
 */
#include "app/screens/odeme/bolme_durumu.h"

#include <algorithm>

#include "app/base/tahsilat/bolme.h"

namespace tabvela::screens::odeme {

BolmeDurumu bolmeBaslangici(bool esit, std::optional<int64_t> kisiSayisi) {
  BolmeDurumu d;
  d.mod = esit ? BolmeModu::kisi : BolmeModu::kalemler;
  // Going through kisiDegistir keeps kalanPay equal to the new count; a guest count of 0 or less
  // is treated as missing.
  return kisiDegistir(d, kisiSayisi && *kisiSayisi > 0 ? *kisiSayisi : 2);
}

BolmeDurumu kisiDegistir(BolmeDurumu d, int64_t kisi) {
  d.kisi = std::max<int64_t>(1, kisi);
  d.kalanPay = d.kisi;
  return d;
}

BolmeSonucu bolmeSonucu(const BolmeDurumu& d, const BolmeGirdisi& g) {
  BolmeSonucu s;
  switch (d.mod) {
    case BolmeModu::kalemler: {
      std::vector<tahsilat::SecimAdedi> secilen;
      for (const auto& f : g.fis) {
        const auto a = d.adetler.find(f.anahtar);
        // Walking the receipt rather than the map means a chosen key that has left the receipt
        // adds nothing.
        if (a == d.adetler.end() || a->second <= 0 || f.ikram) continue;
        secilen.push_back({{.birimFiyat = f.birimFiyat}, a->second});
      }
      s.tutar = tahsilat::secimTutari(secilen, g.net, g.brut, g.kalan);
      // Complimentary lines are left out here too, so the scope names the same lines as the
      // amount.
      std::map<std::string, double> adetler;
      for (const auto& f : g.fis)
        if (!f.ikram)
          if (const auto a = d.adetler.find(f.anahtar); a != d.adetler.end()) adetler[f.anahtar] = a->second;
      s.secim = tahsilat::secimKalemleri(g.fis, adetler);
      s.etiket = "Seçili kalemler";
      break;
    }
    case BolmeModu::kisi:
      // Divides the current rest by the shares left: 10000 for three gives 3333, then 6667 for two
      // gives 3334, then 3333.
      s.tutar = tahsilat::kisiPayi(g.kalan, d.kalanPay);
      s.etiket = "1/" + std::to_string(d.kisi) + " pay";
      break;
    case BolmeModu::koltuk:
      if (!d.koltuk) break;
      for (const auto& p : tahsilat::koltukPaylari(g.kalanKalemler, d.odenenKoltuklar, g.net, g.brut, g.kalan))
        if (p.koltuk == *d.koltuk && !p.odendi) s.tutar = p.pay;
      s.etiket = "Koltuk " + std::to_string(*d.koltuk);
      break;
  }
  return s;
}

BolmeDurumu odemeSonrasi(BolmeDurumu d) {
  switch (d.mod) {
    case BolmeModu::kalemler: d.adetler.clear(); break;
    // Stays at 1 so that the last share remains the whole rest.
    case BolmeModu::kisi: d.kalanPay = std::max<int64_t>(1, d.kalanPay - 1); break;
    case BolmeModu::koltuk:
      if (d.koltuk) d.odenenKoltuklar.insert(*d.koltuk);
      d.koltuk.reset();
      break;
  }
  return d;
}

bool koltukVar(const std::vector<tahsilat::HesapKalemi>& kalanKalemler) {
  return std::any_of(kalanKalemler.begin(), kalanKalemler.end(), [](const auto& k) { return k.koltuk.has_value(); });
}

int64_t odenecekTutari(int64_t elle, bool elleMi, std::optional<int64_t> bolmeTutari, int64_t kalan) {
  // A typed amount above the rest is ignored, not cut: 9500 against 9000 falls through to the
  // panel.
  if (elleMi && elle > 0 && elle <= kalan) return elle;
  if (bolmeTutari && *bolmeTutari > 0) return std::min(*bolmeTutari, kalan);
  return kalan;
}

}  // namespace tabvela::screens::odeme
