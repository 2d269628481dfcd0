#include "app/data/mutfak/magaza_durumu.h"

namespace tabvela::data::mutfak {

MagazaDurumu magazaDurumu(const Satir& b) {
  MagazaDurumu d;
  if (b.metin("durum").value_or("") != "aktif") {
    d.durduruldu = true;
    const std::string neden = b.metin("durum_aciklama").value_or("");
    d.not_ = neden.empty() ? "Bağlantı durduruldu — yönetim panelinden kontrol et." : neden;
    return d;
  }
  d.acik = b.sayi("siparis_alimi_acik").value_or(0) != 0;
  const std::string tur = b.metin("magaza_komut_tur").value_or("");
  const std::string durum = b.metin("magaza_komut_durum").value_or("");
  if (durum == "bekliyor" || durum == "gonderiliyor" || durum == "hata") {
    d.kilitli = true;
    d.acik = tur == "magaza_ac";
    d.not_ = durum == "hata"             ? "Platforma iletilemedi — yeniden deneniyor."
             : tur == "magaza_ac"        ? "Açılıyor — platforma iletiliyor…"
                                         : "Kapatılıyor — platforma iletiliyor…";
  } else if (durum == "reddedildi") {
    d.not_ = "Platform son değişikliği reddetti.";
  }
  return d;
}

}  // namespace tabvela::data::mutfak
