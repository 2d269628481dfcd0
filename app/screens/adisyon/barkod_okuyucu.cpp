#include "app/screens/adisyon/barkod_okuyucu.h"

#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::screens::adisyon {
namespace {

size_t karakterSayisi(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) base::utf8Oku(s, i);
  return n;
}

}  // namespace

TusSonucu BarkodOkuyucu::tus(const TusBasimi& t) {
  if (t.ctrl || t.alt || t.meta) return {};
  if (t.alanda && !alanaIzinVer_) {
    tampon_.clear();
    return {};
  }
  if (son_ && t.zamanMs - *son_ > BARKOD_TUS_ARASI_MS) tampon_.clear();
  son_ = t.zamanMs;
  if (t.tus == "Enter") {
    const std::string kod(base::kirp(tampon_));
    tampon_.clear();
    if (karakterSayisi(kod) < BARKOD_EN_AZ) return {};
    return {kod, true};
  }
  // Named keys (Shift, Tab, ArrowLeft …) are not characters of a code.
  if (t.tus.empty() || karakterSayisi(t.tus) != 1) return {};
  tampon_ += t.tus;
  if (karakterSayisi(tampon_) > BARKOD_EN_COK) tampon_.clear();
  return {};
}

TaramaKarari taramaKarari(const std::string& kod, const std::optional<BulunanUrun>& urun,
                          const std::vector<IndirimKodu>& indirimler, bool adisyonBos, bool menuYonet) {
  if (urun) {
    if (urun->tekBasinaSatilmaz)
      return {TaramaTuru::TekBasinaSatilmaz, "Tek başına satılmaz",
              "“" + urun->ad + "” yalnız bir seçenek/grup içinde satılır.", std::nullopt};
    if (urun->tukendi)
      return {TaramaTuru::Tukendi, "Ürün tükendi", "“" + urun->ad + "” şu an satışa kapalı (86).", std::nullopt};
    return {TaramaTuru::Urun, "", "", std::nullopt};
  }
  const std::string aranan = base::kodAnahtari(kod);
  for (const auto& i : indirimler) {
    if (!i.kod || aranan.empty() || base::kodAnahtari(*i.kod) != aranan) continue;
    if (adisyonBos)
      return {TaramaTuru::OnceKalemEkle, "Önce kalem ekle", "İndirim kodu boş tabvelaya uygulanamaz.", std::nullopt};
    return {TaramaTuru::Indirim, "", "", i.id};
  }
  if (menuYonet) return {TaramaTuru::BilinmeyenBarkod, "", "", std::nullopt};
  return {TaramaTuru::BarkodTanimsiz, "Barkod tanımsız",
          "“" + kod + "” hiçbir üründe kayıtlı değil. Yöneticiden bu barkodu bir ürüne eklemesini iste.", std::nullopt};
}

}  // namespace tabvela::screens::adisyon
