#include "app/screens/adisyon/urun_durumu.h"

#include <cmath>

#include "app/base/tarih.h"
#include "app/screens/adisyon/satis_siniri.h"

namespace tabvela::screens::adisyon {
namespace {

std::optional<base::ZamanMs> bitis(const std::optional<std::string>& t) {
  return t ? base::utcMetinDate(*t) : std::nullopt;
}

}  // namespace

bool urunMusaitDegil(bool tukendi, const std::optional<std::string>& tukendiBitis, base::ZamanMs simdi) {
  if (!tukendi) return false;
  const auto b = bitis(tukendiBitis);
  return !b || *b > simdi;
}

KalanSure kalanSure(const std::optional<std::string>& tukendiBitis, base::ZamanMs simdi) {
  const auto b = bitis(tukendiBitis);
  if (!b) return {"Süresiz", "Süresiz kapalı"};
  auto k = static_cast<int64_t>(std::floor(static_cast<double>(*b - simdi) / 60'000 + 0.5));
  if (k < 0) k = 0;
  if (k < 60)
    return {"~" + std::to_string(k) + " dk", "Yaklaşık " + std::to_string(k) + " dakika sonra otomatik açılır"};
  const auto h = static_cast<int64_t>(std::floor(static_cast<double>(k) / 60 + 0.5));
  return {"~" + std::to_string(h) + " sa", "Yaklaşık " + std::to_string(h) + " saat sonra otomatik açılır"};
}

UrunButonDurumu urunButonDurumu(const UrunDurumGirdisi& u, base::ZamanMs simdi) {
  UrunButonDurumu o;
  const bool sinirli = u.sinirSayar && u.kalanSinir.has_value();
  if (urunMusaitDegil(u.tukendi, u.tukendiBitis, simdi)) {
    o.musaitlik = Musaitlik::Tukendi;
    o.rozet = "TÜKENDİ · " + kalanSure(u.tukendiBitis, simdi).kisa;
  } else if (u.stokTakip && u.stok && *u.stok <= 0) {
    o.musaitlik = Musaitlik::StokBitti;
    o.rozet = "STOK BİTTİ";
  } else if (sinirli && *u.kalanSinir <= 0) {
    o.musaitlik = Musaitlik::SinirDoldu;
    o.rozet = "BİTTİ";
  }
  if (o.musaitlik != Musaitlik::Musait) return o;
  o.dusukStok = u.stokTakip && u.stok && *u.stok >= 1 && *u.stok <= 5;
  o.populer = !o.dusukStok && u.sikIlkUc;
  if (sinirli) o.rozet = "Kalan " + miktarMetni(*u.kalanSinir);
  else if (o.dusukStok) o.rozet = "Son " + miktarMetni(*u.stok);
  else if (o.populer) o.rozet = "Popüler";
  return o;
}

std::optional<Aciklama> musaitDegilAciklamasi(const UrunDurumGirdisi& u, base::ZamanMs simdi) {
  switch (urunButonDurumu(u, simdi).musaitlik) {
    case Musaitlik::Tukendi:
      return Aciklama{"Tükendi", u.ad + " \"tükendi\" işaretli. " + kalanSure(u.tukendiBitis, simdi).uzun +
                                     ". Menü ekranından erken açabilirsin."};
    case Musaitlik::StokBitti:
      return Aciklama{"Stok bitti", u.ad + " stokta görünmüyor. Stok ekranından giriş yapabilirsin."};
    case Musaitlik::SinirDoldu:
      return Aciklama{"Satış sınırı doldu",
                      u.ad + " için girilen satış sınırı doldu. Butona uzun basıp sınırı değiştirebilirsin."};
    default: return std::nullopt;
  }
}

}  // namespace tabvela::screens::adisyon
