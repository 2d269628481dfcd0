/*
 * Checks the texts and signs the drawer screens show by calling the pure functions with plain
 * values and comparing what they return. One test runs a table of movements through
 * hareketGorunumu, the other asks kapanisRozeti for the badge of each close state.
 */
#include "app/screens/kasa/kasa_metinleri.h"

#include <gtest/gtest.h>

namespace tabvela::screens::kasa {
namespace {

TEST(KasaMetinleri, AMovementRowShowsItsKindSignAndReason) {
  struct D {
    const char* tip;
    bool iptal;
    const char* sebep;
    std::optional<std::string> aciklama;
    const char* baslik;
    bool arti;
    const char* sebepMetni;
  };
  // "ekle" gives plus and its reversal minus, "cikar" the reverse. The "banka" row ignores its
  // description, while "diger" shows "Kargo" and falls back to "Diğer" when the description is
  // empty. An unknown reason comes back as its own key.
  const D durumlar[] = {
      {"ekle", false, "bozuk_para", std::nullopt, "Nakit ekle", true, "Bozuk para takviyesi"},
      {"cikar", false, "banka", "yanlış yer", "Nakit çıkar", false, "Bankaya yatırma"},
      {"ekle", true, "patrondan", std::nullopt, "İptal: Nakit ekle", false, "Patrondan / kasadan gelen"},
      {"cikar", true, "malzeme", std::nullopt, "İptal: Nakit çıkar", true, "Malzeme / tedarikçi ödemesi"},
      {"cikar", false, "diger", "Kargo", "Nakit çıkar", false, "Kargo"},
      {"ekle", false, "diger", "", "Nakit ekle", true, "Diğer"},
      {"ac", false, "yeni_kod", std::nullopt, "Çekmece açıldı", false, "yeni_kod"},
  };
  for (const auto& d : durumlar) {
    const auto g = hareketGorunumu(d.tip, d.iptal, d.sebep, d.aciklama);
    EXPECT_EQ(g.baslik, d.baslik) << d.tip << " " << d.sebep;
    EXPECT_EQ(g.arti, d.arti) << d.baslik;
    EXPECT_EQ(g.sebep, d.sebepMetni) << d.baslik;
  }
}

TEST(KasaMetinleri, ACloseBadgeNamesItsState) {
  // Cancellation wins even though this close was counted.
  EXPECT_EQ(kapanisRozeti(true, true, 0), "İptal");
  EXPECT_EQ(kapanisRozeti(false, false, 0), "Sayılmadı");
  EXPECT_EQ(kapanisRozeti(false, true, 0), "Tam");
  // The difference is in hundredths of a lira, so 250 reads 2,50.
  EXPECT_EQ(kapanisRozeti(false, true, 250), "Fazla +2,50 ₺");
  EXPECT_EQ(kapanisRozeti(false, true, -1), "Açık −0,01 ₺");
}

}  // namespace
}  // namespace tabvela::screens::kasa
