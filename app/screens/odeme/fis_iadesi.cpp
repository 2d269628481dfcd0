#include "app/screens/odeme/fis_iadesi.h"

#include <algorithm>
#include <cmath>

#include "app/base/para.h"

namespace tabvela::screens::odeme {
namespace {

double ondalik(const data::Satir& r, const char* kolon, double yoksa) {
  const auto& d = r[kolon];
  if (const auto* v = std::get_if<double>(&d)) return *v;
  if (const auto* v = std::get_if<int64_t>(&d)) return static_cast<double>(*v);
  return yoksa;
}

// Quantities are kept to 1/1000, as the item scopes are.
double binde(double v) { return std::round(v * 1000) / 1000; }

}  // namespace

FisIadeDurumu fisIadeDurumu(const std::vector<IadeKalemGirdisi>& kalemler, const std::map<std::string, double>& iadeEdilen,
                            const std::vector<IadeOdemeGirdisi>& odemeler, const std::vector<int64_t>& geriVerilenler,
                            int64_t odenen) {
  FisIadeDurumu d;
  for (const auto& k : kalemler) {
    if (k.secenek) continue;
    IadeSatiri s;
    s.id = k.id;
    s.ad = k.ad;
    s.miktar = k.miktar;
    s.ikram = k.ikram;
    const auto i = iadeEdilen.find(k.id);
    s.kalan = std::max(0.0, binde(k.miktar - (i == iadeEdilen.end() ? 0 : i->second)));
    s.netBirim = tahsilat::netBirim(k.birimFiyat, k.iskontoKurus, k.miktar);
    s.secilebilir = !k.ikram && s.kalan > 0;
    d.secilebilirVar = d.secilebilirVar || s.secilebilir;
    d.kalemler.push_back(std::move(s));
  }
  std::set<std::string> iptalEdilen;
  for (const auto& p : odemeler)
    if (p.iptalOf) iptalEdilen.insert(*p.iptalOf);
  for (const auto& p : odemeler)
    if (!p.iptalOf && p.tutar > 0 && !iptalEdilen.count(p.id)) d.odemeler.push_back({p.id, p.yontem, p.tutar, p.musteriId});
  for (int64_t g : geriVerilenler) d.geriVerilen += g;
  d.enCok = tahsilat::iadeEdilebilir(odenen, d.geriVerilen);
  return d;
}

int64_t secilenTutar(const FisIadeDurumu& d, const std::set<std::string>& secim) {
  double t = 0;
  for (const auto& k : d.kalemler)
    if (k.secilebilir && secim.count(k.id)) t += static_cast<double>(k.netBirim) * k.kalan;
  return std::min(std::max<int64_t>(0, base::yuvarla(t)), d.enCok);
}

int64_t serbestTutar(const FisIadeDurumu& d, int64_t yazilan) {
  return std::min(std::max<int64_t>(0, yazilan), d.enCok);
}

std::set<std::string> tumSecilebilir(const FisIadeDurumu& d) {
  std::set<std::string> o;
  for (const auto& k : d.kalemler)
    if (k.secilebilir) o.insert(k.id);
  return o;
}

IadePlani iadePlani(const FisIadeDurumu& d, const std::set<std::string>& secim, std::optional<int64_t> serbest,
                    bool yenidenAc) {
  IadePlani p;
  p.tutar = serbest ? serbestTutar(d, *serbest) : secilenTutar(d, secim);
  if (!serbest)
    for (const auto& k : d.kalemler)
      if (k.secilebilir && secim.count(k.id)) p.kalemler.push_back({k.id, k.kalan, false});
  if (p.tutar <= 0 || (!serbest && p.kalemler.empty())) {
    p.hata = IADE_YOK;
    p.kalemler.clear();
    return p;
  }
  std::vector<tahsilat::IadeOdemesi> kaynak;
  for (const auto& o : d.odemeler) kaynak.push_back({o.yontem, o.tutar, o.musteriId, std::nullopt});
  p.odemeler = tahsilat::iadePaylari(p.tutar, kaynak);
  if (yenidenAc) {
    std::vector<data::odeme::IadeKalemi> yeni;
    for (const auto& k : d.kalemler) yeni.push_back({k.id, k.miktar, k.ikram});
    p.yeniKalemler = std::move(yeni);
  }
  return p;
}

std::vector<IadeKalemGirdisi> iadeKalemGirdileri(const std::vector<data::adisyon::TabKalemi>& kalemler) {
  std::vector<IadeKalemGirdisi> o;
  for (const auto& r : kalemler) {
    IadeKalemGirdisi k;
    k.id = r.id.value_or("");
    k.ad = r.urunAd.value_or("");
    k.miktar = r.adet();
    k.birimFiyat = r.birimFiyat.value_or(0);
    k.iskontoKurus = r.iskontoKurus.value_or(0);
    k.ikram = r.ikram.value_or(0) != 0;
    k.secenek = r.modifierParentId.has_value();
    o.push_back(std::move(k));
  }
  return o;
}

std::vector<IadeOdemeGirdisi> iadeOdemeGirdileri(const data::Satirlar& odemeler) {
  std::vector<IadeOdemeGirdisi> o;
  for (const auto& r : odemeler)
    o.push_back({r.metin("id").value_or(""), r.metin("yontem").value_or("nakit"), r.sayi("tutar").value_or(0),
                 r.metin("iptal_of"), r.metin("musteri_id")});
  return o;
}

std::map<std::string, double> iadeEdilenAdetler(const data::Satirlar& satirlar) {
  std::map<std::string, double> o;
  for (const auto& r : satirlar)
    if (const auto id = r.metin("iade_of")) o[*id] += ondalik(r, "adet", 0);
  return o;
}

std::vector<int64_t> geriVerilenler(const data::Satirlar& iadeler) {
  std::vector<int64_t> o;
  for (const auto& r : iadeler) o.push_back(r.sayi("geri_verilen").value_or(0));
  return o;
}

}  // namespace tabvela::screens::odeme
