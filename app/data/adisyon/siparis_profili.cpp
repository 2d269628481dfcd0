#include "app/data/adisyon/siparis_profili.h"

#include <algorithm>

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
          s.sayi("aktif").value_or(1) != 0};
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

}  // namespace tabvela::data::adisyon
