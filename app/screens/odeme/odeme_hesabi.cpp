#include "app/screens/odeme/odeme_hesabi.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/base/para.h"
#include "app/data/kanal.h"

namespace tabvela::screens::odeme {
namespace {

std::string kirp(const std::optional<std::string>& s) {
  if (!s) return "";
  const auto b = s->find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  const auto e = s->find_last_not_of(" \t\r\n");
  return s->substr(b, e - b + 1);
}

}  // namespace

std::string odemeBasligi(const data::adisyon::Tab& tab, const std::optional<std::string>& masaAd) {
  const auto& tip = tab.tip;
  const std::string kanal(data::kanalAd(tip ? std::optional<std::string_view>(*tip) : std::nullopt));
  if (tab.tableId) return masaAd ? *masaAd : kanal;
  const std::string ad = tip == "bar" ? kirp(tab.musteriAd) : kirp(tab.siparisNo);
  return ad.empty() ? kanal : ad;
}

std::vector<tahsilat::HesapKalemi> hesapKalemleri(const std::vector<data::adisyon::TabKalemi>& kalemler) {
  std::vector<tahsilat::HesapKalemi> o;
  for (const auto& r : kalemler) {
    tahsilat::HesapKalemi k;
    k.id = r.id.value_or("");
    k.gonderimId = r.gonderimId;
    k.birimFiyat = r.birimFiyat.value_or(0);
    k.miktar = r.adet();
    k.ikram = r.ikram.value_or(0) != 0;
    k.koltuk = r.koltuk;
    k.kdvOrani = r.kdvOrani.value_or(10);
    o.push_back(std::move(k));
  }
  return o;
}

std::vector<tahsilat::FisGirdisi> fisGirdileri(const std::vector<data::adisyon::TabKalemi>& kalemler,
                                               const std::map<std::string, double>* miktarlar) {
  std::vector<tahsilat::FisGirdisi> o;
  for (const auto& k : kalemler) {
    tahsilat::FisGirdisi g;
    g.id = k.id.value_or("");
    g.miktar = k.adet();
    if (miktarlar) {
      const auto i = miktarlar->find(g.id);
      if (i == miktarlar->end()) continue;
      g.miktar = i->second;
    }
    g.productId = k.productId;
    g.ad = k.urunAd.value_or("");
    g.birimFiyat = k.birimFiyat.value_or(0);
    g.ikram = k.ikram.value_or(0) != 0;
    g.koltuk = k.koltuk;
    g.not_ = k.not_;
    g.modifierParentId = k.modifierParentId;
    g.comboAd = k.comboAd;
    g.comboParentId = k.comboParentId;
    for (const auto& s : k.secimler) g.secimler.push_back({s.grup, s.secenek, s.fiyat});
    o.push_back(std::move(g));
  }
  return o;
}

std::vector<YontemGrubu> yontemGruplari(const data::Satirlar& yontemler) {
  std::vector<YontemGrubu> o = {{"Nakit", {}}, {"Kart", {}}, {"Diğer", {}}};
  for (const auto& r : yontemler) {
    Yontem y{r.metin("id").value_or(""), r.metin("ad").value_or(""), r.metin("tip").value_or(""),
             r.sayi("nakit_benzeri").value_or(0) != 0};
    if (y.tip == "nakit") o[0].yontemler.push_back(y);
    else if (y.tip == "kart" || y.tip == "entegre") o[1].yontemler.push_back(y);
    else if (y.tip == "diger" || y.tip == "yemek_karti") o[2].yontemler.push_back(y);
  }
  o.erase(std::remove_if(o.begin(), o.end(), [](const YontemGrubu& g) { return g.yontemler.empty(); }), o.end());
  return o;
}

const char* yontemIkonu(const std::string& tip) {
  if (tip == "nakit") return "NakitIkon";
  if (tip == "kart" || tip == "entegre") return "KartIkon";
  return "KasaIkon";
}

std::string odemeEtiketi(const std::string& yontem) {
  if (yontem == "nakit") return "Nakit";
  if (yontem == "odenmez") return "Ödenmez";
  if (yontem == "acik_hesap") return "Veresiye";
  if (yontem == "bakiye") return "Bakiye";
  return "Kart";
}

std::vector<OdemeSatiri> alinanOdemeler(const data::Satirlar& odemeler) {
  std::set<std::string> iptalEdilen;
  for (const auto& r : odemeler)
    if (auto i = r.metin("iptal_of")) iptalEdilen.insert(*i);
  std::vector<OdemeSatiri> o;
  for (const auto& r : odemeler) {
    if (r.metin("iptal_of")) continue;
    const std::string id = r.metin("id").value_or("");
    o.push_back({id, r.metin("yontem").value_or(""), r.sayi("tutar").value_or(0), iptalEdilen.count(id) > 0});
  }
  return o;
}

Kayit odemeKaydi(int64_t istenen, int64_t kalan, bool hesapKapatabilir) {
  if (istenen <= 0 || kalan <= 0) return {};
  const int64_t t = std::min(istenen, kalan);
  return {t, t == kalan && hesapKapatabilir};
}

OdenecekTutar kalanaUy(OdenecekTutar o, int64_t kalan) {
  if (o.tutar <= 0 || o.tutar > kalan) return {kalan, false};
  return o;
}

AlinanSonucu alinanGirildi(int64_t yazilan, int64_t odenecek, int64_t kalan) {
  if (yazilan > 0 && yazilan < odenecek) {
    const int64_t k = std::min(yazilan, kalan);
    return {k, k};
  }
  return {std::max(odenecek, yazilan), std::nullopt};
}

}  // namespace tabvela::screens::odeme
