// Choices and the no-permission state: what a tap, a long press and a
// disabled switch do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/test_host.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

// The second option has no count, so its label must stand alone. The vector is declared before the
// host because the handler holds a reference to it.
TEST(Segment, ShowsCountsAfterLabelsAndReportsTheTappedId) {
  std::vector<std::string> secilen;
  TestHost h(bilesen(Segment, {.secenekler = {{"acik", "Açık", 3}, {"kapali", "Kapalı", {}}},
                               .secili = "acik",
                               .onSec = [&secilen](const std::string& id) { secilen.push_back(id); }}));
  EXPECT_NE(h.html().find(">Açık 3<"), std::string::npos);
  EXPECT_NE(h.html().find(">Kapalı<"), std::string::npos);
  EXPECT_EQ(h.html().find("aria-selected=\"true\""), h.html().rfind("aria-selected=\"true\"")) << "one selected item";
  h.tikla("Kapalı");
  EXPECT_EQ(secilen, std::vector<std::string>{"kapali"});
}

// Covers off, on and disabled. A disabled switch is not tapped; the test checks instead that no
// click handler was rendered.
TEST(Anahtar, TapsReportTheOppositeValueUnlessDisabled) {
  struct Durum {
    bool deger, pasif;
    std::vector<bool> beklenen;
  };
  const Durum durumlar[] = {{false, false, {true}}, {true, false, {false}}, {true, true, {}}};
  for (const Durum& d : durumlar) {
    std::vector<bool> gelen;
    TestHost h(bilesen(Anahtar, {.deger = d.deger, .onDegis = [&gelen](bool v) { gelen.push_back(v); },
                                 .erisimEtiketi = "Aktif", .pasif = d.pasif}));
    if (!d.pasif) h.tikla("role=\"switch\"");
    else EXPECT_EQ(h.html().find("data-h-click"), std::string::npos);
    EXPECT_EQ(gelen, d.beklenen);
    EXPECT_EQ(h.html().find("opacity:0.4") != std::string::npos, d.pasif);
    // Still the value passed in, even after the tap, since the switch does not change itself.
    EXPECT_NE(h.html().find(d.deger ? "aria-checked=\"true\"" : "aria-checked=\"false\""), std::string::npos);
  }
}

// The rows sit on both sides of the 500 ms limit. In the last one the finger moved, so even 800 ms
// is no long press and the click counts as a tap.
TEST(Cip, AHeldPressIsALongPressAndItsReleaseClickIsNoTap) {
  struct Durum {
    double basiliMs;
    bool surukledi;
    int tap, uzun;
  };
  const Durum durumlar[] = {{100, false, 1, 0}, {499, false, 1, 0}, {500, false, 0, 1}, {800, true, 1, 0}};
  for (const Durum& d : durumlar) {
    int tap = 0, uzun = 0;
    TestHost h(bilesen(Cip, {.etiket = "Tatlı", .onPress = [&tap] { ++tap; }, .onLongPress = [&uzun] { ++uzun; }}));
    const std::string s = h.hid("surukle", "kit-cip"), t = h.hid("click", "kit-cip");
    h.olay(s, {.tur = "surukle", .asama = "basla"});
    h.ilerlet(d.basiliMs);
    h.olay(s, {.tur = "surukle", .asama = "bitir", .surukledi = d.surukledi});
    // Sent by hand in every row; after a long press this one click must be swallowed.
    h.olay(t, {.tur = "click"});  // the click the release causes
    EXPECT_EQ(tap, d.tap) << d.basiliMs;
    EXPECT_EQ(uzun, d.uzun) << d.basiliMs;
    // Shows that the swallowing lasts for one click only: the count rises by one in each row, long
    // press or not.
    h.olay(t, {.tur = "click"});  // a later plain tap is a tap again
    EXPECT_EQ(tap, d.tap + 1) << d.basiliMs;
  }
}

// The tick is the only icon in a chip, so the presence of an svg element tells whether it is
// drawn.
TEST(Cip, AMultipleChoiceChipIsACheckboxWithATickWhileActive) {
  for (bool aktif : {false, true}) {
    TestHost h(bilesen(Cip, {.etiket = "Tatlı", .aktif = aktif, .coklu = true}));
    EXPECT_NE(h.html().find("role=\"checkbox\""), std::string::npos);
    EXPECT_NE(h.html().find(aktif ? "aria-checked=\"true\"" : "aria-checked=\"false\""), std::string::npos);
    EXPECT_EQ(h.html().find("<svg") != std::string::npos, aktif);
  }
}

// Minimal screen holding just the no-permission state, so that the test below can open it through
// a real address.
Node YetkisizEkran(Ctx&) { return bilesen(YetkiYok, {.mesaj = "Bu ekran için yetkin yok."}); }

// Goes through the screen stack rather than mounting YetkiYok alone, because the button's effect
// is a navigation request to the host.
TEST(YetkiYok, MasalaraDonReplacesTheRoute) {
  TestHost h(bilesen(EkranYigini, {.adres = "/kit-deneme/yetkisiz"}));
  ASSERT_NE(h.html().find("Bu ekran için yetkin yok."), std::string::npos);
  // Drops the requests made while mounting, so the last one must come from the tap.
  h.istekler.clear();
  h.tikla("Masalara dön");
  ASSERT_FALSE(h.istekler.empty());
  const auto& son = h.istekler.back();
  EXPECT_EQ(son.ad, "gecmis");
  // Fields are compared by position, so their order in the request matters here: first the kind of
  // change, then the address.
  EXPECT_EQ(son.alanlar[0].second, "degistir");
  EXPECT_EQ(son.alanlar[1].second, "/masalar");
}

}  // namespace
}  // namespace tabvela::ui::kit

// Registers the test screen under the address used above, here without the leading slash. The name
// is fully qualified because this line stands outside the namespace.
TABVELA_EKRAN("kit-deneme/yetkisiz", tabvela::ui::kit::YetkisizEkran);
