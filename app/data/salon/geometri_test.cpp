/*
 * Checks the floor plan geometry against positions worked out by hand: snapping, the grid for
 * unplaced tables, default sizes and chairs. Canvas and table sizes are mostly the defaults, 1024
 * × 860 and 84 × 84, so the largest position is (940, 776). Changing a default size or the grid
 * step means working these numbers out again.
 */
#include "app/data/salon/geometri.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tabvela::data::salon {
namespace {

TEST(Geometri, SnappingRoundsToTensAndKeepsTheItemInsideTheCanvas) {
  const Boyut kanvas{1024, 860}, masa{84, 84};
  struct D {
    double x, y;
    Konum beklenen;
  };
  const D durumlar[] = {
      {123, 456, {120, 460}},  {125, 455, {130, 460}},  // halves go up
      {-30, -4, {0, 0}},       {1000, 850, {940, 776}},  // the far edges leave room for the item
      {939, 775, {940, 776}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kirpVeSnap(d.x, d.y, masa, kanvas), d.beklenen) << d.x << "," << d.y;
  // The room left is 1024 − 2000, below zero, so it counts as 0 and x can only be 0.
  EXPECT_EQ(kirpVeSnap(50, 50, {2000, 50}, kanvas), (Konum{0, 50})) << "an item wider than the canvas sits at 0";
  // 930 + 16 = 946 is held at 940, while 10 + 16 = 26 stays unrounded.
  EXPECT_EQ(kopyaKonumu({930, 10}, masa, kanvas), (Konum{940, 26}));
}

TEST(Geometri, UnplacedTablesFillAGridOf95FromTheTopLeft) {
  // (1024 − 40) / 95 = 10 columns; a narrow canvas keeps one.
  struct D {
    int64_t n, en;
    Konum beklenen;
  };
  // Table 23 sits in column 23 % 10 = 3 and row 23 / 10 = 2, so at 40 + 285 and 40 + 190.
  const D durumlar[] = {{0, 1024, {40, 40}}, {9, 1024, {895, 40}}, {10, 1024, {40, 135}},
                        {23, 1024, {325, 230}}, {2, 100, {40, 230}}};
  for (const auto& d : durumlar) EXPECT_EQ(yerlesimKonumu(d.n, d.en), d.beklenen) << d.n;
}

TEST(Geometri, DefaultsAndAreaSizes) {
  EXPECT_EQ(masaVarsayilanBoyut("yuvarlak"), (Boyut{82, 82}));
  EXPECT_EQ(masaVarsayilanBoyut("dik"), (Boyut{150, 70}));
  EXPECT_EQ(masaVarsayilanBoyut(""), (Boyut{84, 84}));
  EXPECT_EQ(dekorVarsayilanBoyut("duvar"), (Boyut{200, 14}));
  EXPECT_EQ(dekorVarsayilanBoyut("heykel"), (Boyut{60, 60}));
  const auto g = masaGeo(std::nullopt, 30, std::nullopt, 100, std::nullopt, std::nullopt);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.en, 84) << "the default of the shape";
  EXPECT_EQ(g.boy, 100);
  EXPECT_EQ(g.sekil, "kare");
  EXPECT_EQ(alanBoyutu(std::nullopt, std::nullopt), (Boyut{1024, 860}));
  // 1234 rounds down to 1230; 300 is raised to the minimum.
  EXPECT_EQ(alanBoyutu(1234, 300), (Boyut{1230, 480}));
  // 1600 is cut to the maximum, while 1495 reaches 1500 by rounding alone.
  EXPECT_EQ(alanBoyutu(1600, 1495), (Boyut{1500, 1500}));
  EXPECT_EQ(dondur(270), 0);
  EXPECT_EQ(dondur(0), 90);
}

TEST(Geometri, ChairsRingARoundTableAndLineTheLongEdgesOfOthers) {
  const auto yuvarlak = sandalyeKonumlari(masaGeo(0, 0, std::nullopt, std::nullopt, "yuvarlak", 0), 4);
  ASSERT_EQ(yuvarlak.size(), 4u);
  // Radius 41 + 9, from the top, clockwise.
  const Nokta beklenen[] = {{41, -9}, {91, 41}, {41, 91}, {-9, 41}};
  // Compared with a tolerance because sine and cosine of multiples of π are not exact in floating
  // point; the straight edges below divide exactly and use equality.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(yuvarlak[i].x, beklenen[i].x, 1e-9) << i;
    EXPECT_NEAR(yuvarlak[i].y, beklenen[i].y, 1e-9) << i;
  }
  const auto dik = sandalyeKonumlari(masaGeo(0, 0, 150, 70, "dik", 0), 5);
  ASSERT_EQ(dik.size(), 5u);
  EXPECT_EQ(dik[0], (Nokta{37.5, 0}));
  EXPECT_EQ(dik[2], (Nokta{112.5, 0})) << "three along the top";
  EXPECT_EQ(dik[3], (Nokta{50, 70}));
  EXPECT_EQ(dik[4], (Nokta{100, 70})) << "two along the bottom";
  EXPECT_TRUE(sandalyeKonumlari(masaGeo(0, 0, {}, {}, "kare", 0), 0).empty());
}

}  // namespace
}  // namespace tabvela::data::salon
