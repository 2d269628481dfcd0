/*
 * Drives the "/gorunum" screen inside the theme provider and checks, after each click, both the
 * rendered HTML and the value stored on the device.
 */
#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/hizmetler.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::cerceve {
namespace {

using namespace ui;

TEST(GorunumEkrani, ChoicesApplyAtOnceAndAreStoredOnTheDevice) {
  host::TestHost h(bilesen(tema::TemaProvider, {.cocuk = bilesen(EkranYigini, {.adres = "/gorunum"})}));
  auto secili = [&h] {
    const auto i = h.html().find("secenek secili");
    if (i == std::string::npos) return std::string();
    // 12 is the length of the searched text, so b lands on the first character of the label.
    const auto b = h.html().find("secenek-ad\">", i) + 12;
    return h.html().substr(b, h.html().find('<', b) - b);
  };
  EXPECT_EQ(secili(), "Açık");
  EXPECT_NE(h.html().find("Tabvela SOLDA, ürünler sağda (varsayılan)."), std::string::npos);
  h.tikla(">Koyu<");
  EXPECT_EQ(depoOku("tabvela.tema"), "koyu");
  EXPECT_EQ(secili(), "Koyu");
  // Picks the button by class and state, since the label "Açık" also belongs to a colour choice;
  // the pressed switch has a longer class and can't match.
  h.tikla("iki-yon\" aria-pressed=\"false\"");
  EXPECT_EQ(depoOku("tabvela.solElli"), "1");
  EXPECT_NE(h.html().find("Tabvela SAĞDA, ürünler solda."), std::string::npos);
}

}  // namespace
}  // namespace tabvela::screens::cerceve
