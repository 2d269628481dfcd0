/*
 * Checks the range picker from the pure window calculation up to clicks in rendered HTML. The
 * simulated clock is set with simdiAyarla before anything is computed or rendered, since presets,
 * the default day and the calendar's limit depend on it. Gosterge carries options into the hook
 * and its latest result out, so the tests can compare state, markup and callbacks. Expected times
 * are UTC texts, three hours behind the local day they stand for.
 */
#include "app/ui/secici/aralik.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/kkit/test_destek.h"
#include "app/ui/secici/takvim.h"

namespace tabvela::ui::secici {
namespace {

using host::TestHost;
using kkit::test::icerir;

// Shares its name with the window type, which is why the tests spell that one base::Aralik.
class Aralik : public kkit::test::IstanbulSaati {};

TEST_F(Aralik, PresetWindowsAtDayWeekAndMonthEdges) {
  struct D {
    const char* simdi;  // UTC; Istanbul is 3 hours ahead
    const char* key;
    const char* bas;
    const char* bit;
    const char* etiket;
  };
  // Each row gives a clock time, a key and the expected window. For "son30" on 14 December the
  // first day is 15 November, whose local midnight is 21:00 UTC on the 14th. The end is exclusive:
  // it is the midnight that closes the last day.
  const D durumlar[] = {
      // Monday 14 December 2026, 12:00 local.
      {"2026-12-14 09:00:00", "bugun", "2026-12-13 21:00:00", "2026-12-14 21:00:00", "Bugün"},
      {"2026-12-14 09:00:00", "son7", "2026-12-07 21:00:00", "2026-12-14 21:00:00", "Son 7 gün"},
      {"2026-12-14 09:00:00", "son30", "2026-11-14 21:00:00", "2026-12-14 21:00:00", "Son 30 gün"},
      {"2026-12-14 09:00:00", "dun", "2026-12-12 21:00:00", "2026-12-13 21:00:00", "Dün"},
      {"2026-12-14 09:00:00", "hafta", "2026-12-13 21:00:00", "2026-12-20 21:00:00", "Bu hafta"},
      {"2026-12-14 09:00:00", "son12ay", "2025-12-14 21:00:00", "2026-12-14 21:00:00", "Son 12 ay"},
      // 00:30 local on Monday 14 December is still 13 December in UTC.
      {"2026-12-13 21:30:00", "bugun", "2026-12-13 21:00:00", "2026-12-14 21:00:00", "Bugün"},
      {"2026-12-13 21:30:00", "hafta", "2026-12-13 21:00:00", "2026-12-20 21:00:00", "Bu hafta"},
      // 23:59 local on Sunday 13 December belongs to the week before.
      {"2026-12-13 20:59:00", "hafta", "2026-12-06 21:00:00", "2026-12-13 21:00:00", "Bu hafta"},
      // 00:30 local on 1 January: the year, month and last month turn over.
      {"2026-12-31 21:30:00", "ay", "2026-12-31 21:00:00", "2027-01-31 21:00:00", "Bu ay"},
      {"2026-12-31 21:30:00", "gecenAy", "2026-11-30 21:00:00", "2026-12-31 21:00:00", "Geçen ay"},
      {"2026-12-31 21:30:00", "dun", "2026-12-30 21:00:00", "2026-12-31 21:00:00", "Dün"},
      // 23:30 local on 31 December: still December.
      {"2026-12-31 20:30:00", "ay", "2026-11-30 21:00:00", "2026-12-31 21:00:00", "Bu ay"},
      {"2027-03-01 09:00:00", "son7", "2027-02-22 21:00:00", "2027-03-01 21:00:00", "Son 7 gün"},
      {"2027-03-01 09:00:00", "gecenAy", "2027-01-31 21:00:00", "2027-02-28 21:00:00", "Geçen ay"},
  };
  for (const D& d : durumlar) {
    simdiAyarla(d.simdi);
    // The clock also stands in for the chosen day; no row uses "gun" or "ozel", so the last two
    // arguments do not affect the results.
    const base::Aralik a = aralikHesapla(d.key, simdi_, simdi_, std::nullopt);
    EXPECT_EQ(a.startUtc, d.bas) << d.simdi << " " << d.key;
    EXPECT_EQ(a.endUtc, d.bit) << d.simdi << " " << d.key;
    EXPECT_EQ(a.etiket, d.etiket) << d.simdi << " " << d.key;
  }
}

// Shows the hook's result and offers its actions.
struct Gosterge {
  // ciz captures nothing, so options and results pass through statics. They outlive a test, so
  // secenek has to be assigned before the TestHost that reads it is built.
  static inline AralikSecimiSecenekleri secenek;
  static inline std::optional<AralikSecimi> son;
  static Node ciz(Ctx& c) {
    AralikSecimi a = useAralikSecimi(c, secenek);
    // Replaced on every render; a test that changes state has to read son again to see the new
    // values.
    son = a;
    // Key, start, end and label in one string let a single substring check cover the whole
    // selection.
    return div(ui::p(cls("durum"), a.aralikKey + "|" + a.aralik.startUtc + "|" + a.aralik.endUtc + "|" + a.aralik.etiket),
               bilesen(AralikSecici, AralikSeciciProps{.kontrol = a}));
  }
};

// Opens the option list, then clicks the option by its text. The order matters because options are
// rendered only while the list is open. The first click carries a box, which the panel needs for
// its position.
void seceneginiTikla(TestHost& h, const std::string& ad) {
  h.olay(h.hid("click", "secici-kutu"), {.tur = "click", .genislik = 200, .yukseklik = 36, .x = 10, .y = 10});
  h.tikla(">" + ad + "<");
}

// The attribute text that picks out one day's button in the calendar, whichever month is showing.
std::string gunDugmesi(const char* gun) { return "data-gun=\"" + std::string(gun) + "\""; }

TEST_F(Aralik, CancellingTheCustomDialogKeepsThePresetAndAnEndFirstRangeComesOutInOrder) {
  simdiAyarla("2026-12-14 09:00:00");
  Gosterge::secenek = {.varsayilan = "son7"};
  TestHost h(kkit::test::temali(bilesen(Gosterge::ciz)));
  EXPECT_TRUE(icerir(h.html(), "son7|2026-12-07 21:00:00|2026-12-14 21:00:00|Son 7 gün"));
  // Today, seven further presets and the custom entry.
  ASSERT_EQ(Gosterge::son->secenekler.size(), 9u);
  EXPECT_EQ(Gosterge::son->secenekler.front().ad, "Bugün");
  EXPECT_EQ(Gosterge::son->secenekler.back().ad, "Özel aralık…");

  seceneginiTikla(h, "Özel aralık…");
  ASSERT_TRUE(icerir(h.html(), "aralik-modal"));
  EXPECT_TRUE(icerir(h.html(), "son7|")) << "opening the dialog selects nothing yet";
  h.tikla("aralik-kapat");
  EXPECT_FALSE(icerir(h.html(), "aralik-modal"));
  // The preset and its window survive the cancelled dialog.
  EXPECT_TRUE(icerir(h.html(), "son7|2026-12-07 21:00:00"));

  seceneginiTikla(h, "Özel aralık…");
  EXPECT_TRUE(icerir(h.html(), "Takvimden başlangıç gününü seç"));
  EXPECT_TRUE(icerir(h.html(), ">—<")) << "the end shows a dash until a start exists";
  EXPECT_TRUE(icerir(h.html(), "disabled><span class=\"kit-tek-satir\">Uygula<")) << "no start yet";
  // Matches the day's exact attribute and style text, so the muted colour is tied to 15 December
  // and not to some other day.
  EXPECT_TRUE(icerir(h.html(), std::string(gunDugmesi("2026-12-15")) + " style=\"height:36px;border:0;border-radius:8px;font-size:14px;background:transparent;color:" +
                                   std::string(tema::ACIK.metinSilik)))
      << "no day after today";
  // The first tap sets the start and hands the next one to the end field.
  h.tikla(gunDugmesi("2026-12-12"));
  EXPECT_TRUE(icerir(h.html(), "Takvimden bitiş gününü seç"));
  h.tikla(gunDugmesi("2026-12-03"));  // before the start: the two swap
  EXPECT_TRUE(icerir(h.html(), ">3 Ara<") && icerir(h.html(), ">12 Ara<"));
  h.tikla(">Uygula<");
  // 3 December begins at 21:00 UTC on the 2nd and 12 December ends at 21:00 UTC on the 12th, so
  // both chosen days lie inside the window.
  EXPECT_TRUE(icerir(h.html(), "ozel|2026-12-02 21:00:00|2026-12-12 21:00:00|3 Ara – 12 Ara")) << h.html();
  EXPECT_EQ(Gosterge::son->secenekler.back().ad, "3 Ara – 12 Ara (değiştir)");
  // Ten days are selected, so no single day can stand for them.
  EXPECT_FALSE(Gosterge::son->tekGun.has_value());

  // Reopened on an existing range, the dialog starts on the start field;
  // a new start after the old end clears the end.
  Gosterge::son->onSec("ozel");  // the box itself shows the same label
  // The callback was called directly and not through a click, so the host has to run the pending
  // update before the dialog can be used.
  h.calis();
  h.tikla(gunDugmesi("2026-12-13"));
  EXPECT_TRUE(icerir(h.html(), "Takvimden bitiş gününü seç"));
  // The old end, the 12th, was cleared by the later start, so applying now uses the 13th for both
  // ends and tekGun gets a value.
  h.tikla(">Uygula<");
  EXPECT_TRUE(icerir(h.html(), "ozel|2026-12-12 21:00:00|2026-12-13 21:00:00|13 Ara<"));
  ASSERT_TRUE(Gosterge::son->tekGun.has_value());
  EXPECT_EQ(*Gosterge::son->tekGun, *base::utcMetinDate("2026-12-12 21:00:00"));
}

TEST_F(Aralik, StartsFromTheOptionsAndNamesTheSingleDay) {
  simdiAyarla("2026-12-14 09:00:00");
  struct D {
    AralikSecimiSecenekleri s;
    const char* key;
    const char* ilkSecenek;
    std::optional<const char*> tekGun;
  };
  // The last row starts with noon on 1 December at both ends; its single day comes out as that
  // day's local midnight, 21:00 UTC on 30 November.
  const D durumlar[] = {
      {{}, "bugun", "Bugün", "2026-12-13 21:00:00"},
      {{.varsayilan = "dun"}, "dun", "Bugün", "2026-12-12 21:00:00"},
      {{.varsayilan = "ay"}, "ay", "Bugün", std::nullopt},
      {{.gunModu = true}, "gun", "Seçili gün", "2026-12-13 21:00:00"},
      {{.baslangicOzel = OzelAralik{*base::utcMetinDate("2026-12-01 09:00:00"), *base::utcMetinDate("2026-12-01 09:00:00")}},
       "ozel", "Bugün", "2026-11-30 21:00:00"},
  };
  for (const D& d : durumlar) {
    Gosterge::secenek = d.s;
    // A new host for each row gives the hook fresh state, so its starting options are read again.
    TestHost h(bilesen(Gosterge::ciz));
    EXPECT_EQ(Gosterge::son->aralikKey, d.key);
    EXPECT_EQ(Gosterge::son->secenekler.front().ad, d.ilkSecenek);
    // Stops here on a mismatch, because the next line dereferences both optionals.
    ASSERT_EQ(Gosterge::son->tekGun.has_value(), d.tekGun.has_value()) << d.key;
    if (d.tekGun) EXPECT_EQ(base::dateUtcMetin(*Gosterge::son->tekGun), *d.tekGun) << d.key;
  }
  // In day mode the window follows the chosen day, labelled by gunEtiketi.
  Gosterge::secenek = {.gunModu = true};
  TestHost h(bilesen(Gosterge::ciz));
  // Noon is passed on purpose: setGun has to round it to the start of 10 December for the window
  // to match.
  Gosterge::son->setGun(*base::utcMetinDate("2026-12-10 09:00:00"));
  h.calis();
  EXPECT_TRUE(icerir(h.html(), "gun|2026-12-09 21:00:00|2026-12-10 21:00:00|10 Aralık Per")) << h.html();
}

TEST_F(Aralik, CalendarGridStartsOnMonday) {
  struct D { int yil, ay, bosOnce, gunler, hucre; };
  // The cell count is blanks plus days, rounded up to whole weeks: 1 + 31 = 32 gives 35, and 6 +
  // 31 = 37 gives 42.
  const D durumlar[] = {
      {2026, 12, 1, 31, 35},  // starts on a Tuesday
      {2027, 2, 0, 28, 28},   // starts on a Monday: four whole weeks
      {2026, 3, 6, 31, 42},   // starts on a Sunday: six rows
      {2028, 2, 1, 29, 35},   // leap year
  };
  for (const D& d : durumlar) {
    const auto h = ayIzgarasi(d.yil, d.ay);
    // The size has to hold before the loops below index into the grid.
    ASSERT_EQ(h.size(), size_t(d.hucre)) << d.yil << "-" << d.ay;
    // 0 marks a cell without a day, before the 1st and after the last day.
    for (int i = 0; i < d.bosOnce; ++i) EXPECT_EQ(h[i], 0);
    EXPECT_EQ(h[d.bosOnce], 1);
    EXPECT_EQ(h[d.bosOnce + d.gunler - 1], d.gunler);
    for (size_t i = d.bosOnce + d.gunler; i < h.size(); ++i) EXPECT_EQ(h[i], 0);
  }
}

TEST_F(Aralik, CalendarMarksTodaySelectionAndLimitAndMovesBetweenMonths) {
  simdiAyarla("2026-12-14 09:00:00");
  // Collects the days the calendar reports. The handler holds a reference to it, so it is declared
  // before the host and outlives it.
  std::vector<base::ZamanMs> secilen;
  const base::ZamanMs bas = *base::utcMetinDate("2026-12-01 09:00:00"), bit = *base::utcMetinDate("2026-12-04 09:00:00");
  TestHost h(kkit::test::temali(bilesen(
      Takvim, TakvimProps{.secili = bas, .ikinci = bit, .onSec = [&](base::ZamanMs g) { secilen.push_back(g); },
                          .enCok = simdi_})));
  const std::string& s = h.html();
  EXPECT_TRUE(icerir(s, ">Aralık 2026<"));
  // Each weekday has to be found further along than the one before it, which proves the order and
  // not just the presence.
  size_t k = 0;
  for (const char* g : {"Pt", "Sa", "Ça", "Pe", "Cu", "Ct", "Pz"}) {
    const size_t i = s.find(std::string(">") + g + "<");
    ASSERT_NE(i, std::string::npos) << g;
    EXPECT_GT(i, k) << "weekdays in order from Monday";
    k = i;
  }
  EXPECT_TRUE(icerir(s, "class=\"takvim-gun secili\" type=\"button\" aria-label=\"1 Aralık 2026\""));
  // Days strictly between the two ends get their own class; the ends themselves are marked as
  // selected.
  EXPECT_TRUE(icerir(s, "class=\"takvim-gun arada\" type=\"button\" aria-label=\"2 Aralık 2026\""));
  EXPECT_TRUE(icerir(s, "class=\"takvim-gun secili\" type=\"button\" aria-label=\"4 Aralık 2026\""));
  EXPECT_TRUE(icerir(s, "class=\"takvim-gun bugun\""));
  EXPECT_TRUE(icerir(s, "text-decoration:underline"));
  EXPECT_TRUE(icerir(s, "aria-label=\"15 Aralık 2026\" data-gun=\"2026-12-15\"") &&
              icerir(s, "data-gun=\"2026-12-15\" style=\"height:36px;border:0;border-radius:8px;font-size:14px;background:transparent;color:" +
                            std::string(tema::ACIK.metinSilik) + ";cursor:default;\" disabled"));
  EXPECT_TRUE(icerir(s, "aria-label=\"Sonraki ay\"") && icerir(s, "disabled>›<")) << "January begins after the limit";
  h.tikla(gunDugmesi("2026-12-14"));
  ASSERT_EQ(secilen.size(), 1u);
  EXPECT_EQ(base::dateUtcMetin(secilen[0]), "2026-12-13 21:00:00") << "a day is its local midnight";
  h.tikla("aria-label=\"Önceki ay\"");
  EXPECT_TRUE(icerir(h.html(), ">Kasım 2026<"));
  // From November the next month begins before the limit, so the forward arrow works again.
  EXPECT_FALSE(icerir(h.html(), "disabled>›<"));
  h.tikla("aria-label=\"Sonraki ay\"");
  EXPECT_TRUE(icerir(h.html(), ">Aralık 2026<"));
}

}  // namespace
}  // namespace tabvela::ui::secici
