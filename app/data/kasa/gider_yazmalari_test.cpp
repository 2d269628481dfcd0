// An expense written online against a real backend: its row, its audit row,
// and a refused one thrown to the caller with no audit row.
#include "app/data/kasa/gider_yazmalari.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/adisyon/yazma_test_tabani.h"
#include "app/data/hub/hata.h"
#include "app/data/kasa/okumalar.h"

namespace tabvela::data::kasa {

using sunucu::bitmis;

namespace {

using adisyon::IkizYazma;

TEST_F(IkizYazma, AnExpenseIsWrittenWithItsAuditRow) {
  const std::string U = kullanici_;
  bitmis(addExpenseCevrimici("gd-1", isletme_, {4500, std::nullopt, std::string("Kırtasiye"), std::string("nakit"), std::nullopt,
                                        std::string("2026-03-01 09:30:00"), std::nullopt},
                             U));
  const auto g = bitmis(tanim::sunucudanOku(kasa::GIDERLER, isletme_,
                                            {std::string("2026-03-01 00:00:00"), std::string("2026-03-02 00:00:00")}));
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].metin("gider_at"), "2026-03-01 09:30:00");
  EXPECT_EQ(g[0].metin("tip_ad"), "Kırtasiye");
  EXPECT_EQ(g[0].sayi("tutar"), 4500);
  const auto d = denetim();
  EXPECT_NE(std::find(d.begin(), d.end(), U + " - - gider gider_ekle - 4500 Kırtasiye"), d.end());
}

TEST_F(IkizYazma, ARefusedExpenseThrowsTheBackendsErrorAndWritesNoAuditRow) {
  const auto once = denetim();
  // Another business's expense: the backend refuses the row.
  auto g = addExpenseCevrimici("gd-2", "baska-isletme", {100, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                 std::nullopt, std::nullopt},
                               kullanici_);
  ASSERT_TRUE(g.bitti());
  EXPECT_THROW(g.deger(), hub::SunucuHatasi);
  EXPECT_EQ(denetim(), once);
}

TEST_F(IkizYazma, AnExpenseRetriedAfterALostAnswerIsBookedOnce) {
  const Gider g{4500, std::nullopt, std::string("Kırtasiye"), std::string("nakit"), std::nullopt, std::nullopt,
                std::nullopt};
  ilkCevabiKaybet("giderler");
  auto ilk = addExpenseCevrimici("gd-1", isletme_, g, kullanici_);
  ASSERT_TRUE(ilk.bitti());
  EXPECT_THROW(ilk.deger(), hub::SunucuHatasi);
  bitmis(addExpenseCevrimici("gd-1", isletme_, g, kullanici_));  // the form's retry
  EXPECT_EQ(kacSatir("giderler", "gd-1"), "1");
  // One audit row: the lost attempt never got as far.
  const auto d = denetim();
  EXPECT_EQ(std::count(d.begin(), d.end(), kullanici_ + " - - gider gider_ekle - 4500 Kırtasiye"), 1);
  // The next expense of the same amount is another one.
  bitmis(addExpenseCevrimici("gd-2", isletme_, g, kullanici_));
  EXPECT_EQ(sql("SELECT count(*) FROM giderler"), "2");
}

}  // namespace
}  // namespace tabvela::data::kasa
