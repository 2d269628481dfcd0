/*
 * Tests paging on three levels: the plain arithmetic from tables, the hook inside a small
 * component, and the markup of both pager bars. The component Liste leaves its latest hook result
 * in a static field, through which the tests read the slice and change the page. Every expected
 * range assumes the default page size of 25.
 */
#include "app/ui/kkit/sayfalama.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/kkit/test_destek.h"
#include "app/ui/ortam.h"

namespace tabvela::ui::kkit {
namespace {

using host::TestHost;
using test::icerir;

TEST(Sayfalama, PageArithmeticClampsAndCountsFromOne) {
  struct D { int toplam, sayfa; SayfaBilgisi bek; };
  // The inner braces hold page, page count, first and last row. 26 rows on page 1 leave a single
  // row, 26 to 26; 60 rows on page 5 fall back to page 2, and page -1 rises to 0.
  const D durumlar[] = {
      {0, 0, {0, 1, 0, 0}},    {0, 3, {0, 1, 0, 0}},     {1, 0, {0, 1, 1, 1}},    {25, 0, {0, 1, 1, 25}},
      {25, 1, {0, 1, 1, 25}},  {26, 1, {1, 2, 26, 26}},  {60, 2, {2, 3, 51, 60}}, {60, 5, {2, 3, 51, 60}},
      {60, -1, {0, 3, 1, 25}},
  };
  for (const D& d : durumlar) {
    const SayfaBilgisi b = sayfaHesapla(d.toplam, d.sayfa);
    EXPECT_EQ(b.sayfa, d.bek.sayfa) << d.toplam << "/" << d.sayfa;
    EXPECT_EQ(b.sayfaSayisi, d.bek.sayfaSayisi) << d.toplam << "/" << d.sayfa;
    EXPECT_EQ(b.ilk, d.bek.ilk) << d.toplam << "/" << d.sayfa;
    EXPECT_EQ(b.son, d.bek.son) << d.toplam << "/" << d.sayfa;
  }
}

// A list of n numbers under a "filter" that keeps the first `kalan`, paged.
struct Liste {
  // Not part of the component's state, so a change does not cause a render by itself; a test sets
  // it before mounting or forces a render afterwards.
  static inline int kalan = 0;
  // Overwritten on each render. Its setter belongs to the host that rendered last, so mount a host
  // before calling it.
  static inline KSayfalamaDurumu<int> son;
  static Node ciz(Ctx& c) {
    (void)useOrtam(c);  // the test re-renders through the surroundings
    std::vector<int> v;
    for (int i = 1; i <= kalan; ++i) v.push_back(i);
    son = useKSayfalama(c, v);
    auto set = son.setSayfa;
    // The bar receives the clamped page of the hook, not the stored one, which is what the last
    // check of the next test depends on.
    return div(bilesen(KSayfalama, KSayfalamaProps{.toplam = son.toplam, .sayfa = son.sayfa, .onSayfa = set}));
  }
};

TEST(Sayfalama, HookSlicesPagesAndAFilterNeverLeavesThePagePastTheEnd) {
  struct D { int n, istenen; int sayfa; std::vector<int> ucler; };
  const D durumlar[] = {
      {0, 0, 0, {}}, {25, 0, 0, {1, 25}}, {25, 1, 0, {1, 25}}, {26, 1, 1, {26, 26}}, {26, 0, 0, {1, 25}},
  };
  for (const D& d : durumlar) {
    Liste::kalan = d.n;
    TestHost h(bilesen(Liste::ciz));
    // The setter stores the wanted page without an upper limit; the clamping happens in the render
    // that h.calis runs. With 25 rows and page 1 the state holds 1 but page 0 is shown.
    Liste::son.setSayfa(d.istenen);
    h.calis();
    EXPECT_EQ(Liste::son.sayfa, d.sayfa) << d.n;
    EXPECT_EQ(Liste::son.toplam, d.n);
    if (d.ucler.empty()) EXPECT_TRUE(Liste::son.dilim.empty());
    else {
      EXPECT_EQ(Liste::son.dilim.front(), d.ucler[0]) << d.n;
      EXPECT_EQ(Liste::son.dilim.back(), d.ucler[1]) << d.n;
    }
  }

  Liste::kalan = 80;
  TestHost h(bilesen(Liste::ciz));
  // 80 rows make 4 pages, so three clicks lead from page 0 to page 3 with rows 76 to 80, where the
  // arrow is disabled.
  h.tikla("aria-label=\"Sonraki sayfa\"");
  h.tikla("aria-label=\"Sonraki sayfa\"");
  h.tikla("aria-label=\"Sonraki sayfa\"");
  EXPECT_EQ(Liste::son.sayfa, 3);
  EXPECT_TRUE(icerir(h.html(), ">76-80 / 80 sonuç<"));
  EXPECT_TRUE(icerir(h.html(), "aria-label=\"Sonraki sayfa\" disabled"));
  Liste::kalan = 30;  // the filter narrows while on page 4
  // Liste reads the surroundings, so a new window width is enough to render it with the new kalan.
  h.kok().ortamAyarla({.genislik = 1279});  // any re-render
  h.calis();
  // The state still holds 3, but 30 rows have only pages 0 and 1.
  EXPECT_EQ(Liste::son.sayfa, 1);
  EXPECT_EQ(Liste::son.dilim, (std::vector<int>{26, 27, 28, 29, 30}));
  // Counting from the stored 3 would ask for page 2, which is clamped to 1 again, and the click
  // would seem to do nothing.
  h.tikla("aria-label=\"Önceki sayfa\"");
  EXPECT_EQ(Liste::son.sayfa, 0) << "back from the clamped page, not from the stale one";
}

TEST(Sayfalama, BarShowsRangePagesAndDisablesArrowsAtTheEnds) {
  struct D { int toplam, sayfa; const char* aralik; const char* sayi; const char* no; bool oncekiPasif, sonrakiPasif; };
  const D durumlar[] = {
      {0, 0, ">0-0 / 0 sonuç<", ">/ 1 sayfa<", ">1<", true, true},
      {60, 2, ">51-60 / 60 sonuç<", ">/ 3 sayfa<", ">3<", false, true},
      {60, 5, ">51-60 / 60 sonuç<", ">/ 3 sayfa<", ">3<", false, true},
      {60, 0, ">1-25 / 60 sonuç<", ">/ 3 sayfa<", ">1<", true, false},
  };
  for (const D& d : durumlar) {
    TestHost h(bilesen(KSayfalama, KSayfalamaProps{.toplam = d.toplam, .sayfa = d.sayfa, .onSayfa = [](int) {}}));
    const std::string& s = h.html();
    EXPECT_TRUE(icerir(s, ">Sayfa başına satır<") && icerir(s, ">25<"));
    EXPECT_TRUE(icerir(s, d.aralik)) << s;
    EXPECT_TRUE(icerir(s, d.sayi));
    // The pattern expects disabled directly after the label, so it depends on the order in which
    // the arrow button lists its attributes.
    EXPECT_EQ(icerir(s, "aria-label=\"Önceki sayfa\" disabled"), d.oncekiPasif) << d.toplam << "/" << d.sayfa;
    EXPECT_EQ(icerir(s, "aria-label=\"Sonraki sayfa\" disabled"), d.sonrakiPasif) << d.toplam << "/" << d.sayfa;
  }
}

TEST(Sayfalama, FlatPagerElidesDistantPages) {
  struct D { int sayfa, n; std::vector<int> bek; };
  // The gap appears only where pages are really left out: page 3 of 5 has all pages within 2 of it
  // and page 4 of 20 reaches back to 1, so that side has no 0.
  const D durumlar[] = {
      {10, 20, {1, 0, 8, 9, 10, 11, 12, 0, 20}},
      {1, 20, {1, 2, 3, 0, 20}},
      {20, 20, {1, 0, 18, 19, 20}},
      {4, 20, {1, 2, 3, 4, 5, 6, 0, 20}},
      {1, 1, {1}},
      {3, 5, {1, 2, 3, 4, 5}},
  };
  for (const D& d : durumlar) EXPECT_EQ(envSayfaDugmeleri(d.sayfa, d.n), d.bek) << d.sayfa << "/" << d.n;

  std::vector<int> istenen;
  // 500 rows at 25 make 20 pages, and page 10 has hidden pages on both sides, hence two dots.
  TestHost h(bilesen(KEnvSayfalama, KEnvSayfalamaProps{.toplam = 500, .sayfa = 10, .onSayfa = [&](int s) { istenen.push_back(s); }}));
  EXPECT_TRUE(icerir(h.html(), ">226–250 / 500 kayıt<"));
  EXPECT_EQ(test::say(h.html(), ">…<"), 2u);
  EXPECT_TRUE(icerir(h.html(), "aria-label=\"Sayfa 10\"") && icerir(h.html(), "aria-current=\"page\""));
  h.tikla("aria-label=\"Sayfa 20\"");
  EXPECT_EQ(istenen, (std::vector<int>{20}));
  // An empty list still counts as one page, and its range reads 0–0 instead of 1–0.
  TestHost bos(bilesen(KEnvSayfalama, KEnvSayfalamaProps{.toplam = 0}));
  EXPECT_TRUE(icerir(bos.html(), ">0–0 / 0 kayıt<"));
}

}  // namespace
}  // namespace tabvela::ui::kkit
