/*
 * Pins the layout numbers: the switch at 700, the wide column widths, the fallback of the column
 * settings and the button sizes per column count.
 */
#include "app/screens/adisyon/yerlesim.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(Yerlesim, WideFromSevenHundredAndTheGrid) {
  EXPECT_FALSE(adisyonYerlesimi(699).genis);
  const auto y = adisyonYerlesimi(1280);
  EXPECT_TRUE(y.genis);
  EXPECT_EQ(y.adisyonGenisligi, 466);  // floor(0.375 × 1244)
  EXPECT_EQ(y.izgaraGenisligi, 583);   // floor(0.625 × 1244) − 194
  EXPECT_EQ(adisyonYerlesimi(700).adisyonGenisligi, 249);

  struct D {
    bool genis;
    int tablet, telefon, sutun;
  };
  // Settings out of range fall back: tablet 7 gives 3, phone 4 gives 2. In the third row the
  // tablet's 4 is ignored because the layout is narrow.
  for (const D& d : {D{true, 4, 3, 4}, D{true, 7, 3, 3}, D{false, 4, 3, 3}, D{false, 4, 4, 2}, D{false, 0, 0, 2}})
    EXPECT_EQ(urunSutunu(d.genis, d.tablet, d.telefon), d.sutun);

  struct G {
    int genislik, sutun, yukseklik, yazi, yan, buton;
  };
  // Two columns in 360 leave (360 - 8) / 2 = 176 per button.
  for (const G& g : {G{583, 4, 92, 14, 6, 139}, G{583, 3, 112, 17, 12, 189}, G{360, 2, 150, 19, 12, 176}}) {
    const auto i = urunIzgarasi(g.genislik, g.sutun);
    EXPECT_EQ(i.yukseklik, g.yukseklik) << g.sutun;
    EXPECT_EQ(i.yaziBoyu, g.yazi) << g.sutun;
    EXPECT_EQ(i.yanBosluk, g.yan) << g.sutun;
    EXPECT_EQ(i.butonGenisligi, g.buton) << g.sutun;
  }
}

}  // namespace
}  // namespace tabvela::screens::adisyon
