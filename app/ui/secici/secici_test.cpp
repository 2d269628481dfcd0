/*
 * Drives the drop-down through a rendered host and checks the HTML and the ids it reports.
 * Placement and filtering are also tested directly, by calling panelYeri and secenekleriSuz with
 * tables of cases. The interactive tests build their tree with seciciKoku, open the panel with ac
 * and then send events to elements found by class or text. The tree keeps a pointer to the test's
 * Kayit, so the Kayit has to be declared before the host and outlive it.
 */
#include "app/ui/secici/secici.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/kkit/test_destek.h"
#include "app/ui/secici/acilir.h"

namespace tabvela::ui::secici {
namespace {

using host::TestHost;
using kkit::test::icerir;
using kkit::test::say;

// The expected numbers follow from a gap of 6 and an edge margin of 8. A box at y 100, 36 high,
// puts the panel at 100 + 36 + 6 = 142; content of 300 above a box at 700 starts at 700 - 6 - 300
// = 394. In the short content row the space from 742 to 792 would hold the 40, but the expected
// height is 120, so the top moves up to 792 - 120 = 672.
TEST(AcilirPanel, TakesTheSideWithRoomAndStaysInsideTheWindow) {
  struct D {
    const char* ne;
    Kutu k;
    double icerik;
    bool tamGenislik;
    // A genislik of 0 stands for the window width less 16, worked out in the loop below.
    PanelYeri bek;
  };
  const D durumlar[] = {
      {"below, trigger wider than the minimum", {100, 100, 300, 36}, 200, true, {100, 142, 300, 200, false}},
      {"not full width keeps the minimum", {100, 100, 300, 36}, 200, false, {100, 142, 220, 200, false}},
      {"content capped at the maximum height", {100, 100, 300, 36}, 900, true, {100, 142, 300, 340, false}},
      {"near the bottom with more room above", {100, 700, 200, 36}, 300, true, {100, 394, 220, 300, true}},
      {"near the bottom but less room above stays below", {100, 60, 200, 36}, 300, true, {100, 102, 220, 300, false}},
      {"short content near the bottom is lifted inside", {100, 700, 200, 36}, 40, true, {100, 672, 220, 120, false}},
      {"right edge pulls the panel left", {1200, 100, 100, 36}, 200, true, {1052, 142, 220, 200, false}},
      {"a narrow window limits the width", {0, 100, 300, 36}, 200, true, {8, 142, 0, 200, false}},
  };
  for (const D& d : durumlar) {
    // The row's name selects the window width, so another narrow case must also begin with "a
    // narrow". Its expected width is 200 - 16 = 184.
    const double W = std::string(d.ne).starts_with("a narrow") ? 200 : 1280;
    const PanelYeri y = panelYeri(d.k, W, 800, d.icerik, 220, 340, d.tamGenislik);
    const double bekGen = d.bek.genislik ? d.bek.genislik : W - 16;
    EXPECT_EQ(y.yukari, d.bek.yukari) << d.ne;
    EXPECT_DOUBLE_EQ(y.sol, d.bek.sol) << d.ne;
    EXPECT_DOUBLE_EQ(y.ust, d.bek.ust) << d.ne;
    EXPECT_DOUBLE_EQ(y.genislik, bekGen) << d.ne;
    EXPECT_DOUBLE_EQ(y.yukseklik, d.bek.yukseklik) << d.ne;
  }
}

// Labels count from 1, which matters to searches: among twelve options "11" fits one, while "1"
// would fit four.
std::vector<SeciciSecenek> secenekler(int n) {
  std::vector<SeciciSecenek> v;
  for (int i = 1; i <= n; ++i) v.push_back({"s" + std::to_string(i), "Seçenek " + std::to_string(i), ""});
  return v;
}

struct Kayit {
  std::vector<std::string> secilen;
};

// The callback writes through k without owning it. secili stays fixed for the life of the tree, so
// a choice is recorded but does not come back as the selected option.
Node seciciKoku(std::vector<SeciciSecenek> s, Kayit* k, std::string secili = "") {
  return kkit::test::temali(bilesen(Secici, SeciciProps{.secenekler = std::move(s),
                                                        .secili = std::move(secili),
                                                        .onSec = [k](const std::string& id) { k->secilen.push_back(id); },
                                                        .baslik = "Depo"}));
}

// The event carries the box's position and size, and the panel is anchored to them; a test places
// the panel by passing another k.
void ac(TestHost& h, Kutu k = {100, 100, 240, 36}) {
  h.olay(h.hid("click", "secici-kutu"), {.tur = "click", .genislik = k.w, .yukseklik = k.h, .x = k.x, .y = k.y});
}

TEST(Secici, SearchBoxAppearsOnlyWithMoreThanEightOptions) {
  for (int n : {8, 9}) {
    Kayit k;
    TestHost h(seciciKoku(secenekler(n), &k));
    EXPECT_TRUE(icerir(h.html(), "aria-label=\"Depo\"")) << n;
    EXPECT_TRUE(icerir(h.html(), ">Seç<")) << "the placeholder while nothing is chosen";
    ac(h);
    EXPECT_EQ(icerir(h.html(), "placeholder=\"Ara…\""), n == 9) << n;
    EXPECT_EQ(say(h.html(), "secici-secenek"), size_t(n));
  }
}

TEST(Secici, FiltersByTurkishLowerCaseAndGroupsInOrderOfFirstAppearance) {
  // Nine options, so that the search box exists for the second half of the test. Option 5 follows
  // options of other groups and must still join the first "Şehir" group.
  const std::vector<SeciciSecenek> s = {
      {"1", "İSTANBUL Depo", "Şehir"}, {"2", "Izmir", "Şehir"}, {"3", "Ana mutfak", ""},
      {"4", "Istakoz", "Deniz"},        {"5", "ırmak", "Şehir"}, {"6", "Bar", ""},
      {"7", "a7", ""},                  {"8", "a8", ""},         {"9", "a9", ""},
  };
  const auto gruplar = secenekleriSuz(s, "");
  ASSERT_EQ(gruplar.size(), 3u);
  EXPECT_EQ(gruplar[0].grup, "Şehir");
  EXPECT_EQ(gruplar[0].secenekler.size(), 3u);
  EXPECT_EQ(gruplar[1].grup, "");
  EXPECT_EQ(gruplar[2].grup, "Deniz");

  struct D { const char* arama; std::vector<std::string> idler; };
  const D durumlar[] = {
      {"is", {"1"}},            // İ folds to i, I to ı: "Istakoz" is "ıstakoz"
      {"ıs", {"4"}},
      {"IR", {"5"}},            // "IR" is "ır": "Izmir" has "ir", not "ır"
      {"DEPO", {"1"}},
      {"zzz", {}},
  };
  for (const D& d : durumlar) {
    std::vector<std::string> idler;
    for (const auto& g : secenekleriSuz(s, d.arama))
      for (const auto& o : g.secenekler) idler.push_back(o.id);
    EXPECT_EQ(idler, d.idler) << d.arama;
  }

  Kayit k;
  TestHost h(seciciKoku(s, &k, "2"));
  ac(h);
  // The dotted İ tells Turkish upper case from the plain kind, which would give "ŞEHIR".
  EXPECT_TRUE(icerir(h.html(), ">ŞEHİR<")) << "group headings in upper case";
  EXPECT_TRUE(icerir(h.html(), "aria-selected=\"true\""));
  h.olay(h.hid("input", "secici-ara"), {.tur = "input", .deger = "zzz"});
  EXPECT_TRUE(icerir(h.html(), "Seçenek yok."));
}

TEST(Secici, ChoosingCallsBackAndClosesAndReopeningClearsTheSearch) {
  Kayit k;
  TestHost h(seciciKoku(secenekler(12), &k));
  ac(h);
  h.olay(h.hid("input", "secici-ara"), {.tur = "input", .deger = "11"});
  EXPECT_EQ(say(h.html(), "secici-secenek"), 1u);
  h.tikla("Seçenek 11");
  EXPECT_EQ(k.secilen, (std::vector<std::string>{"s11"}));
  EXPECT_FALSE(icerir(h.html(), "acilir-panel"));
  ac(h);
  EXPECT_EQ(say(h.html(), "secici-secenek"), 12u) << "opening starts with an empty search";
  h.tikla("acilir-perde");
  EXPECT_FALSE(icerir(h.html(), "acilir-panel")) << "a tap outside closes";
  EXPECT_EQ(k.secilen.size(), 1u);
}

TEST(Secici, PanelNearTheBottomOpensUpwardsOnceMeasuredAndAResizeClosesIt) {
  Kayit k;
  TestHost h(seciciKoku(secenekler(5), &k));
  ac(h, {100, 700, 200, 36});
  EXPECT_TRUE(icerir(h.html(), "visibility:hidden")) << "invisible until measured";
  // With a measured height of 250 the top is 700 - 6 - 250 = 444. The width is the minimum of 220,
  // as the box is only 200 wide.
  h.olay(h.hid("olcu", "acilir-icerik"), {.tur = "olcu", .yukseklik = 250});
  EXPECT_FALSE(icerir(h.html(), "visibility:hidden"));
  EXPECT_TRUE(icerir(h.html(), "data-yon=\"yukari\"")) << h.html();
  EXPECT_TRUE(icerir(h.html(), "top:444px;width:220px;height:250px;"));
  h.olay(h.hid("olcu", "acilir-icerik"), {.tur = "olcu", .yukseklik = 250.5});
  EXPECT_TRUE(icerir(h.html(), "height:250px;")) << "a change of 1 or less keeps the layout";
  h.kok().ortamAyarla({.genislik = 1000, .yukseklik = 800});
  h.calis();
  EXPECT_FALSE(icerir(h.html(), "acilir-panel"));
}

TEST(Secici, DisabledIgnoresTapsAndErrorShowsARedBorder) {
  TestHost h(kkit::test::temali(
      bilesen(Secici, SeciciProps{.secenekler = secenekler(2), .hata = true, .pasif = true})));
  EXPECT_TRUE(icerir(h.html(), "opacity:0.45"));
  EXPECT_TRUE(icerir(h.html(), "border:1px solid " + std::string(tema::ACIK.kirmizi)));
  // hid throws when it finds no click handler under the class, so the disabled box must have none
  // at all, not one that ignores the tap.
  EXPECT_THROW(h.hid("click", "secici-kutu"), std::exception);
}

}  // namespace
}  // namespace tabvela::ui::secici
