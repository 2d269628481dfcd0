#include "app/screens/adisyon/gorunum_gruplari.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::screens::adisyon {

std::vector<AdisyonGorunumu> gorunumSecenekleri(bool siraKullan, bool koltukVar) {
  std::vector<AdisyonGorunumu> o;
  if (siraKullan) o.push_back(AdisyonGorunumu::SirayaGore);
  o.push_back(AdisyonGorunumu::Sirayla);
  if (koltukVar) o.push_back(AdisyonGorunumu::KoltugaGore);
  return o;
}

AdisyonGorunumu gecerliGorunum(std::optional<AdisyonGorunumu> secilen, bool siraKullan, bool koltukVar) {
  const auto s = gorunumSecenekleri(siraKullan, koltukVar);
  if (secilen && std::find(s.begin(), s.end(), *secilen) != s.end()) return *secilen;
  return s.front();
}

std::string_view gorunumAdi(AdisyonGorunumu g) {
  switch (g) {
    case AdisyonGorunumu::SirayaGore: return "Sıraya göre";
    case AdisyonGorunumu::KoltugaGore: return "Koltuğa göre";
    case AdisyonGorunumu::Sirayla: break;
  }
  return "Sırayla";
}

int64_t satirTutar(const GorunumSatiri& s) {
  if (s.ikram) return 0;
  const auto brut = static_cast<int64_t>(std::llround(static_cast<double>(s.birimFiyat) * s.adet));
  return std::max<int64_t>(0, brut - s.iskonto);
}

namespace {

void satirEkle(SatirGrubu& g, const std::vector<GorunumSatiri>& satirlar, size_t i) {
  const auto& s = satirlar[i];
  g.satirlar.push_back(i);
  g.tutar += satirTutar(s);
  g.kalemler.insert(g.kalemler.end(), s.kalemIdleri.begin(), s.kalemIdleri.end());
  if (!s.gonderildi) g.gonderilmemisKalemler.insert(g.gonderilmemisKalemler.end(), s.kalemIdleri.begin(),
                                                    s.kalemIdleri.end());
}

}  // namespace

std::vector<SatirGrubu> koltugaGore(const std::vector<GorunumSatiri>& satirlar) {
  std::map<int64_t, SatirGrubu> m;  // shared (-1) first, then seats ascending
  for (size_t i = 0; i < satirlar.size(); ++i) {
    const auto k = satirlar[i].koltuk;
    auto& g = m[k ? *k : -1];
    if (g.anahtar.empty()) {
      g.anahtar = k ? "k" + std::to_string(*k) : "ortak";
      g.bant = k ? "KOLTUK " + std::to_string(*k) : "ORTAK";
      g.koltuk = k;
    }
    satirEkle(g, satirlar, i);
  }
  std::vector<SatirGrubu> o;
  for (auto& [_, g] : m) o.push_back(std::move(g));
  return o;
}

std::vector<SatirGrubu> sirayaGore(const std::vector<GorunumSatiri>& satirlar,
                                   const std::vector<data::adisyon::TabKalemi>& kalemler) {
  std::map<int64_t, std::vector<data::SiraKalemi>> durumlar;
  for (const auto& k : kalemler)
    if (!k.modifierParentId)
      durumlar[k.servisSira.value_or(0)].push_back(
          {k.gonderildiAt.has_value(), k.hazirlaAt.has_value(),
           k.durum.value_or("")});
  std::map<int64_t, SatirGrubu> m;
  for (size_t i = 0; i < satirlar.size(); ++i) {
    const int64_t n = satirlar[i].servisSira;
    auto& g = m[n];
    if (g.anahtar.empty()) {
      g.anahtar = "s" + std::to_string(n);
      g.sira = n;
      if (n != data::SIRASIZ) g.bant = base::trBuyuk(data::siraAdi(n));
      g.durum = data::siraDurumu(durumlar[n]);
      g.hazirlanabilir = data::hazirlanabilir(n, durumlar[n]);
    }
    satirEkle(g, satirlar, i);
  }
  std::vector<SatirGrubu> o;
  bool okVerildi = false;
  for (auto& [_, g] : m) {
    if (g.hazirlanabilir && !okVerildi) g.ok = okVerildi = true;
    o.push_back(std::move(g));
  }
  return o;
}

std::string_view siraDurumMetni(data::SiraDurumu d) {
  switch (d) {
    case data::SiraDurumu::Sirada: return "Sırada bekliyor";
    case data::SiraDurumu::Mutfakta: return "Mutfakta";
    case data::SiraDurumu::Hazir: return "Hazır";
    case data::SiraDurumu::Gonderilmedi: break;
  }
  return "Henüz kaydedilmedi";
}

}  // namespace tabvela::screens::adisyon
