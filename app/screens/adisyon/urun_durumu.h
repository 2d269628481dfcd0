// The state of a product button: sold out (until its end time, if any), out
// of stock, sale limit exhausted, low stock or popular, its badge, and what a
// tap on an unavailable product explains.
#pragma once

#include <optional>
#include <string>

#include "app/base/saat.h"

namespace tabvela::screens::adisyon {

// Marked sold out, with no end time (or one that cannot be read) or one
// still ahead: a sold-out product whose end time has passed is available
// again without any write.
bool urunMusaitDegil(bool tukendi, const std::optional<std::string>& tukendiBitis, base::ZamanMs simdi);

// Time until a sold-out product opens again, short and long.
struct KalanSure {
  std::string kisa, uzun;
};
KalanSure kalanSure(const std::optional<std::string>& tukendiBitis, base::ZamanMs simdi);

struct UrunDurumGirdisi {
  std::string ad;
  bool tukendi = false;
  std::optional<std::string> tukendiBitis;
  bool stokTakip = false;
  std::optional<double> stok;         // from the stock read; none: not known
  bool sinirSayar = false;            // counts against a sale limit
  std::optional<double> kalanSinir;   // what is left, when a limit is in force
  bool sikIlkUc = false;              // among the first three frequent products
};

enum class Musaitlik { Musait, Tukendi, StokBitti, SinirDoldu };
struct UrunButonDurumu {
  Musaitlik musaitlik = Musaitlik::Musait;
  bool dusukStok = false, populer = false;
  std::string rozet;  // "TÜKENDİ · ~20 dk", "STOK BİTTİ", "BİTTİ", "Kalan 3", "Son 2", "Popüler" or empty
};
UrunButonDurumu urunButonDurumu(const UrunDurumGirdisi& u, base::ZamanMs simdi);

// What a tap on an unavailable product shows (title and message).
struct Aciklama {
  std::string baslik, mesaj;
};
std::optional<Aciklama> musaitDegilAciklamasi(const UrunDurumGirdisi& u, base::ZamanMs simdi);

}  // namespace tabvela::screens::adisyon
