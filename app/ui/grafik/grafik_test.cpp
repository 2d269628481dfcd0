// The charts draw exactly the axis they are given and keep their empty text.
#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/grafik/grafik.h"

namespace tabvela::ui::grafik {
namespace {

using host::TestHost;

bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

// A ceiling of zero or below gives the empty text even when rows exist, so the axis is not scaled
// against it.
TEST(BarGrafik, EmptyWithoutRowsOrCeilingElseAxisAndBars) {
  struct D { BarGrafikProps p; bool bos; };
  const D durumlar[] = {
      {{.satirlar = {}, .tavan = 100}, true},
      {{.satirlar = {{"12", 500, 0}}, .tavan = 0}, true},
      {{.satirlar = {{"12", 500, 0}}, .tavan = -1}, true},
  };
  for (const auto& d : durumlar) {
    TestHost h(bilesen(BarGrafik, d.p));
    EXPECT_TRUE(var(h.html(), "Bu dönemde veri yok"));
    EXPECT_FALSE(var(h.html(), "grafik-cubuk"));
  }
  // Amounts are in kuruş, so 50000 reads as 500 ₺. Heights scale to the ceiling: 50000 / 100000 ×
  // 170 is 85 px and 20000 gives 34 px. The value 1 would come to 0.0017 px, yet it is drawn 2 px
  // high.
  TestHost h(bilesen(BarGrafik, BarGrafikProps{.satirlar = {{"12", 50000, 20000}, {"13", 0, 1}},
                                               .tavan = 100000, .ikili = true, .hayalet = true, .yukseklik = 170}));
  const auto html = h.html();
  // The labels are quarters of the ceiling, 250 ₺ apart from 1.000 ₺ down to zero.
  for (const char* e : {"1.000 ₺", "750 ₺", "500 ₺", "250 ₺", "0 ₺"}) EXPECT_TRUE(var(html, e)) << e;
  EXPECT_TRUE(var(html, "height:85px")) << "half the ceiling is half the height";
  EXPECT_TRUE(var(html, "height:34px"));
  EXPECT_TRUE(var(html, "height:2px")) << "the comparison's 1 kuruş stays visible";
  EXPECT_TRUE(var(html, "title=\"12: 500 ₺ · 200 ₺\""));
}

TEST(CizgiGrafik, StepsAndHoverColumns) {
  TestHost bos(bilesen(CizgiGrafik, CizgiGrafikProps{}));
  EXPECT_TRUE(var(bos.html(), "Bu ürün için alım geçmişi yok"));
  // A highest value of 1700 gets an axis up to 2000 in steps of 500 kuruş.
  TestHost h(bilesen(CizgiGrafik, CizgiGrafikProps{.noktalar = {{"Oca", 1700}, {"Şub", 400}}}));
  const auto html = h.html();
  for (const char* e : {"20 ₺", "15 ₺", "10 ₺", "5 ₺"}) EXPECT_TRUE(var(html, e)) << e;
  EXPECT_TRUE(var(html, "cx=\"25.0%\"")) << "two points in the middle of their halves";
  // SVG y grows downward, so the point lies at 200 × (1 − 1700 / 2000) = 30.
  EXPECT_TRUE(var(html, "cy=\"30.0\"")) << "1700 of 2000 on a 200 px axis";
  EXPECT_TRUE(var(html, "<title>Şub: 4 ₺</title>"));
}

}  // namespace
}  // namespace tabvela::ui::grafik
