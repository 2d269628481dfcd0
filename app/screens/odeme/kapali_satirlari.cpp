#include "app/screens/odeme/kapali_satirlari.h"

#include <algorithm>
#include <cstdio>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/data/kanal.h"

namespace tabvela::screens::odeme {

std::string kapaliBaslik(const std::optional<std::string>& tip, const std::optional<std::string>& tableId,
                         const std::map<std::string, std::string>& masaAdlari) {
  const std::optional<std::string_view> t = tip ? std::optional<std::string_view>(*tip) : std::nullopt;
  if (data::masasiz(t)) return std::string(data::kanalAd(t));
  if (tableId) {
    const auto i = masaAdlari.find(*tableId);
    if (i != masaAdlari.end()) return i->second;
  }
  return "(masa yok)";
}

std::string acanMetni(const data::odeme::OdenmisTab& t) {
  if (!t.acanUser && !t.acanAd) return "—";
  const std::string ad(base::kirp(t.acanAd.value_or("")));
  return ad.empty() ? "(isimsiz)" : ad;
}

bool aramaEslesir(const std::string& arama, const std::vector<std::string>& metinler) {
  const std::string a = base::trKucuk(base::kirp(arama));
  if (a.empty()) return true;
  for (const auto& m : metinler)
    if (base::trKucuk(m).find(a) != std::string::npos) return true;
  return false;
}

namespace {
bool metinKolonu(OdemeKolonu k) {
  return k == OdemeKolonu::tabvela || k == OdemeKolonu::yontem || k == OdemeKolonu::personel;
}
}  // namespace

OdemeSiralamasi basligaDokun(OdemeSiralamasi s, OdemeKolonu k) {
  if (s.kolon == k) return {k, !s.artan};
  return {k, metinKolonu(k)};
}

std::string siraIsareti(const OdemeSiralamasi& s, OdemeKolonu k) {
  if (s.kolon != k) return "⇅";
  return s.artan ? "▲" : "▼";
}

void odemeleriSirala(std::vector<OdemeListeSatiri>& v, const OdemeSiralamasi& s) {
  auto metin = [&s](const OdemeListeSatiri& x) -> std::string {
    switch (s.kolon) {
      case OdemeKolonu::tabvela: return base::trKucuk(x.baslik);
      case OdemeKolonu::yontem: return base::trKucuk(x.yontemMetni);
      default: return base::trKucuk(x.acan);
    }
  };
  auto kucuk = [&](const OdemeListeSatiri& a, const OdemeListeSatiri& b) {
    switch (s.kolon) {
      case OdemeKolonu::odenen: return a.tab.odenen < b.tab.odenen;
      case OdemeKolonu::bahsis: return a.tab.bahsis < b.tab.bahsis;
      case OdemeKolonu::saat: return a.tab.kapandiAt.value_or("") < b.tab.kapandiAt.value_or("");
      default: return base::trKarsilastir(metin(a), metin(b)) < 0;
    }
  };
  std::stable_sort(v.begin(), v.end(), [&](const OdemeListeSatiri& a, const OdemeListeSatiri& b) {
    return s.artan ? kucuk(a, b) : kucuk(b, a);
  });
}

Onizleme fisOnizlemesi(const std::vector<data::adisyon::TabKalemi>& kalemler) {
  std::map<std::string, int64_t> secenekFiyati;
  for (const auto& r : kalemler)
    if (r.modifierParentId) secenekFiyati[*r.modifierParentId] += r.birimFiyat.value_or(0);
  Onizleme o;
  double ara = 0;
  for (const auto& r : kalemler) {
    if (r.modifierParentId) continue;
    const double m = r.adet();
    const bool ikram = r.ikram.value_or(0) != 0;
    char b[32];
    std::snprintf(b, sizeof b, "%g× ", m);
    std::string metin = (m != 1 ? std::string(b) : "") + r.urunAd.value_or("") + (ikram ? " (ikram)" : "");
    const auto i = secenekFiyati.find(r.id.value_or(""));
    const double t = static_cast<double>(r.birimFiyat.value_or(0) + (i == secenekFiyati.end() ? 0 : i->second)) * m;
    if (!ikram) ara += t;
    o.satirlar.push_back({std::move(metin), ikram ? std::nullopt : std::optional<int64_t>(base::yuvarla(t))});
  }
  o.araToplam = base::yuvarla(ara);
  return o;
}

}  // namespace tabvela::screens::odeme
