/*
 * Checks the courier calculations on small hand-made rows, with no screen or backend behind them.
 * The cases go from the matching rule to the summary built on it, then to the difference texts and
 * balances, and last to the CSV, which is fed by ekranOzeti itself. Amounts are in kuruş, so 30000
 * is 300,00.
 */
#include "app/screens/kurye/kurye_hesabi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::kurye {
namespace {

TEST(KuryeHesabi, MatchesByStaffIdElseByTrimmedNameAmongOutsideCouriers) {
  const std::optional<std::string> yok;
  struct Durum {
    std::optional<std::string> u1;
    const char* a1;
    std::optional<std::string> u2;
    const char* a2;
    bool esit;
  } const durumlar[] = {
      {"k1", "Kaan", "k1", "Başka ad", true},  // the id wins over the name
      {"k1", "Kaan", "k2", "Kaan", false},
      {"k1", "Kaan", yok, "Kaan", false},      // a staff courier never matches an outside one
      {yok, "  Ali ", yok, "Ali", true},
      {yok, "Ali", "k3", "Ali", false},
      {yok, "Ali", yok, "Veli", false},
  };
  // The names are printed on failure because one loop runs all the rows and the line number alone
  // would not tell which one broke.
  for (const auto& d : durumlar) EXPECT_EQ(ayniKurye(d.u1, d.a1, d.u2, d.a2), d.esit) << d.a1 << " / " << d.a2;
}

TEST(KuryeHesabi, TheScreenSplitsCouriersFromUnassignedAndListsCashStillOut) {
  const std::vector<KuryeOzeti> satirlar = {
      {"k1", "Kaan", 3, 30000, 5000, 0, 0, 35000},
      {std::nullopt, "Ali", 1, 8000, 0, 2000, 0, 10000},
      {std::nullopt, "  ", 2, 4000, 0, 0, 1000, 5000},
      {"k2", "Sena", 1, 0, 9000, 0, 0, 9000},  // card only: nothing to bring
  };
  Kapanis iptalEdilen{.id = "m0", .kuryeUser = "k1", .kuryeAd = "Kaan"};
  // The cancel time is what marks a close as cancelled. This one stands first in the list, so
  // kapanisi has to skip it rather than take the first match.
  iptalEdilen.iptalZamani = 1;
  const std::vector<Kapanis> kapanislar = {iptalEdilen, {.id = "m1", .kuryeAd = "Ali "}};
  const auto o = ekranOzeti(satirlar, kapanislar);
  ASSERT_EQ(o.kuryeler.size(), 3u);
  ASSERT_TRUE(o.atanmamis);
  EXPECT_EQ(o.atanmamis->paketAdet, 2);
  // 30000 + 8000 + 4000 + 0 = 42000, where the 4000 is the row with the blank name.
  EXPECT_EQ(o.toplam.nakit, 42000) << "the unassigned cash counts in the total";
  EXPECT_EQ(o.toplam.paketAdet, 7);
  EXPECT_EQ(o.toplam.odenmez, 1000);
  // Ali's cash is covered by "m1" despite the trailing space in its name, Sena has no cash, and
  // the blank row is not a courier, so Kaan alone is left.
  ASSERT_EQ(o.kapatilmamis.size(), 1u) << "a cancelled close leaves the courier open";
  EXPECT_EQ(o.kapatilmamis[0].kuryeAd, "Kaan");
  EXPECT_EQ(kapanisi(kapanislar, satirlar[1])->id, "m1");
}

TEST(KuryeHesabi, DifferencesAndTheAccountsRunningBalance) {
  EXPECT_EQ(farkMetni(0), "Tam");
  EXPECT_EQ(farkMetni(1250), "Fazla +12,50 ₺");
  EXPECT_EQ(farkMetni(-500), "Eksik 5,00 ₺");
  EXPECT_EQ(farkSebepAd("kurye_cebinde_kaldi"), "Kuryede kaldı");
  EXPECT_EQ(farkSebepAd("eski_anahtar"), "eski_anahtar");

  const std::vector<EkstreSatiri> ekstre = {{.id = "a", .kaynak = "kapanis", .tutar = 500},
                                            {.id = "b", .kaynak = "tahsilat", .tutar = -700},
                                            {.id = "c", .kaynak = "kapanis", .tutar = 300}};
  EXPECT_EQ(yuruyenBakiye(ekstre), (std::vector<int64_t>{500, -200, 100}));
  // 999 differs from the statement's sum of 100, so each result shows which source was used.
  const CariSatiri satir{.bakiye = 999};
  EXPECT_EQ(cariBakiye(ekstre, &satir), 100) << "the statement wins once it is read";
  EXPECT_EQ(cariBakiye({}, &satir), 999);
  EXPECT_EQ(cariBakiye({}, nullptr), 0);
}

TEST(KuryeHesabi, TheCsvHasCouriersTotalsClosesAndAccounts) {
  const auto o = ekranOzeti({{"k1", "Kaan", 3, 30000, 5000, 0, 0, 35000}, {std::nullopt, "", 2, 4000, 0, 0, 0, 4000}}, {});
  Kapanis iptal{.id = "m0", .kuryeAd = "Ali", .beklenen = 1000, .teslim = 500, .kapatan = "u1", .iptalSebep = "yanlış"};
  iptal.iptalZamani = 1;
  const auto v = mutabakatCsv("Bugün", o, {2, 6000}, {iptal}, {{"k1", "Kaan", 500, 0, 500, 1}}, {{"u1", "Ayşe"}});
  // Compares whole rows, so a wrong amount or an extra cell fails as well as a missing label.
  const auto satirVar = [&](const base::CsvSatir& s) {
    for (const auto& x : v)
      if (x == s) return true;
    return false;
  };
  EXPECT_EQ(v[0], (base::CsvSatir{"Kurye Mutabakatı", "Bugün"}));
  EXPECT_TRUE(satirVar({"Kaan · 3 paket", "300,00"}));
  EXPECT_TRUE(satirVar({"  kart", "50,00"}));
  EXPECT_TRUE(satirVar({"Atanmamış · 2 paket (kurye girilmemiş)", "40,00"}));
  EXPECT_TRUE(satirVar({"Nakit (kuryelerde)", "340,00"}));
  EXPECT_TRUE(satirVar({"Halen yolda (toplanmadı)", "2 paket · beklenen 60,00"}));
  // Without this flag the checks in the loop would pass unnoticed if the row were missing.
  bool kapanis = false;
  for (const auto& x : v)
    if (!x.empty() && x[0] == "Ali (dış)") {
      kapanis = true;
      // 500 handed over less 1000 expected is -500.
      EXPECT_EQ(x[4], "-5,00");
      EXPECT_EQ(x[7], "Ayşe");
      EXPECT_EQ(x[8], "İptal (yanlış)");
    }
  EXPECT_TRUE(kapanis);
  EXPECT_TRUE(satirVar({"Kaan", "5,00", "0,00", "5,00", "1"}));
  bool veresiye = false;
  for (const auto& x : v) veresiye |= !x.empty() && x[0] == "Veresiye";
  EXPECT_FALSE(veresiye) << "zero sums are left out";
}

}  // namespace
}  // namespace tabvela::screens::kurye
