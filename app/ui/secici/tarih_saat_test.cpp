/*
 * Checks the date and time field on a fixed clock in Istanbul time, three hours ahead of UTC on
 * the dates used. The two parsing helpers and the displayed text are checked from tables. The
 * editing tests go through Alan, which feeds each reported value back into the field as a real
 * owner would, and compare the results in UTC.
 */
#include "app/ui/secici/tarih_saat.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"
#include "app/ui/kkit/test_destek.h"

namespace tabvela::ui::secici {
namespace {

using host::TestHost;
using kkit::test::icerir;

class TarihSaat : public kkit::test::IstanbulSaati {};

TEST_F(TarihSaat, TimeFieldsKeepTwoDigitsAndClampOnUse) {
  struct Y { const char* yazilan; const char* kalan; };
  // The last row mixes an Arabic-Indic digit with a plain one: only the plain "4" is kept.
  const Y yazimlar[] = {{"12", "12"}, {"1a2", "12"}, {"123", "12"}, {"-5", "5"}, {"ab", ""}, {"٣4", "4"}};
  for (const Y& y : yazimlar) EXPECT_EQ(saatRakamlari(y.yazilan), y.kalan) << y.yazilan;
  struct D { const char* metin; int enCok; int deger; };
  const D durumlar[] = {{"27", 23, 23}, {"23", 23, 23}, {"07", 23, 7}, {"", 23, 0},   {"x", 23, 0},
                        {"60", 59, 59}, {"59", 59, 59}, {"0", 59, 0},  {"123", 59, 0}};
  for (const D& d : durumlar) EXPECT_EQ(saatDegeri(d.metin, d.enCok), d.deger) << d.metin;
}

// The members are static because ciz is handed over as a plain function and can capture nothing.
// They outlast a test, so each test that uses them clears degerler and sets props before it builds
// its host.
struct Alan {
  static inline TarihSaatSeciciProps props;
  static inline std::vector<base::ZamanMs> degerler;
  static Node ciz(Ctx& c) {
    auto d = c.useState(props.deger);
    TarihSaatSeciciProps p = props;
    p.deger = *d;
    // Stores the new value in state as well as in the list, so the next opening starts from the
    // last accepted value.
    p.onDegis = [d](base::ZamanMs v) {
      degerler.push_back(v);
      d.set(v);
    };
    return bilesen(TarihSaatSecici, p);
  }
};

void ac(TestHost& h) {
  h.olay(h.hid("click", "tarih-saat-kutu"), {.tur = "click", .genislik = 240, .yukseklik = 36, .x = 20, .y = 40});
}

TEST_F(TarihSaat, ShowsTheDateAndTimeAsTheOptionsSay) {
  // 09:00 UTC is noon in Istanbul, so 11:30 UTC on the same day reads "Bugün · 14:30".
  simdiAyarla("2026-12-14 09:00:00");
  struct D { TarihSaatSeciciProps p; const char* gorunen; };
  const D durumlar[] = {
      {{.deger = *base::utcMetinDate("2026-12-14 11:30:00")}, ">Bugün · 14:30<"},
      {{.deger = *base::utcMetinDate("2026-12-13 05:05:00")}, ">Dün · 08:05<"},
      {{.deger = *base::utcMetinDate("2026-12-10 05:05:00"), .saatGizle = true}, ">10 Aralık Per<"},
      {{.deger = *base::utcMetinDate("2026-12-14 11:30:00"), .mutlak = true}, ">14.12.2026 · 14:30<"},
      {{.deger = *base::utcMetinDate("2026-12-14 11:30:00"), .uyari = true}, ">⚠ Bugün · 14:30<"},
  };
  for (const D& d : durumlar) {
    TestHost h(kkit::test::temali(bilesen(TarihSaatSecici, d.p)));
    EXPECT_TRUE(icerir(h.html(), d.gorunen)) << d.gorunen << "\n" << h.html();
    EXPECT_TRUE(icerir(h.html(), "aria-label=\"Gider tarihi\""));
  }
}

TEST_F(TarihSaat, TamamTakesThePickedDayAtTheClampedTypedTime) {
  simdiAyarla("2026-12-14 09:00:00");
  Alan::degerler.clear();
  Alan::props = {.deger = *base::utcMetinDate("2026-12-14 11:30:45"), .enCok = simdi_, .etiket = "Tarih"};
  TestHost h(kkit::test::temali(bilesen(Alan::ciz)));
  ac(h);
  EXPECT_TRUE(icerir(h.html(), "value=\"14\"") && icerir(h.html(), "value=\"30\"")) << "fields start at the value";
  h.tikla("data-gun=\"2026-12-10\"");
  // 27 is kept as typed and clamped to 23 at "Tamam"; "5x" becomes 5. The result, 23:05 local
  // time, is 20:05 UTC.
  h.olay(h.hid("input", "tarih-saat-sa"), {.tur = "input", .deger = "27"});
  h.olay(h.hid("input", "tarih-saat-dk"), {.tur = "input", .deger = "5x"});
  EXPECT_TRUE(icerir(h.html(), "value=\"5\"")) << "digits only";
  h.tikla(">Tamam<");
  ASSERT_EQ(Alan::degerler.size(), 1u);
  EXPECT_EQ(base::dateUtcMetin(Alan::degerler[0]), "2026-12-10 20:05:00") << "23:05 local, seconds 0";
  EXPECT_FALSE(icerir(h.html(), "acilir-panel"));

  ac(h);
  h.olay(h.hid("input", "tarih-saat-sa"), {.tur = "input", .deger = ""});
  h.tikla(">Vazgeç<");
  EXPECT_EQ(Alan::degerler.size(), 1u) << "Vazgeç changes nothing";

  ac(h);
  // The clock moves on after the panel has opened, so "Şu an" has to read it at the press. The 13
  // seconds are dropped from the result.
  simdiAyarla("2026-12-14 10:42:13");
  h.tikla(">Şu an<");
  h.tikla(">Tamam<");
  ASSERT_EQ(Alan::degerler.size(), 2u);
  EXPECT_EQ(base::dateUtcMetin(Alan::degerler[1]), "2026-12-14 10:42:00");
}

TEST_F(TarihSaat, WithoutTimeAPickedDayKeepsTheFieldsTimeAndCloses) {
  simdiAyarla("2026-12-14 09:00:00");
  Alan::degerler.clear();
  Alan::props = {.deger = *base::utcMetinDate("2026-12-14 11:30:45"), .enCok = simdi_, .saatGizle = true};
  TestHost h(kkit::test::temali(bilesen(Alan::ciz)));
  ac(h);
  EXPECT_FALSE(icerir(h.html(), "tarih-saat-sa"));
  // The limit is the 14th, so the 15th is drawn but disabled. The second text also needs
  // "disabled" to be the last attribute before the day number.
  EXPECT_TRUE(icerir(h.html(), "data-gun=\"2026-12-15\"") && icerir(h.html(), "disabled>15<"));
  h.tikla("data-gun=\"2026-12-01\"");
  ASSERT_EQ(Alan::degerler.size(), 1u);
  // The day changes while 14:30 local time, 11:30 UTC, stays; the 45 seconds of the starting value
  // are gone.
  EXPECT_EQ(base::dateUtcMetin(Alan::degerler[0]), "2026-12-01 11:30:00");
  EXPECT_FALSE(icerir(h.html(), "acilir-panel"));
}

}  // namespace
}  // namespace tabvela::ui::secici
