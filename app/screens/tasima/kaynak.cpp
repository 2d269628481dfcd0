#include "app/screens/tasima/kaynak.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/metin.h"
#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/okumalar.h"

namespace tabvela::screens::tasima {

HedefKaynagi hedefKaynagi(const std::vector<data::adisyon::Masa>& masalar, const data::Satirlar& alanlar,
                          const data::Satirlar& acikTabvelalar) {
  struct S {
    int64_t sira;
    std::string ad;
    MasaBilgisi m;
  };
  std::vector<S> sirali;
  for (const auto& r : masalar) {
    MasaBilgisi m{r.id.value_or(""), r.ad.value_or(""), r.areaId, r.kapasite};
    sirali.push_back({r.sira.value_or(0), m.ad, m});
  }
  std::stable_sort(sirali.begin(), sirali.end(), [](const S& a, const S& b) { return base::masaSiraKarsilastir(a, b); });
  HedefKaynagi k;
  for (auto& s : sirali) k.masalar.push_back(std::move(s.m));
  for (const auto& r : alanlar) k.alanlar.push_back({r.metin("id").value_or(""), r.metin("ad").value_or("")});
  for (const auto& r : acikTabvelalar) {
    AcikTabvelaBilgisi t;
    t.id = r.metin("id").value_or("");
    t.tableId = r.metin("table_id");
    t.acanAd = r.metin("acan_ad");
    t.musteriAd = r.metin("musteri_ad_g");
    t.acildiAt = r.metin("acildi_at");
    t.sonHareketAt = r.metin("son_hareket_at");
    t.kisi = r.sayi("kisi_sayisi");
    if (t.kisi && *t.kisi <= 0) t.kisi.reset();
    t.iskontoTip = r.metin("iskonto_tip");
    t.iskontoDeger = r.sayi("iskonto_deger").value_or(0);
    t.brut = r.sayi("brut").value_or(0);
    t.sira = r.sayi("aktif_sira").value_or(0);
    k.acik.push_back(std::move(t));
  }
  return k;
}

HedefKaynagiDurumu useHedefKaynagi(ui::Ctx& c) {
  const auto masalar = data::adisyon::useTables(c);
  const auto alanlar = data::adisyon::useAreaList(c);
  const auto acik = data::adisyon::useOpenTabs(c);
  return {hedefKaynagi(data::adisyon::useTablesSonucu(masalar.data), alanlar.data, acik.data),
          !masalar.isLoading && !alanlar.isLoading && !acik.isLoading};
}

std::vector<TasinacakSatir> tasinacakSatirlar(const std::vector<data::adisyon::TabKalemi>& kalemler) {
  std::map<std::string, double> secenekFiyati;
  for (const auto& k : kalemler)
    if (auto ust = k.modifierParentId)
      secenekFiyati[*ust] += static_cast<double>(k.birimFiyat.value_or(0));
  std::vector<TasinacakSatir> o;
  for (const auto& k : kalemler) {
    if (k.modifierParentId) continue;
    TasinacakSatir s;
    s.id = k.id.value_or("");
    s.kombo = k.comboParentId || k.comboAd;
    s.ad = s.kombo && k.comboAd ? *k.comboAd : k.urunAd.value_or("");
    const double adet = k.adet();
    s.miktar = static_cast<int64_t>(adet);
    s.tutar = std::llround((static_cast<double>(k.birimFiyat.value_or(0)) + secenekFiyati[s.id]) * adet);
    s.ikram = k.ikram.value_or(0) != 0;
    s.durum = k.durum.value_or("yeni");
    s.gonderildi = k.gonderildiAt.has_value();
    s.istasyon = k.prepStation;
    o.push_back(std::move(s));
  }
  return o;
}

int64_t secilenTutar(const std::vector<TasinacakSatir>& satirlar, const std::vector<std::string>& secili) {
  int64_t t = 0;
  for (const auto& s : satirlar)
    if (!s.ikram && std::find(secili.begin(), secili.end(), s.id) != secili.end()) t += s.tutar;
  return t;
}

}  // namespace tabvela::screens::tasima
