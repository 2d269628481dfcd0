// The kitchen ticket as 32-column text: the preview of the profile editor
// and the reference layout of the ticket a print agent prints. Widths count
// characters, not bytes. The profile's ticket switches decide what shows;
// the production centre's ticket settings add the top margin, stock codes,
// course sections, one ticket per line and how the printer prints it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/mutfak/fis_metni.h"
#include "app/data/mutfak/uretim_merkezleri.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::profil {

struct BiletKalemi {
  std::string ad;
  double miktar = 1;
  int64_t birimFiyat = 0;  // kuruş; prices are never printed
  std::optional<std::string> koltuk, grupAd;
  std::vector<std::string> secimler;
  std::optional<std::string> not_;
  bool ikram = false;
  std::optional<std::string> sku;
  int64_t servisSira = 0;  // 0: no course
};

struct BiletGirdisi {
  std::string merkezAd, masa, saat;  // saat "HH:MM"
  std::optional<std::string> salonAd, siparisProfili;
  int kisiSayisi = 0;
  std::optional<std::string> siparisNo, musteriAd, musteriAdres;
  bool yenidenBasim = false;
  bool paket = false;  // a delivery order: its address is printed unless the centre says not
  std::vector<BiletKalemi> kalemler, oncekiKalemler;
};

// The ticket, lines joined by "\n". A line never passes 32 columns: a
// line's name is cut so that "  (ikram)" and "  Koltuk n" still fit.
std::string biletMetni(const BiletGirdisi& g, const BiletGorunum& gorunum = BILET_GORUNUM_VARSAYILAN,
                       const mutfak::MerkezBiletAyar& merkez = mutfak::MERKEZ_BILET_VARSAYILAN);

// One ticket as the print agent gets it: the text and how the printer prints
// it (type size 'kucuk', 'orta' or 'buyuk', bold, a drawer-port pulse).
struct BasilacakBilet {
  std::string metin, yaziBoyu = "orta";
  bool kalin = false, cekmeceAc = false;
  bool operator==(const BasilacakBilet&) const = default;
};
// The tickets of one send at a centre: one, or with "one ticket per line"
// one per line (merged lines count as one), each with the whole header.
std::vector<BasilacakBilet> merkezBiletleri(const BiletGirdisi& g, const BiletGorunum& gorunum,
                                            const mutfak::MerkezBiletAyar& merkez);

// Words to lines of at most `genislik` columns; a longer word is cut.
std::vector<std::string> kelimeSar(std::string_view metin, size_t genislik = mutfak::FIS_GENISLIK);

// The profile editor's sample ticket and sales receipt.
BiletGirdisi ornekBilet();
mutfak::FisGirdisi ornekFis(const FisGorunum& gorunum);

}  // namespace tabvela::data::profil
