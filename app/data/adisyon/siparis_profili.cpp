#include "app/data/adisyon/siparis_profili.h"

#include <algorithm>

#include "app/base/metin.h"

namespace tabvela::data::adisyon {

SiparisProfili siparisProfiliOku(const Satir& s) {
  auto bayrak = [&](const char* k) { return s.sayi(k).value_or(0) != 0; };
  SiparisProfili p;
  p.id = s.metin("id").value_or("");
  p.ad = s.metin("ad").value_or("");
  p.tip = s.metin("tip").value_or("genel");
  p.fiyatListesiId = s.metin("fiyat_listesi_id");
  p.otomatik = bayrak("otomatik");
  p.aktif = s.sayi("aktif").value_or(1) != 0;
  p.oncelik = s.sayi("oncelik").value_or(0);
  p.takeawayModu = s.metin("takeaway_modu").value_or("kapali");
  p.musteriZorunlu = bayrak("musteri_zorunlu");
  p.teslimKoduFiste = bayrak("teslim_kodu_fiste");
  p.sonrakiSiparislerde = bayrak("sonraki_siparislerde");
  p.odenmemisKalemlere = bayrak("odenmemis_kalemlere");
  return p;
}

ProfilZamani profilZamaniOku(const Satir& s) {
  return {s.metin("profil_id").value_or(""),       s.sayi("gunler").value_or(127),
          s.sayi("baslangic_dk").value_or(0),      s.sayi("bitis_dk").value_or(0),
          s.sayi("dogrudan_satis").value_or(0) != 0, s.sayi("masa_siparisi").value_or(0) != 0,
          s.sayi("aktif").value_or(1) != 0,          s.metin("id").value_or("")};
}

bool zamanPencereAktif(const ProfilZamani& z, const base::YerelTarih& an) {
  const int64_t m = an.saat * 60 + an.dakika;
  auto gunde = [&](int g) { return (z.gunler >> g) & 1; };
  if (z.bitisDk > z.baslangicDk) return gunde(an.haftaGunu) && z.baslangicDk <= m && m < z.bitisDk;
  return (m >= z.baslangicDk && gunde(an.haftaGunu)) || (m < z.bitisDk && gunde((an.haftaGunu + 6) % 7));
}

const SiparisProfili* aktifProfilSec(const std::vector<SiparisProfili>& profiller,
                                     const std::vector<ProfilZamani>& zamanlar,
                                     const std::optional<std::string>& seciliId, const base::YerelTarih& an,
                                     std::optional<std::string_view> satisTuru) {
  if (seciliId)
    for (const auto& p : profiller)
      if (p.id == *seciliId) return &p;
  auto uygun = [&](const ProfilZamani& z) {
    if (!z.aktif) return false;
    if (!satisTuru) return true;
    if (*satisTuru == "dogrudan") return z.dogrudanSatis;
    if (*satisTuru == "masa") return z.masaSiparisi;
    return false;
  };
  const SiparisProfili* secilen = nullptr;
  for (const auto& p : profiller) {
    if (!p.otomatik) continue;
    const bool pencerede = std::any_of(zamanlar.begin(), zamanlar.end(), [&](const ProfilZamani& z) {
      return z.profilId == p.id && uygun(z) && zamanPencereAktif(z, an);
    });
    if (pencerede && (!secilen || p.oncelik > secilen->oncelik)) secilen = &p;
  }
  return secilen;
}

ListeFiyatlari listeFiyatlariOku(const Satirlar& kalemler) {
  ListeFiyatlari o;
  for (const auto& k : kalemler) {
    const auto liste = k.metin("liste_id"), urun = k.metin("product_id");
    const auto fiyat = k.sayi("fiyat");
    if (liste && urun && fiyat) o[{*liste, *urun}] = *fiyat;
  }
  return o;
}

int64_t resolveTabanFiyat(std::string_view urunId, int64_t fiyat, bool acikFiyat, const SiparisProfili* profil,
                          const ListeFiyatlari& liste) {
  if (acikFiyat || !profil || !profil->fiyatListesiId) return fiyat;
  const auto it = liste.find({*profil->fiyatListesiId, std::string(urunId)});
  if (it == liste.end()) return fiyat;
  return profil->tip == "happyhour" ? std::min(it->second, fiyat) : it->second;
}

std::vector<std::string> fiyatiDegisecekler(const std::vector<FiyatAdayi>& adaylar, const SiparisProfili& profil,
                                            const ListeFiyatlari& liste) {
  std::vector<std::string> o;
  for (const auto& a : adaylar) {
    if (a.acikFiyat) continue;  // a price typed at sale is never replaced
    const int64_t f = resolveTabanFiyat(a.urunId, a.urunFiyat, a.acikFiyat, &profil, liste);
    if (f > 0 && f != a.birimFiyat) o.push_back(a.kalemId);
  }
  return o;
}

std::optional<int64_t> saatDakikasi(std::string_view s) {
  s = base::kirp(s);
  const auto rakam = [](char ch) { return ch >= '0' && ch <= '9'; };
  const auto iki = s.find(':');
  if (iki == std::string_view::npos || iki < 1 || iki > 2 || s.size() != iki + 3) return std::nullopt;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != iki && !rakam(s[i])) return std::nullopt;
  const int64_t saat = std::stoll(std::string(s.substr(0, iki))), dakika = std::stoll(std::string(s.substr(iki + 1)));
  if (saat > 23 || dakika > 59) return std::nullopt;
  return saat * 60 + dakika;
}

std::string dakikaSaati(int64_t dk) {
  dk = std::clamp<int64_t>(dk, 0, 24 * 60 - 1);
  const auto iki = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return iki(dk / 60) + ":" + iki(dk % 60);
}

std::string gunlerMetni(int64_t gunler) {
  static constexpr const char* KISA[7] = {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
  if ((gunler & 127) == 127) return "Her gün";
  std::string o;
  for (int g = 0; g < 7; ++g)
    if ((gunler >> g) & 1) o += (o.empty() ? "" : ", ") + std::string(KISA[g]);
  return o.empty() ? "Gün seçilmedi" : o;
}

std::string profilZamanMetni(const SiparisProfili& p, const std::vector<ProfilZamani>& zamanlar) {
  std::vector<const ProfilZamani*> etkin;
  for (const auto& z : zamanlar)
    if (z.profilId == p.id && z.aktif) etkin.push_back(&z);
  if (!p.otomatik || etkin.empty()) return "POS'ta elle";
  const ProfilZamani& z = *etkin.front();
  std::string o = gunlerMetni(z.gunler) + " · " + dakikaSaati(z.baslangicDk) + "–" + dakikaSaati(z.bitisDk);
  if (etkin.size() > 1) o += " · +" + std::to_string(etkin.size() - 1) + " zaman";
  return o;
}

std::optional<std::pair<std::string, std::string>> profilKaydiReddi(const ProfilFormu& f) {
  if (base::kirp(f.ad).empty()) return std::pair<std::string, std::string>{"Ad gerekli", "Profil adı boş olamaz."};
  if (f.hazirlikSuresiDk && *f.hazirlikSuresiDk != 0 && (*f.hazirlikSuresiDk < 1 || *f.hazirlikSuresiDk > 480))
    return std::pair<std::string, std::string>{"Süre geçersiz", "Hazırlık süresi 1–480 dakika arasında olmalı."};
  for (const auto& z : f.zamanlar) {
    const auto bas = saatDakikasi(z.baslangic), bit = saatDakikasi(z.bitis);
    if (!bas || !bit)
      return std::pair<std::string, std::string>{"Saat geçersiz", "Saatleri SS:DD olarak gir (ör. 16:00)."};
    if (*bas == *bit) return std::pair<std::string, std::string>{"Saat geçersiz", "Başlangıç ve bitiş aynı olamaz."};
    if (!z.dogrudanSatis && !z.masaSiparisi)
      return std::pair<std::string, std::string>{
          "Sipariş türü seç", "Her zaman satırında Doğrudan satış ya da Masa siparişinden en az biri işaretli olmalı."};
  }
  return std::nullopt;
}

}  // namespace tabvela::data::adisyon
