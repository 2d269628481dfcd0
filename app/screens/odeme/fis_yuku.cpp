#include "app/screens/odeme/fis_yuku.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/base/tahsilat/grupla.h"
#include "app/base/tahsilat/hesap.h"
#include "app/base/tarih.h"
#include "app/data/kanca/isletme.h"
#include "app/data/okuma/fis_sablonu_okuma.h"
#include "app/data/veri/veri.h"
#include "app/data/yapilandirma/fis_gorunum_kancasi.h"
#include "app/screens/odeme/odeme_hesabi.h"

namespace tabvela::screens::odeme {

std::string fisTarihi(int64_t zamanMs) {
  const auto t = base::yerelTarih(zamanMs);
  char b[32];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d %02d:%02d", t.gun, t.ay, t.yil, t.saat, t.dakika);
  return b;
}

std::optional<data::mutfak::FisGirdisi> useFisYuku(ui::Ctx& c, const std::string& tabId) {
  const auto& aktif = data::useAktifIsletme(c);
  const auto tab = data::hub::useTab(c, tabId);
  const auto kalemler = data::hub::useTabItems(c, tabId);
  const auto odemeler = data::hub::usePayments(c, tabId);
  const auto urunler = data::hub::useProducts(c);
  const auto gorunum = data::useFisGorunum(c);
  const auto sablon = data::hub::useFisSablonu(c);
  if (tab.data.empty()) return std::nullopt;
  const auto& t = tab.data.front();

  std::map<std::string, std::pair<bool, bool>> urun;  // id → (subtotal before, combo on one line)
  for (const auto& u : urunler.data)
    if (auto id = u.metin("id"))
      urun[*id] = {u.sayi("once_ara_toplam").value_or(0) != 0, u.sayi("hesap_combo_tek_satir").value_or(0) != 0};

  data::mutfak::FisGirdisi g;
  g.kip = "satis";
  g.isletme = aktif.isletmeAd;
  g.gorunum = gorunum;
  g.sablon = data::okuma::fisSablonuKur(sablon.satirlar, sablon.kunye, data::okuma::sablonKipi("satis"));
  g.kisiSayisi = t.sayi("kisi_sayisi").value_or(0);
  g.musteri = t.metin("musteri_ad").value_or("");
  g.not_ = t.metin("not_").value_or("");
  for (const auto& f : tahsilat::grupla(fisGirdileri(kalemler.data))) {
    data::mutfak::FisKalemi k;
    k.ad = f.ad;
    k.adet = static_cast<int64_t>(std::llround(f.adet));
    k.tutar = base::yuvarla(static_cast<double>(f.birimFiyat) * f.adet);
    k.ikram = f.ikram;
    for (const auto& s : f.secenekler) k.secenekler.push_back({s.ad, s.fiyat});
    const auto u = f.productId ? urun.find(*f.productId) : urun.end();
    const bool tekSatir = u != urun.end() && u->second.second;
    if (!tekSatir)
      for (const auto& b : f.bilesenler) k.secenekler.push_back({b, 0});
    k.araToplamOnce = u != urun.end() && u->second.first;
    g.kalemler.push_back(std::move(k));
  }
  data::Satirlar satirlar;
  for (const auto& k : kalemler.data) satirlar.push_back(k.satir);
  const auto hk = hesapKalemleri(satirlar);
  double ara = 0;
  for (const auto& k : hk)
    if (!k.ikram) ara += static_cast<double>(k.birimFiyat) * k.miktar;
  g.araToplam = base::yuvarla(ara);
  g.net = base::netKurus(static_cast<double>(g.araToplam), t.metin("iskonto_tip").value_or(""),
                         static_cast<double>(t.sayi("iskonto_deger").value_or(0)));
  g.indirim = std::max<int64_t>(0, g.araToplam - g.net);
  for (const auto& p : tahsilat::kdvDokumu(hk, g.net)) g.kdvDokum.push_back({p.oran, p.kdv});
  for (const auto& p : odemeler.data) g.odenen += p.sayi("tutar").value_or(0);
  g.kalan = std::max<int64_t>(0, g.net - g.odenen);
  g.tarih = fisTarihi(base::simdi());
  return g;
}

}  // namespace tabvela::screens::odeme
