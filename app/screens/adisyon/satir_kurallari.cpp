#include "app/screens/adisyon/satir_kurallari.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/screens/adisyon/satis_siniri.h"

namespace tabvela::screens::adisyon {

bool gonderilmemis(const GorunumSatiri& s, bool kapili) { return kapili ? !s.gonderildi : s.sonDurum == "yeni"; }

std::string satirDurumMetni(const GorunumSatiri& s, bool kapili) {
  if (s.hazirlandi) return "Hazırlandı";
  if (s.gonderildi) return "Mutfağa gitti";
  return kapili ? "Kaydedilmedi" : "Tabvelada";
}

bool iptalEdebilir(bool gonderilmemis, bool kalemGeriAl, bool kalemIptal) {
  return (gonderilmemis && kalemGeriAl) || kalemIptal;
}

Ret iptalYetkisiYok(const GorunumSatiri& s) {
  return {"İptal yetkin yok", s.tur == SatirTuru::Kombo
                                  ? "Mutfağa/bara düşmüş menüyü yalnız yetkili iptal edebilir. Yöneticini çağır."
                                  : "Mutfağa/bara düşmüş kalemi yalnız yetkili iptal edebilir. Yöneticini çağır."};
}


std::string tumSatirIptalEtiketi(const GorunumSatiri& s, bool gonderilmemis) {
  const bool tek = s.adet <= 1;
  if (gonderilmemis) return tek ? "Tabveladan kaldır" : miktarMetni(s.adet) + " adedin hepsini kaldır";
  return tek ? "Satırı iptal et" : "Satırı iptal et (" + miktarMetni(s.adet) + " adet)";
}

std::string iptalBasligi(const GorunumSatiri& s, bool birim) {
  if (s.tur == SatirTuru::Kombo) return "Menü iptal";
  return birim || s.adet <= 1 ? "Kalem iptal" : "Satır iptal";
}

std::vector<std::string> birimKalemleri(const GorunumSatiri& s) {
  if (s.tur == SatirTuru::Kombo) return s.kalemIdleri;
  if (s.tur == SatirTuru::Secenekli && !s.orneklar.empty()) return s.orneklar.back();
  return {s.sonKalemId};
}

std::vector<std::string> sonBirimler(const GorunumSatiri& s, int64_t n) {
  if (s.tur == SatirTuru::Kombo) return s.kalemIdleri;
  std::vector<std::string> ids;
  const auto adet = static_cast<int64_t>(s.orneklar.size());
  for (int64_t i = std::max<int64_t>(0, adet - n); i < adet; ++i)
    ids.insert(ids.end(), s.orneklar[i].begin(), s.orneklar[i].end());
  return ids;
}

int64_t satirBrutu(const GorunumSatiri& s) {
  return static_cast<int64_t>(std::llround(static_cast<double>(s.birimFiyat) * s.adet));
}

UygunKalemler indirimeUygun(const std::vector<data::adisyon::TabKalemi>& kalemler,
                            const std::vector<std::string>& kalemIdleri, const UrunKuraliBul& urun,
                            const std::optional<std::set<std::string>>& kapsam, bool ikramDahil) {
  std::map<std::string, std::optional<std::string>> urunu;  // line id → product id
  for (const auto& k : kalemler) urunu[k.id.value_or("")] = k.productId;
  const std::set<std::string> istenen(kalemIdleri.begin(), kalemIdleri.end());
  UygunKalemler u;
  for (const auto& k : kalemler) {
    const std::string id = k.id.value_or("");
    if (!istenen.empty() && !istenen.count(id)) continue;
    if (k.modifierParentId || (!ikramDahil && k.ikram.value_or(0) != 0)) continue;
    const auto bas = k.comboParentId;
    if (!bas && k.comboAd) continue;  // a combo's head carries no price
    const UrunKurali kural = urun(bas ? urunu[*bas] : k.productId);
    // The scope reads the line's own product; the permission its combo's.
    const UrunKurali kendi = bas ? urun(k.productId) : kural;
    if (kapsam && (!kendi.muhasebeGrupId || !kapsam->count(*kendi.muhasebeGrupId))) {
      ++u.kapsamDisi;
      continue;
    }
    if (!kural.indirimEdilebilir) {
      ++u.kapali;
      continue;
    }
    const auto tutar = static_cast<int64_t>(std::llround(static_cast<double>(k.birimFiyat.value_or(0)) * k.adet()));
    u.kalemler.push_back({id, tutar});
    u.toplam += std::max<int64_t>(0, tutar);
  }
  return u;
}

}  // namespace tabvela::screens::adisyon
