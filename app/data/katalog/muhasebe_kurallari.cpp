#include "app/data/katalog/muhasebe_kurallari.h"

#include "app/base/metin.h"

namespace tabvela::data::katalog {

std::string adAnahtari(std::string_view ad) { return base::trKucuk(base::kirp(ad)); }

bool adCakisiyor(std::string_view ad, const std::vector<AdliKayit>& kayitlar, std::string_view kendiId) {
  const std::string k = adAnahtari(ad);
  if (k.empty()) return false;
  for (const auto& r : kayitlar)
    if (r.id != kendiId && adAnahtari(r.ad) == k) return true;
  return false;
}

std::string grupSilmeEngeli(const std::string& ad, int64_t urunSayisi, bool listeden) {
  if (urunSayisi <= 0) return {};
  std::string m = "\"" + ad + "\" grubunda " + std::to_string(urunSayisi) +
                  " ürün var. Önce o ürünleri başka bir gruba taşı — grupsuz ürünün KDV'si ve üretim merkezi çözülemez.";
  if (listeden) m += " (Grubu satıştan kaldırmak istiyorsan içinden Pasife al'ı kullan.)";
  return m;
}

std::vector<GrupProfili> yirmininAltindakiGruplar(const std::vector<GrupProfili>& gruplar,
                                                  const std::map<std::string, int64_t>& profilOranlari) {
  std::vector<GrupProfili> o;
  for (const auto& g : gruplar) {
    if (!g.vergiProfiliId) continue;
    const auto it = profilOranlari.find(*g.vergiProfiliId);
    if (it != profilOranlari.end() && it->second < 20) o.push_back(g);
  }
  return o;
}

std::vector<std::pair<std::string, std::string>> yirmininAltindakiUrunler(
    const std::vector<std::pair<std::string, std::string>>& urunProfilleri, const std::map<std::string, int64_t>& profilOranlari) {
  std::vector<std::pair<std::string, std::string>> o;
  for (const auto& [urun, profil] : urunProfilleri) {
    const auto it = profilOranlari.find(profil);
    if (it != profilOranlari.end() && it->second < 20) o.emplace_back(urun, profil);
  }
  return o;
}

std::optional<std::string> barRuhsatiProfili(const std::vector<ProfilOzeti>& profiller) {
  for (const auto& p : profiller)
    if (p.oran == 20 && p.ad == BAR_RUHSATI_PROFILI) return p.id;
  return std::nullopt;
}

}  // namespace tabvela::data::katalog
