#include "app/screens/ayarlar/kullanici_metinleri.h"

#include <algorithm>

#include "app/base/metin.h"
#include "app/data/yetki/etkin.h"
#include "app/data/yetki/katalog.h"
#include "app/data/yetki/roller.h"

namespace tabvela::screens::ayarlar {

namespace yetki = data::yetki;

bool sahipMi(const std::optional<std::string>& rol) { return rol && *rol == yetki::SAHIP; }

bool posaGirer(const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  return sahipMi(rol) || (grup && yetki::grupPosta(*grup));
}
bool paneleGirer(const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  return sahipMi(rol) || (grup && yetki::grupPanelde(*grup));
}
bool uyeGuclu(const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  return (rol && *rol == "yonetici") || (grup && yetki::grupGuclu(*grup));
}

std::string grupEtiketi(const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  if (sahipMi(rol)) return "Sahip";
  if (grup) return grup->ad;
  return "Grup yok";
}

std::string erisimEtiketi(bool aktif, const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  if (!aktif) return "Kapalı";
  const bool pos = posaGirer(rol, grup), panel = paneleGirer(rol, grup);
  if (pos && panel) return "POS + Yönetim paneli";
  if (pos) return "POS";
  if (panel) return "Yönetim paneli";
  return "Yok";
}

int acikYetkiSayisi(const KullaniciGrubu& g) {
  int n = 0;
  for (const auto& y : yetki::YETKILER)
    if (yetki::acikMi(g.yetkiler, y.anahtar)) ++n;
  return n;
}

std::string grupPosMetni(const KullaniciGrubu& g) {
  if (g.tip == "panel") return "Girmez — POS uygulamasını açamaz";
  if (g.tip == "mesai") return "Yalnız mesai giriş-çıkışı";
  if (g.tip == "yonetici") return "Tüm POS yetkileri · yönetici";
  if (g.tip == "stajyer") return "Alıştırma kipi";
  const std::string gorev = yetki::grupGorevi(g);
  std::string etiket = gorev;
  for (const auto& s : yetki::POS_GOREV_SECENEKLER)
    if (s.deger == gorev) etiket = std::string(s.etiket);
  return std::to_string(acikYetkiSayisi(g)) + " / " + std::to_string(POS_YETKI_SAYISI) + " yetki · görevi: " + etiket;
}

std::string grupPanelMetni(const KullaniciGrubu& g) {
  std::vector<std::string> acik;
  if (yetki::acikMi(g.boYetkiler, "kullanici")) acik.emplace_back("Kullanıcı yönetimi");
  for (const auto& b : yetki::BO_YETKILER)
    if (b.anahtar != "kullanici" && yetki::acikMi(g.boYetkiler, b.anahtar)) acik.emplace_back(b.etiket);
  if (acik.empty()) return "Girmez — yönetim paneline giremez";
  if (acik.size() == std::size(yetki::BO_YETKILER)) return "Tüm bölümler";
  std::string m;
  for (const auto& a : acik) m += (m.empty() ? "" : ", ") + a;
  return m;
}

GrupOzeti grupOzeti(const KullaniciGrubu& g) { return {grupPosMetni(g), grupPanelMetni(g)}; }

std::string eklendiMetni(const std::string& ad, const KullaniciGrubu* grup) {
  const bool pos = grup && yetki::grupPosta(*grup), panel = grup && yetki::grupPanelde(*grup);
  std::string m = ad + " eklendi";
  if (pos && panel) m += "; POS uygulamasına ve yönetim paneline girebilir";
  else if (pos) m += "; POS uygulamasına girebilir";
  else if (panel) m += "; yönetim paneline girebilir";
  return m + ". Aşağıdaki e-posta ve şifreyi kendisine ver — bu şifre sayfadan çıkınca bir daha gösterilmez.";
}

std::string kimlikNeMetni(bool eposta, bool sifre) {
  if (eposta && sifre) return "giriş e-postası ve giriş şifresi";
  return eposta ? "giriş e-postası" : "giriş şifresi";
}

std::optional<int64_t> limitCoz(std::string_view yazilan) {
  const std::string_view t = base::kirp(yazilan);
  if (t.empty()) return std::nullopt;
  if (t.size() > 6 || !std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return 0;
  return std::clamp<int64_t>(std::stoll(std::string(t)), 0, 100);
}

YetkiHaritasi istisnaDegis(const YetkiHaritasi& kisisel, std::string_view anahtar,
                           const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  const bool simdi = yetki::etkinYetki(rol, kisisel, anahtar, grup);
  const bool gruptan = yetki::etkinYetki(rol, {}, anahtar, grup);
  YetkiHaritasi yeni = kisisel;
  const std::string k(anahtar);
  if (!simdi == gruptan) yeni.erase(k);
  else yeni[k] = !simdi;
  return yeni;
}

int istisnaSayisi(const YetkiHaritasi& kisisel, const std::optional<std::string>& rol, const KullaniciGrubu* grup) {
  int n = 0;
  for (const auto& [k, v] : kisisel)
    if (v != yetki::etkinYetki(rol, {}, k, grup)) ++n;
  return n;
}

bool haritaDegisti(const YetkiHaritasi& taslak, const std::optional<YetkiHaritasi>& kayitli) {
  return taslak != kayitli.value_or(YetkiHaritasi{});
}

bool grupAdiVar(const std::vector<KullaniciGrubu>& gruplar, std::string_view ad, std::string_view haric) {
  const std::string aranan = base::trKucuk(base::kirp(ad));
  return std::any_of(gruplar.begin(), gruplar.end(), [&](const KullaniciGrubu& g) {
    return g.id != haric && base::trKucuk(base::kirp(g.ad)) == aranan;
  });
}

const KullaniciGrubu* grupBul(const std::vector<KullaniciGrubu>& gruplar, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  for (const auto& g : gruplar)
    if (g.id == *id) return &g;
  return nullptr;
}

std::vector<KullaniciGorunumu> kullaniciGorunumleri(const std::vector<KullaniciSatiri>& satirlar,
                                                    const std::vector<KullaniciGrubu>& gruplar,
                                                    const KullaniciFiltresi& f) {
  const std::string arama = base::trKucuk(base::kirp(f.arama));
  std::vector<KullaniciGorunumu> l;
  for (const auto& s : satirlar) {
    const KullaniciGrubu* g = grupBul(gruplar, s.grupId);
    KullaniciGorunumu v{s, grupEtiketi(s.rol, g), erisimEtiketi(s.aktif, s.rol, g), g};
    if (f.durum == "aktif" && !s.aktif) continue;
    if (f.durum == "pasif" && s.aktif) continue;
    const bool pos = s.aktif && posaGirer(s.rol, g), panel = s.aktif && paneleGirer(s.rol, g);
    if (f.erisim == "pos" && !pos) continue;
    if (f.erisim == "panel" && !panel) continue;
    if (f.erisim == "ikisi" && !(pos && panel)) continue;
    if (f.grup == "grupsuz" && g) continue;
    if (f.grup != "hepsi" && f.grup != "grupsuz" && (!s.grupId || *s.grupId != f.grup)) continue;
    if (!arama.empty()) {
      const auto icinde = [&](const std::string& m) { return base::trKucuk(m).find(arama) != std::string::npos; };
      if (!icinde(s.ad) && !icinde(s.eposta) && !icinde(v.grupEtiketi)) continue;
    }
    l.push_back(std::move(v));
  }
  const auto anahtar = [&](const KullaniciGorunumu& v) -> std::string {
    if (f.sira == "E-posta") return v.satir.eposta;
    if (f.sira == "Yetki grubu") return v.grupEtiketi;
    if (f.sira == "Erişim") return v.erisimEtiketi;
    return v.satir.ad;
  };
  std::stable_sort(l.begin(), l.end(), [&](const KullaniciGorunumu& a, const KullaniciGorunumu& b) {
    int k = 0;
    if (f.sira == "Aktif") k = (a.satir.aktif == b.satir.aktif) ? 0 : (a.satir.aktif ? -1 : 1);
    else k = base::trKarsilastir(anahtar(a), anahtar(b));
    return f.artan ? k < 0 : k > 0;
  });
  return l;
}

std::vector<base::CsvSatir> kullaniciCsv(const std::vector<KullaniciGorunumu>& liste) {
  std::vector<base::CsvSatir> r{{"Ad", "E-posta", "Yetki grubu", "Erişim", "Aktif"}};
  for (const auto& v : liste)
    r.push_back({v.satir.ad, v.satir.eposta, v.grupEtiketi, v.erisimEtiketi, v.satir.aktif ? "Evet" : "Hayır"});
  return r;
}

}  // namespace tabvela::screens::ayarlar
