/*
 * Checks the table name rules and the bulk add against four tables in two areas and one table
 * without an area. Expected counts follow from that list: "Masa 3" is taken in SALON and "Masa 1"
 * in BAHCE, so the default ten names lose one in either. Changing the list changes the expected
 * numbers in several tests.
 */
#include "app/data/salon/masa_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::data::salon {
namespace {

const std::optional<std::string> SALON = std::string("s1"), BAHCE = std::string("s2"), BOLGESIZ = std::nullopt;

const std::vector<MasaOzeti> MASALAR = {
    {"m1", "Masa 3", SALON}, {"m2", "Işık", SALON}, {"m3", "Masa 1", BAHCE}, {"m4", "Bar", BOLGESIZ}};

TEST(MasaKurallari, ANameIsTakenByAnotherTableOfTheSameAreaOnly) {
  struct D {
    std::optional<std::string> alan;
    const char* ad;
    const char* haric;
    bool kullanimda;
  };
  // "Işık" lowers to "ışık" in Turkish, so "ışık" matches and "isik" does not. Two tables without
  // an area count as sharing one, which is why "BAR" is taken.
  const D durumlar[] = {
      {SALON, " masa 3 ", "", true},  {SALON, "ışık", "", true},   {SALON, "isik", "", false},
      {BAHCE, "Masa 3", "", false},   {SALON, "Masa 3", "m1", false},  // the table itself
      {BOLGESIZ, "BAR", "", true},    {SALON, "  ", "", false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(adKullanimda(MASALAR, d.alan, d.ad, d.haric), d.kullanimda) << d.ad;
}

TEST(MasaKurallari, BulkAddSkipsNamesTheAreaHasAndClampsItsNumbers) {
  struct D {
    const char* ne;
    TopluEkleme form;
    std::optional<std::string> alan;
    size_t adet;
    const char* ilk;
    const char* son;
    int64_t atlanan;
  };
  // An empty form stands for the defaults: "Masa", from 1, ten tables.
  const D durumlar[] = {
      {"defaults with Masa 3 present", {}, SALON, 9, "Masa 1", "Masa 10", 1},
      {"another area keeps all", {}, BAHCE, 9, "Masa 2", "Masa 10", 1},
      {"count 150 is 100", {"Masa", "1", "150"}, BOLGESIZ, 100, "Masa 1", "Masa 100", 0},
      {"start 0 is 1", {"T", "0", "2"}, BOLGESIZ, 2, "T 1", "T 2", 0},
      {"an empty prefix gives bare numbers", {"  ", "1", "3"}, BOLGESIZ, 3, "1", "3", 0},
      {"count 0", {"Masa", "1", "0"}, SALON, 0, "", "", 0},
  };
  for (const auto& d : durumlar) {
    const auto p = topluPlan(d.form, MASALAR, d.alan);
    // Stops the test on a wrong size, since front and back below need a non-empty list.
    ASSERT_EQ(p.eklenecek.size(), d.adet) << d.ne;
    EXPECT_EQ(p.atlanan, d.atlanan) << d.ne;
    if (d.adet) {
      EXPECT_EQ(p.eklenecek.front(), d.ilk) << d.ne;
      EXPECT_EQ(p.eklenecek.back(), d.son) << d.ne;
    }
  }
}

TEST(MasaKurallari, BulkAddPreviewNamesTheFirstThreeAndTheLast) {
  auto o = topluOnizleme(topluPlan({}, MASALAR, SALON));
  EXPECT_EQ(o.baslik, "9 masa eklenecek");
  // "Masa 3" is skipped, so the third name shown is "Masa 4".
  EXPECT_EQ(o.adlar, "Masa 1, Masa 2, Masa 4 … Masa 10");
  EXPECT_EQ(o.atlanan, "1 tanesi zaten var, atlanacak.");
  o = topluOnizleme(topluPlan({"Masa", "1", "2"}, MASALAR, SALON));
  // With three names or fewer there is no ellipsis and no repeated last name.
  EXPECT_EQ(o.adlar, "Masa 1, Masa 2");
  EXPECT_EQ(o.atlanan, "");
  EXPECT_EQ(topluOnizleme({}).baslik, "Eklenecek masa yok");
  // The letter is passed over and the digits after the third are dropped.
  EXPECT_EQ(ucHane("1a2345"), "123");
}

}  // namespace
}  // namespace tabvela::data::salon
