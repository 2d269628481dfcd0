// The receipt template: its text rows and the business's identity that fills
// the placeholders (two declared reads and their hook for the active
// business), and the header and footer of one document mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/tanim/okuma_tanimi.h"
#include "app/data/yerel/deger.h"

namespace tabvela::data::mutfak {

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

// The text rows of the template (no logos or codes), by mode, region, order.
extern const tanim::OkumaTanimi FIS_SABLON_SATIRLARI;
// The business's own row: the identity the placeholders print.
extern const tanim::OkumaTanimi ISLETME_KUNYESI;

struct FisSablonu {
  std::vector<FisSablonSatiri> satirlar;  // by mode, region, order
  std::optional<IsletmeKunyesi> kunye;
  bool isLoading = true;
};
FisSablonu useFisSablonuSonucu(const Satirlar& satirlar, const Satirlar& kunye, bool isLoading);
// Text rows, the identity (none without a business row) and whether either
// read is still loading.
FisSablonu useFisSablonu(ui::Ctx& c);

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

}  // namespace tabvela::data::mutfak
