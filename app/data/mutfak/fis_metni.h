// The pre-bill and the sales slip as 32-column text (previews, the test
// print) and the template rows with their placeholders filled in. Widths
// count characters, not bytes: "ş" is one column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/mutfak/fis_sablonu.h"
#include "app/data/yapilandirma/ayarlar.h"

namespace tabvela::data::mutfak {

inline constexpr size_t FIS_GENISLIK = 32;  // 58 mm thermal paper

struct FisSecenegi {
  std::string ad;
  int64_t fiyat = 0;  // kuruş
};
struct FisKalemi {
  std::string ad;
  int64_t adet = 1;
  int64_t tutar = 0;  // kuruş
  bool ikram = false;
  std::vector<FisSecenegi> secenekler;
  bool araToplamOnce = false;  // a subtotal is printed before this line
};
struct KdvDokumu {
  int64_t oran = 0, tutar = 0;
};
struct FisPayi {
  std::string etiket;
  int64_t masaToplam = 0;
};

// What the callers hand to the printers of the pre-bill and the sales slip.
struct FisGirdisi {
  std::string kip;  // 'satis' for the sales slip, anything else the pre-bill
  std::string isletme;
  std::optional<KurulmusFisSablonu> sablon;
  FisGorunum gorunum;
  std::string masa;
  int64_t kisiSayisi = 0;
  std::optional<FisPayi> pay;
  std::string teslimKodu, musteri, musteriAdres, siparisProfili, tarih;
  std::vector<FisKalemi> kalemler;
  int64_t indirim = 0, araToplam = 0, net = 0;
  std::vector<KdvDokumu> kdvDokum;
  int64_t odenen = 0;
  std::optional<int64_t> kalan;
  std::string not_;
};

// The placeholders a template row may hold, with the editor's chip label.
struct YerTutucu {
  const char* kod;    // "@ADRES@"
  const char* etiket; // "Adres"
};
extern const std::vector<YerTutucu> YER_TUTUCULAR;  // "@QR@(…)" is handled on its own

struct SablonBaglami {
  std::string tarih, masa;
};

// A template row's text with its placeholders filled; none when every
// placeholder it has is empty or nothing is left.
std::optional<std::string> sablonSatirDuz(const FisSablonSatiri& satir, const IsletmeKunyesi& kunye,
                                          const SablonBaglami& baglam);
// The same, aligned in 32 columns.
std::optional<std::string> sablonSatirMetni(const FisSablonSatiri& satir, const IsletmeKunyesi& kunye,
                                            const SablonBaglami& baglam);
// Placeholders of the row whose values are missing, as the editor's labels
// (empty when the row prints).
std::vector<std::string> eksikKunyeAlanlari(const FisSablonSatiri& satir, const IsletmeKunyesi& kunye);

// Left and right text in 32 columns, the left wrapped at spaces.
std::vector<std::string> ikiSutun(std::string_view sol, std::string_view sag);
// Text wrapped to `genislik` columns at the last space, hard where no good one.
std::vector<std::string> sar(std::string_view metin, size_t genislik = FIS_GENISLIK);

// The whole document, lines joined by "\n".
std::string onHesapMetin(const FisGirdisi& g);

// Character count of UTF-8 text.
size_t karakterSayisi(std::string_view s);

}  // namespace tabvela::data::mutfak
