#include "app/screens/adisyon/dokunus_kuyrugu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvela::screens::adisyon {
namespace {

// Runs the pipeline the way the bill screen does: a tap that may run starts
// an add at once; the adds end one by one, each ending handing over the next
// waiting tap, which starts on the next turn. Returns the products added.
struct Boru {
  DokunusKuyrugu<std::string> k;
  std::vector<std::string> eklenen;
  std::vector<std::string> calisan;  // started, not ended yet

  DokunusKarari dokun(const std::string& urun, bool duz = true) {
    const auto karar = k.dokunus(urun, duz);
    if (karar == DokunusKarari::Calistir) basla(urun);
    return karar;
  }
  void basla(const std::string& urun) {
    k.basla();
    calisan.push_back(urun);
  }
  // Ends the running add; the tap handed over starts, as on the next turn.
  void bitir(bool basarili = true) {
    const std::string urun = calisan.front();
    calisan.erase(calisan.begin());
    if (basarili) eklenen.push_back(urun);
    if (auto sonraki = k.bitti(basarili)) basla(*sonraki);
  }
};

TEST(DokunusKuyrugu, QuickTapsAddInTapOrder) {
  Boru b;
  for (const char* u : {"Çay", "Su", "Tost", "Kola", "Ayran"}) b.dokun(u);
  EXPECT_EQ(b.k.bekleyenSayisi(), 4u) << "the first add runs, four wait";
  while (!b.calisan.empty()) b.bitir();
  EXPECT_EQ(b.eklenen, (std::vector<std::string>{"Çay", "Su", "Tost", "Kola", "Ayran"}));
  EXPECT_FALSE(b.k.mesgul());
  EXPECT_EQ(b.dokun("Çay"), DokunusKarari::Calistir) << "an idle pipeline runs a tap at once";
}

TEST(DokunusKuyrugu, TwentyWaitAndTheTwentySecondIsIgnored) {
  Boru b;
  std::vector<DokunusKarari> kararlar;
  for (int i = 1; i <= 22; ++i) kararlar.push_back(b.dokun("u" + std::to_string(i)));
  EXPECT_EQ(kararlar.front(), DokunusKarari::Calistir);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(kararlar[i], DokunusKarari::Kuyrukta) << i + 1;
  EXPECT_EQ(kararlar[21], DokunusKarari::Yoksay);
  while (!b.calisan.empty()) b.bitir();
  ASSERT_EQ(b.eklenen.size(), 21u);
  EXPECT_EQ(b.eklenen.back(), "u21");
}

TEST(DokunusKuyrugu, OnlyPlainTapsWaitAndNoTapOvertakesAWaitingOne) {
  Boru b;
  b.dokun("Çay");
  EXPECT_EQ(b.dokun("Menü", false), DokunusKarari::Yoksay) << "sheets, seats and quantities are never queued";
  b.dokun("Su");
  // Çay ends; Su is handed over but has not started yet when Tost is tapped.
  b.calisan.erase(b.calisan.begin());
  b.eklenen.push_back("Çay");
  const auto devir = b.k.bitti(true);
  ASSERT_EQ(devir, "Su");
  EXPECT_EQ(b.dokun("Tost"), DokunusKarari::Kuyrukta);
  b.basla(*devir);
  while (!b.calisan.empty()) b.bitir();
  EXPECT_EQ(b.eklenen, (std::vector<std::string>{"Çay", "Su", "Tost"}));
}

TEST(DokunusKuyrugu, AFailedAddDropsTheWaitingTaps) {
  Boru b;
  for (const char* u : {"Çay", "Su", "Tost"}) b.dokun(u);
  b.bitir(false);
  EXPECT_TRUE(b.calisan.empty()) << "nothing waiting is replayed";
  EXPECT_EQ(b.k.bekleyenSayisi(), 0u);
  EXPECT_TRUE(b.eklenen.empty());
  EXPECT_EQ(b.dokun("Kola"), DokunusKarari::Calistir);
}

TEST(DokunusKuyrugu, AHandedOverTapThatOpensASheetLeavesTheRestWaiting) {
  Boru b;
  for (const char* u : {"Çay", "Su", "Tost"}) b.dokun(u);
  b.calisan.clear();
  const auto su = b.k.bitti(true);
  ASSERT_EQ(su, "Su");
  b.k.vazgec();  // Su needs the guest count first
  EXPECT_EQ(b.k.bekleyenSayisi(), 1u);
  EXPECT_EQ(b.dokun("Su"), DokunusKarari::Calistir) << "the sheet's add runs";
  while (!b.calisan.empty()) b.bitir();
  EXPECT_EQ(b.eklenen, (std::vector<std::string>{"Su", "Tost"}));
}

}  // namespace
}  // namespace tabvela::screens::adisyon
