// The keyboard-wedge barcode reader: a scanner types its code as fast keys
// ending in Enter. Keys more than 120 ms apart start a new code, so a person
// typing is never taken for a scanner; a code needs at least 4 characters.
// Also what a scanned code does on the bill screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvela::screens::adisyon {

inline constexpr int64_t BARKOD_TUS_ARASI_MS = 120;
inline constexpr size_t BARKOD_EN_AZ = 4;
inline constexpr size_t BARKOD_EN_COK = 32;

// One key press as the page reports it (the key's name: "a", "7", "Enter",
// "Shift" …) with its time and where the focus was.
struct TusBasimi {
  std::string tus;
  int64_t zamanMs = 0;
  bool ctrl = false, alt = false, meta = false;
  bool alanda = false;  // focus in an input, a text area or an editable element
};

struct TusSonucu {
  std::optional<std::string> kod;  // a code was read
  bool engelle = false;            // the key's default action is suppressed
};

class BarkodOkuyucu {
 public:
  // `alanaIzinVer`: keys typed in a field count too (the product editor's
  // barcode rows).
  explicit BarkodOkuyucu(bool alanaIzinVer = false) : alanaIzinVer_(alanaIzinVer) {}
  TusSonucu tus(const TusBasimi& t);

 private:
  bool alanaIzinVer_;
  std::string tampon_;
  std::optional<int64_t> son_;
};

// What a scanned code does (in this order): a product found by the code is
// refused when it is sold only inside options or groups, or sold out, else
// tapped; else a defined discount whose code (trimmed, lower case) is the
// scanned one applies, but never to an empty bill; else a manager may bind
// the code to a product, anyone else is told it is unknown.
enum class TaramaTuru { Urun, TekBasinaSatilmaz, Tukendi, Indirim, OnceKalemEkle, BilinmeyenBarkod, BarkodTanimsiz };
struct TaramaKarari {
  TaramaTuru tur;
  std::string baslik, mesaj;  // for the refusals
  std::optional<std::string> indirimId;
};
struct BulunanUrun {
  std::string ad;
  bool tekBasinaSatilmaz = false;
  bool tukendi = false;  // sold out at this moment
};
struct IndirimKodu {
  std::string id;
  std::optional<std::string> kod;
};
TaramaKarari taramaKarari(const std::string& kod, const std::optional<BulunanUrun>& urun,
                          const std::vector<IndirimKodu>& indirimler, bool adisyonBos, bool menuYonet);

}  // namespace tabvela::screens::adisyon
