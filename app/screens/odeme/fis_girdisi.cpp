#include "app/screens/odeme/fis_girdisi.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/base/para.h"
#include "app/base/tahsilat/grupla.h"
#include "app/base/tahsilat/hesap.h"
#include "app/screens/odeme/odeme_hesabi.h"

namespace tabvela::screens::odeme {
namespace {

namespace m = data::mutfak;

struct UrunBayragi {
  bool araToplamOnce = false, comboTekSatir = false;
};

std::map<std::string, UrunBayragi> urunBayraklari(const std::vector<data::katalog::Urun>* urunler) {
  std::map<std::string, UrunBayragi> o;
  if (!urunler) return o;
  for (const auto& u : *urunler)
    if (u.id) o[*u.id] = {u.onceAraToplam.value_or(0) != 0, u.hesapComboTekSatir.value_or(0) != 0};
  return o;
}

// One receipt line as printed: amount = unit price × count, options with
// their prices, combo components at 0 unless the product prints on one line.
m::FisKalemi basiliKalem(const tahsilat::FisKalemi& f, double adet, const std::map<std::string, UrunBayragi>& urun) {
  m::FisKalemi k;
  k.ad = f.ad;
  k.adet = static_cast<int64_t>(std::llround(adet));
  k.tutar = base::yuvarla(static_cast<double>(f.birimFiyat) * adet);
  k.ikram = f.ikram;
  for (const auto& s : f.secenekler) k.secenekler.push_back({s.ad, s.fiyat});
  const auto u = f.productId ? urun.find(*f.productId) : urun.end();
  if (u == urun.end() || !u->second.comboTekSatir)
    for (const auto& b : f.bilesenler) k.secenekler.push_back({b, 0});
  k.araToplamOnce = u != urun.end() && u->second.araToplamOnce;
  return k;
}

}  // namespace

m::FisGirdisi fisGovdesi(const FisKaynagi& k) {
  m::FisGirdisi g;
  g.kip = k.kip;
  g.isletme = k.isletme;
  g.masa = k.masa;
  g.tarih = k.tarih;
  g.teslimKodu = k.teslimKodu;
  if (!k.tab || !k.kalemler) return g;
  const auto& t = *k.tab;
  g.kisiSayisi = t.kisiSayisi.value_or(0);
  g.musteri = t.musteriAd.value_or("");
  g.not_ = t.not_.value_or("");
  const auto urun = urunBayraklari(k.urunler);
  for (const auto& f : tahsilat::grupla(fisGirdileri(*k.kalemler))) g.kalemler.push_back(basiliKalem(f, f.adet, urun));
  const auto hk = hesapKalemleri(*k.kalemler);
  g.araToplam = tahsilat::brutKurus(hk);
  g.net = base::netKurus(static_cast<double>(g.araToplam), t.iskontoTip.value_or(""),
                         static_cast<double>(t.iskontoDeger.value_or(0)));
  g.indirim = std::max<int64_t>(0, g.araToplam - g.net);
  for (const auto& p : tahsilat::kdvDokumu(hk, g.net)) g.kdvDokum.push_back({p.oran, p.kdv});
  g.odenen = k.odenen;
  g.kalan = std::max<int64_t>(0, g.net - g.odenen);
  return g;
}

m::FisGirdisi odemeFisi(m::FisGirdisi g, int64_t tutar) {
  g.odenen += std::max<int64_t>(0, tutar);
  g.kalan = std::max<int64_t>(0, g.net - g.odenen);
  return g;
}

m::FisGirdisi payOnHesabi(const PayKaynagi& k) {
  m::FisGirdisi g;
  g.kip = "on-hesap";
  g.isletme = k.isletme;
  g.masa = k.masa;
  g.tarih = k.tarih;
  g.musteri = k.musteri;
  g.not_ = k.not_;
  g.kisiSayisi = k.kisiSayisi;
  g.pay = m::FisPayi{k.sonuc.etiket, k.girdi.net};
  g.araToplam = g.net = k.sonuc.tutar;
  const std::map<std::string, UrunBayragi> urun;
  switch (k.durum.mod) {
    case BolmeModu::kalemler:
      for (const auto& f : k.girdi.fis)
        if (const auto a = k.durum.adetler.find(f.anahtar); a != k.durum.adetler.end() && a->second > 0 && !f.ikram)
          g.kalemler.push_back(basiliKalem(f, a->second, urun));
      break;
    case BolmeModu::kisi: break;
    case BolmeModu::koltuk: {
      if (!k.durum.koltuk) break;
      // The seat's own rows, with the option and combo rows hanging on them.
      std::set<std::string> ids;
      for (const auto& s : k.kalanSatirlar)
        if (s.koltuk == k.durum.koltuk) ids.insert(s.id);
      std::vector<tahsilat::FisGirdisi> kendi;
      for (const auto& s : k.kalanSatirlar)
        if (ids.count(s.id) || (s.modifierParentId && ids.count(*s.modifierParentId)) ||
            (s.comboParentId && ids.count(*s.comboParentId)))
          kendi.push_back(s);
      for (const auto& f : tahsilat::grupla(kendi)) g.kalemler.push_back(basiliKalem(f, f.adet, urun));
      std::set<int64_t> koltuklar;
      double ortak = 0;
      for (const auto& h : k.girdi.kalanKalemler) {
        if (h.koltuk) koltuklar.insert(*h.koltuk);
        else if (!h.ikram) ortak += tahsilat::kalemTutari(h);
      }
      if (ortak > 0 && !koltuklar.empty()) {
        const auto n = static_cast<int64_t>(koltuklar.size());
        g.kalemler.push_back({.ad = "Ortak pay (1/" + std::to_string(n) + ")",
                              .tutar = base::yuvarla(ortak / static_cast<double>(n))});
      }
      break;
    }
  }
  return g;
}

}  // namespace tabvela::screens::odeme
