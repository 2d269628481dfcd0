// The kitchen ticket as 32-column text: the preview of the profile editor
// and the reference layout of the ticket a print agent prints. Widths count
// characters, not bytes. The profile's ticket switches decide what shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/mutfak/fis_metni.h"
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
};

struct BiletGirdisi {
  std::string merkezAd, masa, saat;  // saat "HH:MM"
  std::optional<std::string> salonAd, siparisProfili;
  int kisiSayisi = 0;
  std::optional<std::string> siparisNo, musteriAd, musteriAdres;
  bool yenidenBasim = false;
  std::vector<BiletKalemi> kalemler, oncekiKalemler;
};

// The ticket, lines joined by "\n". A line never passes 32 columns: a
// line's name is cut so that "  (ikram)" and "  Koltuk n" still fit.
std::string biletMetni(const BiletGirdisi& g, const BiletGorunum& gorunum = BILET_GORUNUM_VARSAYILAN);

// Words to lines of at most `genislik` columns; a longer word is cut.
std::vector<std::string> kelimeSar(std::string_view metin, size_t genislik = mutfak::FIS_GENISLIK);

// The profile editor's sample ticket and sales receipt.
BiletGirdisi ornekBilet();
mutfak::FisGirdisi ornekFis(const FisGorunum& gorunum);

}  // namespace tabvela::data::profil
