/*
 * Pins the sale limit rules with small tables of rows and lines: which limit row wins, what is
 * left of it, when an add is refused, and how the limit sheet reads its field and words its texts.
 * The functions are called directly on literal data, so no clock or database takes part.
 */
#include "app/screens/adisyon/satis_siniri.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

// Each case lists the rows of one call and the limit expected for product p; the input order
// varies, so the result must not depend on it.
TEST(SatisSiniri, TheNewestRowDecidesEvenWithoutALimit) {
  struct D {
    const char* ne;
    std::vector<SatisSiniriKaydi> kayitlar;
    std::optional<int64_t> sinir;  // in force for product p
  };
  // In the mixed-format case 12:00+03:00 is 09:00 UTC, so 10:30 wins with 8. Compared as text, the
  // "T" would sort after the space and 4 would win.
  const D durumlar[] = {
      {"no row", {}, std::nullopt},
      {"one limit", {{"a", "p", "2026-12-15 10:00:00", 20}}, 20},
      {"the newer of two", {{"b", "p", "2026-12-15 11:00:00", 5}, {"a", "p", "2026-12-15 10:00:00", 20}}, 5},
      {"a removal after a limit", {{"a", "p", "2026-12-15 10:00:00", 20}, {"b", "p", "2026-12-15 11:00:00", std::nullopt}},
       std::nullopt},
      {"a limit set again after a removal",
       {{"a", "p", "2026-12-15 10:00:00", 20}, {"b", "p", "2026-12-15 11:00:00", std::nullopt},
        {"c", "p", "2026-12-15 12:00:00", 3}},
       3},
      {"equal starts: the larger id", {{"b", "p", "2026-12-15 10:00:00", 7}, {"a", "p", "2026-12-15 10:00:00", 9}}, 7},
      {"equal starts: the larger id removes",
       {{"a", "p", "2026-12-15 10:00:00", 9}, {"b", "p", "2026-12-15 10:00:00", std::nullopt}}, std::nullopt},
      {"times compared as times, not texts",
       {{"a", "p", "2026-12-15T12:00:00+03:00", 4}, {"b", "p", "2026-12-15 10:30:00", 8}}, 8},
      {"another product's removal", {{"a", "p", "2026-12-15 10:00:00", 20}, {"b", "q", "2026-12-15 11:00:00", std::nullopt}},
       20},
      {"a zero limit stops sales", {{"a", "p", "2026-12-15 10:00:00", 0}}, 0},
  };
  for (const auto& d : durumlar) {
    const auto g = gecerliSinirlar(d.kayitlar);
    const auto it = g.find("p");
    // A missing map entry becomes nullopt, so a removed limit stays distinct from a limit of 0,
    // which must remain in the map.
    EXPECT_EQ(it == g.end() ? std::nullopt : std::optional<int64_t>(it->second.sinir), d.sinir) << d.ne;
  }
}

TEST(SatisSiniri, WhatIsLeftCountsLiveLinesFromTheStart) {
  const GecerliSinir s{10, "2026-12-15 10:00:00", "a"};
  const std::vector<SatilanKalem> kalemler = {
      {"p", 2, "teslim", "2026-12-15 10:00:00"},  // at the start: counts
      {"p", 1, "yeni", "2026-12-15T12:00:00.123Z"},
      {"p", 5, "iptal", "2026-12-15 11:00:00"},
      {"p", 4, "teslim", "2026-12-15 09:59:59"},  // before the limit
      {"q", 3, "teslim", "2026-12-15 11:00:00"},
      {"p", 0.5, "hazir", "2026-12-15 13:00:00"},
  };
  // 2 + 1 + 0.5 count, so 10 - 3.5 leaves 6.5; the cancelled line, the earlier line and product q
  // stay out.
  EXPECT_DOUBLE_EQ(kalanSinir(s, "p", kalemler), 6.5);
  // The same 3.5 sold against a limit of 2: the negative remainder is returned as it is, and only
  // the messages raise it to 0.
  EXPECT_DOUBLE_EQ(kalanSinir({2, "2026-12-15 10:00:00", "a"}, "p", kalemler), -1.5) << "oversold";
}

TEST(SatisSiniri, TheAddIsStoppedWhenTheQuantityExceedsWhatIsLeft) {
  struct D {
    double kalan, adet;
    std::optional<std::string> mesaj;
  };
  const D durumlar[] = {
      {3, 3, std::nullopt},
      {3, 4, "Çay için kalan 3 adet; 4 adet eklenemez. Butona uzun basıp sınırı değiştirebilirsin."},
      {-2, 1, "Çay için kalan 0 adet; 1 adet eklenemez. Butona uzun basıp sınırı değiştirebilirsin."},
      {2.5, 3, "Çay için kalan 2,5 adet; 3 adet eklenemez. Butona uzun basıp sınırı değiştirebilirsin."},
  };
  // An exact fit (3 of 3) passes; the check refuses only a quantity above the remainder.
  for (const auto& d : durumlar) EXPECT_EQ(satisSiniriUyarisi("Çay", d.kalan, d.adet), d.mesaj) << d.kalan;
}

TEST(SatisSiniri, TheLimitSheet) {
  EXPECT_EQ(sinirAciklamasi(GecerliSinir{20, "", ""}, -1), "Şu an: kalan 0 / 20. Yeni sınır şu andan itibaren sayılır.");
  EXPECT_EQ(sinirAciklamasi(std::nullopt, 0),
            "Bu ürünün satılabileceği en fazla adedi gir. Butonda kalan adet görünür; sıfırda ürün satılamaz.");
  EXPECT_EQ(sinirMetni("1a2 3-"), "123");
  struct D {
    const char* metin;
    std::optional<int64_t> sinir;
  };
  // "10000" fails on its length, "-1" and "1,5" on a character that is not a digit; the spaces
  // around 20 are trimmed first.
  for (const D& d : {D{"0", 0}, D{"9999", 9999}, D{" 20 ", 20}, D{"10000", std::nullopt}, D{"", std::nullopt},
                     D{"-1", std::nullopt}, D{"1,5", std::nullopt}})
    EXPECT_EQ(sinirGirdisi(d.metin), d.sinir) << d.metin;
  EXPECT_EQ(sinirBildirimi("Çay", 12), "Çay için satış sınırı: 12");
  EXPECT_EQ(sinirBildirimi("Çay", std::nullopt), "Çay satış sınırı kaldırıldı");
}

}  // namespace
}  // namespace tabvela::screens::adisyon
