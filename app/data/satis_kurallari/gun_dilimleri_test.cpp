// Day parts: the permissive time reader, the end and "next day" of each
// part, and which part a moment of the day falls into across midnight.
#include "app/data/satis_kurallari/gun_dilimleri.h"

#include <gtest/gtest.h>

namespace tabvela::data::satis_kurallari {
namespace {

TEST(GunDilimi, TimeReader) {
  struct D {
    const char* yazilan;
    std::optional<int> dk;
  };
  const D durumlar[] = {
      {"9", 9 * 60},        {"09", 9 * 60},     {"9:30", 9 * 60 + 30}, {"09.30", 9 * 60 + 30},
      {"930", 9 * 60 + 30}, {"1130", 11 * 60 + 30}, {" 18:00 ", 18 * 60}, {"7:", 7 * 60},
      {"0", 0},             {"23:59", 1439},
      {"24", std::nullopt}, {"24:00", std::nullopt}, {"12:60", std::nullopt}, {"960", std::nullopt},
      {"9:3", std::nullopt}, {"9:300", std::nullopt}, {"123:00", std::nullopt}, {"12345", std::nullopt},
      {"", std::nullopt},   {":30", std::nullopt},   {"9-30", std::nullopt}, {"on", std::nullopt},
      {"9 30", std::nullopt},
  };
  for (const auto& d : durumlar) EXPECT_EQ(saatOku(d.yazilan), d.dk) << '"' << d.yazilan << '"';
  EXPECT_EQ(saatYaz(9 * 60 + 5), "09:05");
  EXPECT_EQ(saatYaz(0), "00:00");
}

std::vector<GunDilimi> ornek() {
  // Given out of order: the read sorts by start.
  return siraliDilimler({{"c", "Akşam", 18 * 60}, {"a", "Kahvaltı", 6 * 60}, {"b", "Öğle", 11 * 60 + 30}});
}

TEST(GunDilimi, RangesWrapAndTheLastCrossesMidnight) {
  const auto d = ornek();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(dilimAraligi(d, 0), "06:00 → 11:30");
  EXPECT_EQ(dilimAraligi(d, 1), "11:30 → 18:00");
  EXPECT_EQ(dilimAraligi(d, 2), "18:00 → 06:00 (ertesi gün)");
  // A part starting at midnight is the first: nothing runs into the next day.
  const auto gece = siraliDilimler({{"x", "Gece", 0}, {"y", "Gündüz", 12 * 60}});
  EXPECT_EQ(dilimAraligi(gece, 1), "12:00 → 00:00 (ertesi gün)");
  EXPECT_FALSE(dilimBitisi(gece, 0).ertesiGun);
  const std::vector<GunDilimi> tek{{"t", "Tüm gün", 9 * 60}};
  EXPECT_EQ(dilimAraligi(tek, 0), "09:00 → gün sonu");
  EXPECT_FALSE(dilimBitisi(tek, 0).bitisDk.has_value());
}

TEST(GunDilimi, LookupAcrossMidnight) {
  const auto d = ornek();
  struct D {
    int dk;
    const char* ad;
  };
  const D durumlar[] = {
      {6 * 60, "Kahvaltı"},       {11 * 60 + 29, "Kahvaltı"}, {11 * 60 + 30, "Öğle"}, {17 * 60 + 59, "Öğle"},
      {18 * 60, "Akşam"},         {23 * 60 + 59, "Akşam"},
      {0, "Akşam"},               {5 * 60 + 59, "Akşam"},  // after midnight, before breakfast: still dinner
      {24 * 60 + 7 * 60, "Kahvaltı"},                      // minutes past a day wrap
  };
  for (const auto& x : durumlar) {
    const GunDilimi* g = dilimBul(d, x.dk);
    ASSERT_NE(g, nullptr) << x.dk;
    EXPECT_EQ(g->ad, x.ad) << saatYaz(x.dk);
  }
  const std::vector<GunDilimi> tek{{"t", "Tüm gün", 9 * 60}};
  EXPECT_EQ(dilimBul(tek, 3 * 60)->ad, "Tüm gün");  // one part takes every minute
  EXPECT_EQ(dilimBul({}, 600), nullptr);
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
