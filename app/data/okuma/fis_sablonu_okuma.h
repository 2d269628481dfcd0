// Reads of the receipt template: its text rows, the business's identity that
// fills the placeholders, and the header and footer of one document mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

struct FisSablonSatiri {
  std::string id, kip, bolge;  // kip 'normal' or 'on_hesap'; bolge 'baslik' or 'dipnot'
  int64_t sira = 0;
  std::string metin;           // with placeholders
  std::string hiza = "orta";   // 'sol', 'orta' or 'sag'
  bool kalin = false, ciftGenislik = false, ciftYukseklik = false, buyukHarf = false, unvanKullan = false;
  bool operator==(const FisSablonSatiri&) const = default;
};
FisSablonSatiri fisSablonSatiriCevir(const Satir& satir);

struct IsletmeKunyesi {
  std::optional<std::string> ad, unvan, adres, telefon, vergiDairesi, vergiNo, mersisNo, webSitesi;
  bool operator==(const IsletmeKunyesi&) const = default;
};

struct FisSablonuSorgulari {
  Sorgu satirlar, kunye;
};
FisSablonuSorgulari useFisSablonuSorgulari(std::string_view isletmeId);

struct FisSablonu {
  std::vector<FisSablonSatiri> satirlar;  // by mode, region, order
  std::optional<IsletmeKunyesi> kunye;
  bool isLoading = true;
};
FisSablonu useFisSablonuSonucu(const Satirlar& satirlar, const Satirlar& kunye, bool isLoading);

// The template mode of a document kind: 'normal' for 'satis', else 'on_hesap'.
std::string sablonKipi(std::string_view belgeTuru);

struct KurulmusFisSablonu {
  std::vector<FisSablonSatiri> baslik, dipnot;
  IsletmeKunyesi kunye;
};
// Header and footer of mode `kip`; none when the mode has no rows or the
// identity is missing. A mode without header rows gets the business name
// centred as its header.
std::optional<KurulmusFisSablonu> fisSablonuKur(const std::vector<FisSablonSatiri>& satirlar,
                                                const std::optional<IsletmeKunyesi>& kunye, std::string_view kip);

}  // namespace tabvela::data::okuma
