#include "app/data/katalog/talimat_kurallari.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/base/metin.h"

namespace tabvela::data::katalog {
namespace {

std::string anahtar(std::string_view s) { return base::trKucuk(base::kirp(s)); }

std::string hucre(const base::CsvSatir& r, size_t i) { return i < r.size() ? std::string(base::kirp(r[i])) : std::string(); }

}  // namespace

std::vector<DosyaTalimati> talimatDosyasiniOku(const std::vector<base::CsvSatir>& satirlar) {
  std::vector<DosyaTalimati> o;
  std::map<std::string, size_t> yer;
  std::vector<std::set<std::string>> gorulen;
  for (size_t i = 0; i < satirlar.size(); ++i) {
    const auto& r = satirlar[i];
    if (i == 0 && anahtar(hucre(r, 0)) == "talimat") continue;
    const std::string ad = hucre(r, 0);
    if (ad.empty()) continue;
    const std::string tipHucresi = anahtar(hucre(r, 1));
    const bool coklu = tipHucresi.find("çoklu") != std::string::npos || tipHucresi.find("coklu") != std::string::npos ||
                       tipHucresi.find("multi") != std::string::npos;
    auto [it, yeni] = yer.emplace(anahtar(ad), o.size());
    if (yeni) {
      o.push_back({ad, coklu ? "coklu" : "tek", {}});
      gorulen.emplace_back();
    }
    const std::string secenek = hucre(r, 2);
    if (!secenek.empty() && gorulen[it->second].insert(anahtar(secenek)).second) o[it->second].secenekler.push_back(secenek);
  }
  return o;
}

TalimatAktarimPlani talimatAktarimPlani(const std::vector<DosyaTalimati>& dosya, const std::vector<KayitliTalimat>& kayitli) {
  TalimatAktarimPlani p;
  for (const auto& t : dosya) {
    TalimatAktarimi k{std::nullopt, t.ad, t.tip, {}, 0};
    std::set<std::string> var;
    const auto mevcut = std::find_if(kayitli.begin(), kayitli.end(),
                                     [&](const KayitliTalimat& x) { return anahtar(x.ad) == anahtar(t.ad); });
    if (mevcut != kayitli.end()) {
      k.mevcutId = mevcut->id;
      for (const auto& s : mevcut->aktifSecenekler) var.insert(anahtar(s));
      k.ilkSira = static_cast<int64_t>(mevcut->aktifSecenekler.size());
    } else {
      ++p.yeniTalimat;
    }
    for (const auto& s : t.secenekler)
      if (!var.count(anahtar(s))) k.yeniSecenekler.push_back(s);
    p.yeniSecenek += static_cast<int>(k.yeniSecenekler.size());
    p.kalemler.push_back(std::move(k));
  }
  return p;
}

std::string aktarimOzeti(const TalimatAktarimPlani& p) {
  std::string o = p.yeniTalimat ? std::to_string(p.yeniTalimat) + " yeni talimat" : "Yeni talimat yok";
  o += " · ";
  o += p.yeniSecenek ? std::to_string(p.yeniSecenek) + " yeni seçenek" : "yeni seçenek yok";
  o += " eklenecek.";
  if (!p.yeniTalimat && !p.yeniSecenek) o += " Dosyadaki her şey zaten tanımlı.";
  return o;
}

std::string talimatTipiAdi(const std::string& tip) { return tip == "coklu" ? "Çoklu seçim" : "Tek seçim"; }

std::vector<base::CsvSatir> talimatDisaAktarimi(const std::vector<DisaTalimat>& talimatlar) {
  std::vector<base::CsvSatir> o = {{"Talimat", "Tip", "Seçenek"}};
  for (const auto& t : talimatlar) {
    if (t.aktifSecenekler.empty()) o.push_back({t.ad, talimatTipiAdi(t.tip), ""});
    for (const auto& s : t.aktifSecenekler) o.push_back({t.ad, talimatTipiAdi(t.tip), s});
  }
  return o;
}

ListePlani listePlani(const std::vector<ListeGirdisi>& satirlar, const std::vector<std::string>& kaldirilanlar, bool alerjen) {
  ListePlani p;
  p.sil = kaldirilanlar;
  int64_t sira = 0;
  for (const auto& s : satirlar) {
    const std::string ad(base::kirp(s.ad));
    if (ad.empty()) continue;
    p.yaz.push_back({s.id, ad, sira++, s.aktif, alerjen || s.fiseYaz});
  }
  return p;
}

}  // namespace tabvela::data::katalog
