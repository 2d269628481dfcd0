// The signature pad keeps each finished stroke as fractions of the pad and
// reports the whole signature; the stored text reads back the same.
#include <gtest/gtest.h>

#include <optional>

#include "app/host/test_host.h"
#include "app/ui/kit/imza.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

std::optional<Imza>* son = nullptr;
int bildirim = 0;

struct PadProps {};
Node Pad(Ctx& c, const PadProps&) {
  return bilesen(ImzaPad, ImzaPadProps{.onDegis = [](std::optional<Imza> i) {
                   *son = std::move(i);
                   ++bildirim;
                 }});
}

TEST(ImzaPad, StrokesAreKeptAsFractionsAndClearReportsNone) {
  std::optional<Imza> sonuc;
  son = &sonuc;
  bildirim = 0;
  TestHost h(bilesen(Pad, PadProps{}));
  EXPECT_NE(h.html().find("Parmakla buraya imzala"), std::string::npos);
  auto ciz = [&h](const char* asama, const char* noktalar) {
    h.olay(h.hid("ciz", "imza-pad-cizim"), {.tur = "ciz", .deger = noktalar, .asama = asama});
  };
  // The pad is 1000 × 385 units: (500, 192.5) is its middle. A point off
  // the pad is held at its edge.
  ciz("basla", "500,192.5");
  ciz("hareket", "1000,0;1200,-5");
  EXPECT_EQ(bildirim, 0) << "a stroke reports when it ends";
  ciz("bitir", "");
  ASSERT_TRUE(sonuc);
  ASSERT_EQ(sonuc->strokes.size(), 1u);
  EXPECT_EQ(sonuc->ar, 2.597);
  EXPECT_EQ(sonuc->strokes[0], (ImzaCizgisi{{0.5, 0.5}, {1, 0}, {1, 0}}));
  ciz("basla", "100,100");
  ciz("bitir", "");
  ASSERT_EQ(sonuc->strokes.size(), 2u) << "a dot is a stroke of its own";
  EXPECT_EQ(h.html().find("Parmakla buraya imzala"), std::string::npos);
  h.tikla(">Temizle<");
  EXPECT_FALSE(sonuc);
  EXPECT_EQ(bildirim, 3);
}

TEST(ImzaPad, TheStoredTextReadsBack) {
  const Imza i{.ar = 2.6, .strokes = {{{0.1, 0.2}, {0.12345, 0.5}}, {{0.9, 0.9}}}};
  const std::string j = imzaJson(i);
  EXPECT_EQ(j, R"({"ar":2.6,"strokes":[[[0.1,0.2],[0.1235,0.5]],[[0.9,0.9]]]})");
  const auto geri = imzaOku(j);
  ASSERT_TRUE(geri);
  EXPECT_EQ(geri->strokes.size(), 2u);
  EXPECT_EQ(geri->strokes[1], (ImzaCizgisi{{0.9, 0.9}}));
  EXPECT_FALSE(imzaOku(R"({"ar":2,"strokes":[]})"));
  EXPECT_FALSE(imzaOku("yok"));
  EXPECT_EQ(imzaOku(R"({"ar":0,"strokes":[[[0,0]]]})")->ar, 2.6) << "a missing or zero ratio reads as 2.6";
}

}  // namespace
}  // namespace tabvela::ui::kit
