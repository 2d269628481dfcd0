// Drag reordering: the grid target maths and the list steps as case tables,
// then the press threshold and the drop.
#include "app/ui/kit/suruklenebilir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/host/test_host.h"

namespace tabvela::ui::kit {
namespace {

using host::TestHost;

// The expected index is row times columns plus column, worked out from the start cell. Start 4 in
// three columns is row 1, column 1; -400 over a step of 80 is five rows up, held at row 0, which
// gives index 1.
TEST(IzgaraHedef, CellUnderTheOffset) {
  struct Durum {
    int baslangic;
    double dx, dy;
    Izgara g;
    double satirY;
    int son;
    int hedef;
  };
  // With cells 100 wide and a row step of 80, a target changes at 50 across and 40 down, which is
  // why the cases sit just beside such points.
  const Izgara uc{.sutun = 3, .hucreGen = 100, .bosluk = 8};
  // An offset of (200, 800) from 0 asks for row 10, column 2, index 32, and is cut to 11. With 2.9
  // columns floored to 2, index 2 is row 1, column 0; that grid has no gap, so 72 down is one row
  // and gives 4.
  const Durum durumlar[] = {
      {0, 0, 0, uc, 72, 11, 0},
      {0, 149, 0, uc, 72, 11, 1},      // round(1.49) = 1
      {0, 151, 0, uc, 72, 11, 2},      // round(1.51) = 2
      {0, 500, 0, uc, 72, 11, 2},      // the column is clamped to the last one
      {2, -500, 0, uc, 72, 11, 0},     // and to the first
      {0, 0, 80, uc, 72, 11, 3},       // one row is 72 + 8
      {1, 0, 39, uc, 72, 11, 1},       // round(39 / 80) = 0
      {1, 0, 41, uc, 72, 11, 4},       // round(41 / 80) = 1
      {4, 0, -400, uc, 72, 11, 1},     // never above the first row
      {0, 200, 800, uc, 72, 11, 11},   // never past the last index
      {5, 0, 0, {.sutun = 0.5, .hucreGen = 100}, 72, 9, 5},  // at least one column
      {2, 0, 72, {.sutun = 2.9, .hucreGen = 100}, 72, 9, 4},  // columns floored: 2
  };
  for (const Durum& d : durumlar)
    EXPECT_EQ(izgaraHedef(d.baslangic, d.dx, d.dy, d.g, d.satirY, d.son), d.hedef)
        << d.baslangic << " by (" << d.dx << ", " << d.dy << ")";
}

// A list row with the handle; the log records every callback.
struct Kayit {
  std::vector<std::pair<int, int>> tasimalar;
  std::vector<int> suruklu;
  int birakma = 0;
};
struct SatirProps {
  // Not owned: the callbacks write through it, so the log must outlive the host that renders the
  // row.
  Kayit* k;
  int index, son;
  std::optional<Izgara> izgara;
};
// The outer div passes its measured height to olc and the inner span carries the handle's props,
// so the two kinds of event are sent to different elements.
Node Satir(Ctx& c, const SatirProps& p) {
  Kayit* k = p.k;
  auto s = useSuruklenebilir(c, {.index = p.index,
                                 .sonIndex = p.son,
                                 .onTasi = [k](int a, int b) { k->tasimalar.emplace_back(a, b); },
                                 .onBirak = [k] { ++k->birakma; },
                                 .izgara = p.izgara,
                                 .setSuruklu = [k](int i) { k->suruklu.push_back(i); }});
  auto olc = s.olc;
  return div(cls("satir"), onOlcu([olc](const Olay& o) { olc(o.yukseklik); }), span(cls("tutamak"), s.tutamakProps, "≡"));
}

struct Hareket {
  double dx, dy;
};

// Plays one whole drag on a fresh row, from press to drop. The offsets in hareketler are totals
// from the press, not steps from the move before.
Kayit surukle(int index, int son, const std::vector<Hareket>& hareketler, double olculen = 0) {
  Kayit k;
  TestHost h(bilesen(Satir, SatirProps{&k, index, son, {}}));
  // Sent before the press so the whole drag uses this height; 0 leaves the default of 72 in force.
  if (olculen) h.olay(h.hid("olcu", "satir"), {.tur = "olcu", .yukseklik = olculen});
  const std::string t = h.hid("surukle", "tutamak");
  h.olay(t, {.tur = "surukle", .asama = "basla"});
  for (const auto& m : hareketler) h.olay(t, {.tur = "surukle", .asama = "hareket", .dx = m.dx, .dy = m.dy, .surukledi = true});
  h.olay(t, {.tur = "surukle", .asama = "bitir", .surukledi = !hareketler.empty()});
  return k;
}

TEST(UseSuruklenebilir, ListRowsMoveByWholeRowHeights) {
  struct Durum {
    const char* ad;
    int index, son;
    std::vector<Hareket> hareketler;
    double olculen;
    std::vector<std::pair<int, int>> tasimalar;
  };
  // In the case going back up, -80 moves 3 to 2 and uses up -72; -220 then leaves -148, which is
  // two more rows, so 2 goes to 0.
  const Durum durumlar[] = {
      {"150 down in 72-high rows is two places", 0, 5, {{0, 150}}, 0, {{0, 2}}},
      {"step by step, each move counts only what is left", 0, 5, {{0, 40}, {0, 80}, {0, 150}}, 0, {{0, 1}, {1, 2}}},
      {"back up past the start", 3, 5, {{0, -80}, {0, -220}}, 0, {{3, 2}, {2, 0}}},
      {"clamped to the last index", 1, 2, {{0, 400}}, 0, {{1, 2}}},
      {"clamped to the first", 1, 2, {{0, -400}}, 0, {{1, 0}}},
      {"a measured height replaces the default", 0, 5, {{0, 150}}, 50, {{0, 3}}},
      {"a sideways move does nothing in a list", 2, 5, {{300, 10}}, 0, {}},
  };
  for (const Durum& d : durumlar) {
    Kayit k = surukle(d.index, d.son, d.hareketler, d.olculen);
    EXPECT_EQ(k.tasimalar, d.tasimalar) << d.ad;
    EXPECT_EQ(k.suruklu, (std::vector<int>{d.index, -1})) << d.ad;
    // The drop is reported even when no row moved, as in the sideways case.
    EXPECT_EQ(k.birakma, 1) << d.ad;
  }
}

TEST(UseSuruklenebilir, MovesWithinFourPixelsAreNotADrag) {
  Kayit k;
  TestHost h(bilesen(Satir, SatirProps{&k, 0, 5, Izgara{.sutun = 3, .hucreGen = 10}}));
  const std::string t = h.hid("surukle", "tutamak");
  h.olay(t, {.tur = "surukle", .asama = "basla"});
  // In a grid of 10-wide cells even 4 px would round to a new column.
  h.olay(t, {.tur = "surukle", .asama = "hareket", .dx = 4, .dy = -4});
  EXPECT_TRUE(k.tasimalar.empty());
  // 5 is past the threshold, and 5 / 10 rounds to one column.
  h.olay(t, {.tur = "surukle", .asama = "hareket", .dx = 5, .dy = 0});
  EXPECT_EQ(k.tasimalar, (std::vector<std::pair<int, int>>{{0, 1}}));
  h.olay(t, {.tur = "surukle", .asama = "bitir", .dx = 5, .surukledi = true});
  EXPECT_EQ(k.birakma, 1);
  EXPECT_NE(h.html().find("touch-action:none"), std::string::npos) << "the handle keeps touch scrolling off";
}

}  // namespace
}  // namespace tabvela::ui::kit
