/*
 * Checks the shift rules, the window counting and the texts with fixed UTC instants under a fixed
 * local offset. Most tests run a table of cases through one loop, and the case's name or input is
 * printed on failure. Now is passed in explicitly throughout, so results do not depend on when the
 * tests run.
 */
#include "app/data/mesai/oturumlar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/base/tarih.h"

namespace tabvela::data::mesai {
namespace {

using base::ZamanMs;

class Oturumlar : public ::testing::Test {
 protected:
  // UTC+3 without depending on tzdata: the local midnights below are 21:00 UTC.
  void SetUp() override {
    // In a POSIX TZ string the sign is reversed: "-3" means three hours ahead of UTC. The setting
    // is process-wide, and tzset makes the C library pick it up.
    setenv("TZ", "<+03>-3", 1);
    tzset();
  }
};

// The result is dereferenced without a check, so every literal passed in must be a valid UTC text.
ZamanMs t(const char* utc) { return *base::utcMetinDate(utc); }
// Both event helpers leave `eslesenId` empty, so the expected pairs below come from time and order
// alone.
MesaiOlayi g(const char* id, const char* kisi, const char* at) { return {id, kisi, "giris", t(at), {}, {}}; }
MesaiOlayi c(const char* id, const char* kisi, const char* at) { return {id, kisi, "cikis", t(at), {}, {}}; }

// No cap is passed here, so ends come from the events or from `simdi`. Expected shifts are listed
// in the order of their starts.
TEST_F(Oturumlar, PairsEventsIntoShifts) {
  struct Beklenen {
    const char* giris;
    const char* cikis;  // "" for none
    int64_t dakika;
    bool acik, kapanmadi;
  };
  struct Durum {
    const char* ad;
    std::vector<MesaiOlayi> olaylar;
    const char* simdi;
    std::vector<Beklenen> beklenen;
  };
  // Boundaries worth keeping: 19:00 to 00:00 UTC crosses no UTC day by more than its end yet spans
  // local midnight at 21:00, and stays one shift of 300 minutes. The 09:59:59 clock-out shows
  // seconds being dropped, 59 and not 60. In the last case now lies an hour before the clock-in,
  // so the shift is open with 0 minutes.
  const Durum durumlar[] = {
      {"over local midnight: one shift",
       {g("g1", "a", "2026-03-05 19:00:00"), c("c1", "a", "2026-03-06 00:00:00")},
       "2026-03-06 12:00:00",
       {{"g1", "c1", 300, false, false}}},
      {"second clock-in ends the first as not closed",
       {g("g1", "a", "2026-03-05 05:00:00"), g("g2", "a", "2026-03-05 10:00:00")},
       "2026-03-05 11:00:00",
       {{"g1", "", 300, false, true}, {"g2", "", 60, true, false}}},
      {"clock-out with nothing open is ignored",
       {c("c0", "a", "2026-03-05 04:00:00"), g("g1", "a", "2026-03-05 05:00:00"), c("c1", "a", "2026-03-05 06:00:00"),
        c("c2", "a", "2026-03-05 07:00:00")},
       "2026-03-05 12:00:00",
       {{"g1", "c1", 60, false, false}}},
      {"events out of order are sorted by time",
       {c("c1", "a", "2026-03-05 08:30:00"), g("g1", "a", "2026-03-05 08:00:00")},
       "2026-03-05 12:00:00",
       {{"g1", "c1", 30, false, false}}},
      {"people are paired apart and listed by start",
       {g("b1", "b", "2026-03-05 09:00:00"), g("a1", "a", "2026-03-05 08:00:00"), c("b2", "b", "2026-03-05 09:59:59")},
       "2026-03-05 10:30:00",
       {{"a1", "", 150, true, false}, {"b1", "b2", 59, false, false}}},
      {"an end before the start is raised to it",
       {g("g1", "a", "2026-03-05 09:00:00")},
       "2026-03-05 08:00:00",
       {{"g1", "", 0, true, false}}},
  };
  for (const auto& d : durumlar) {
    const auto o = oturumlar(d.olaylar, t(d.simdi));
    // Stops the test on a wrong count, since the loop below indexes `beklenen` by the result's
    // positions.
    ASSERT_EQ(o.size(), d.beklenen.size()) << d.ad;
    for (size_t i = 0; i < o.size(); ++i) {
      const auto& b = d.beklenen[i];
      EXPECT_EQ(o[i].girisId, b.giris) << d.ad;
      // A missing clock-out id is compared as "", matching the table's mark for none.
      EXPECT_EQ(o[i].cikisId.value_or(""), b.cikis) << d.ad;
      EXPECT_EQ(o[i].dakika, b.dakika) << d.ad;
      EXPECT_EQ(o[i].acik, b.acik) << d.ad;
      EXPECT_EQ(o[i].kapanmadi, b.kapanmadi) << d.ad;
    }
  }
}

TEST_F(Oturumlar, TheCapCutsEveryEnd) {
  // A shift closed after the cap and one still open both end at the cap.
  const std::vector<MesaiOlayi> olaylar = {g("g1", "a", "2026-03-05 08:00:00"), c("c1", "a", "2026-03-05 12:00:00"),
                                           g("g2", "b", "2026-03-05 09:00:00")};
  // The cap at 10:00 cuts the 12:00 clock-out and the open shift's 15:00 end alike, leaving
  // 08:00–10:00 as 120 minutes and 09:00–10:00 as 60.
  const auto o = oturumlar(olaylar, t("2026-03-05 15:00:00"), t("2026-03-05 10:00:00"));
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0].bitir, t("2026-03-05 10:00:00"));
  EXPECT_EQ(o[0].dakika, 120);
  EXPECT_EQ(o[1].dakika, 60);
  // Compares whole shifts, flags included: taking 10:00 as both now and cap must equal a later now
  // cut at 10:00.
  EXPECT_EQ(oturumListesi(olaylar, t("2026-03-05 10:00:00")), o);
}

// Separates minutes inside the window (`aralikta`) from minutes that count (`sayilan`); in the
// table they differ only for the forgotten clock-out.
TEST_F(Oturumlar, CountsMinutesInsideAWindowAndDropsForgottenClockOuts) {
  // Local midnight of 6 March is 5 March 21:00 UTC.
  const ZamanMs bugun = t("2026-03-05 21:00:00"), yarin = t("2026-03-06 21:00:00"), dun = t("2026-03-04 21:00:00");
  struct Durum {
    const char* ad;
    std::vector<MesaiOlayi> olaylar;
    const char* simdi;
    ZamanMs from, to;
    int64_t aralikta, sayilan;
    bool unutulmus;
  };
  // The first two cases split one 300-minute shift at midnight into 180 and 120, so adjoining
  // windows neither lose nor repeat a minute. The open cases start at 22:00 UTC and step through
  // 959, 960 and 961 minutes to pin the strict comparison. The last one runs 1020 minutes but has
  // a clock-out, so the limit does not apply.
  const Durum durumlar[] = {
      {"a shift into today counts only after midnight",
       {g("g1", "a", "2026-03-05 19:00:00"), c("c1", "a", "2026-03-06 00:00:00")}, "2026-03-06 06:00:00", bugun, yarin,
       180, 180, false},
      {"the same shift yesterday", {g("g1", "a", "2026-03-05 19:00:00"), c("c1", "a", "2026-03-06 00:00:00")},
       "2026-03-06 06:00:00", dun, bugun, 120, 120, false},
      {"no overlap", {g("g1", "a", "2026-03-04 05:00:00"), c("c1", "a", "2026-03-04 06:00:00")}, "2026-03-06 06:00:00",
       bugun, yarin, 0, 0, false},
      {"open 959 minutes", {g("g1", "a", "2026-03-05 22:00:00")}, "2026-03-06 13:59:00", bugun, yarin, 959, 959, false},
      {"open 960 minutes still counts", {g("g1", "a", "2026-03-05 22:00:00")}, "2026-03-06 14:00:00", bugun, yarin, 960,
       960, false},
      {"open 961 minutes is a forgotten clock-out", {g("g1", "a", "2026-03-05 22:00:00")}, "2026-03-06 14:01:00", bugun,
       yarin, 961, 0, true},
      {"closed after 17 hours counts", {g("g1", "a", "2026-03-05 22:00:00"), c("c1", "a", "2026-03-06 15:00:00")},
       "2026-03-06 16:00:00", bugun, yarin, 1020, 1020, false},
  };
  for (const auto& d : durumlar) {
    const auto o = oturumListesi(d.olaylar, t(d.simdi));
    // The checks below read o[0], so a wrong count has to end the test here.
    ASSERT_EQ(o.size(), 1u) << d.ad;
    EXPECT_EQ(araliktakiDakika(o[0], d.from, d.to), d.aralikta) << d.ad;
    EXPECT_EQ(sayilanDakika(o[0], d.from, d.to), d.sayilan) << d.ad;
    EXPECT_EQ(cikisUnutulmus(o[0]), d.unutulmus) << d.ad;
  }
  // A not-closed shift counts 0 however short it is.
  const auto k = oturumlar({g("g1", "a", "2026-03-06 05:00:00"), g("g2", "a", "2026-03-06 06:00:00")},
                           t("2026-03-06 07:00:00"));
  // The first shift is 60 minutes long, from 05:00 to 06:00, and lies wholly inside the window;
  // the second clock-in alone makes it count 0.
  EXPECT_EQ(sayilanDakika(k[0], bugun, yarin), 0);
  // The live list marks from 960 minutes on, one minute before the summary drops it.
  EXPECT_FALSE(cikisUnutulmusOlabilir(959));
  EXPECT_TRUE(cikisUnutulmusOlabilir(960));
}

TEST_F(Oturumlar, SummarisesPerPersonMostFirst) {
  // Person b has 120 minutes ended by the second clock-in plus 60 still running. The expected 180
  // shows that the summary includes not-closed time and flags it instead of dropping it.
  const auto o = oturumlar({g("a1", "a", "2026-03-05 08:00:00"), c("a2", "a", "2026-03-05 09:00:00"),
                            g("b1", "b", "2026-03-05 08:00:00"), g("b2", "b", "2026-03-05 10:00:00")},
                           t("2026-03-05 11:00:00"));
  const auto k = kisiOzetleri(o);
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0], (KisiOzeti{"b", 180, 2, true, true}));
  EXPECT_EQ(k[1], (KisiOzeti{"a", 60, 1, false, false}));
}

// The chosen instant falls on different dates in UTC and local time, so anchors built from the UTC
// day would fail. Each expected value is 21:00 UTC on the day before the local date: 28 February
// stands for 1 March, and 31 January for 1 February.
TEST_F(Oturumlar, LocalMidnightAnchors) {
  // Wednesday 4 March 2026, 01:30 local (3 March 22:30 UTC).
  const auto a = capalar(t("2026-03-03 22:30:00"));
  EXPECT_EQ(a.bugun, t("2026-03-03 21:00:00"));
  EXPECT_EQ(a.yarin, t("2026-03-04 21:00:00"));
  EXPECT_EQ(a.dun, t("2026-03-02 21:00:00"));
  EXPECT_EQ(a.haftaBasi, t("2026-03-01 21:00:00"));  // Monday 2 March
  EXPECT_EQ(a.ayBasi, t("2026-02-28 21:00:00"));
  EXPECT_EQ(a.gecenAyBasi, t("2026-01-31 21:00:00"));
  // Wednesday is 2 counted from Monday; the shift by one makes it index 3 in the table that starts
  // on Sunday.
  EXPECT_EQ(gunKisa(t("2026-03-03 22:30:00")), "Çar");
  EXPECT_EQ(saatMetni(t("2026-03-03 22:30:00")), "01:30");
  EXPECT_EQ(tarihMetni(t("2026-03-03 22:30:00")), "04.03.2026");
}

TEST_F(Oturumlar, Texts) {
  struct D {
    int64_t dk;
    const char *sure, *hucre, *ondalik;
  };
  // One minute is 1.67 hundredths of an hour, so "0,02" proves rounding where truncation would
  // give "0,01". Zero separates the texts: "0 dk" in one, a dash in the other.
  for (const auto& d : {D{0, "0 dk", "–", "0,00"}, D{45, "45 dk", "45 dk", "0,75"}, D{60, "1s 0dk", "1 sa", "1,00"},
                        D{125, "2s 5dk", "2 sa 5 dk", "2,08"}, D{1, "1 dk", "1 dk", "0,02"}}) {
    EXPECT_EQ(sureMetni(d.dk), d.sure) << d.dk;
    EXPECT_EQ(saatHucre(d.dk), d.hucre) << d.dk;
    EXPECT_EQ(saatOndalik(d.dk), d.ondalik) << d.dk;
  }
}

TEST_F(Oturumlar, ReadsTypedTimes) {
  using S = std::optional<std::pair<int, int>>;
  // `siki` is the result expected from saatCoz and `serbest` the one from serbestSaatCoz; an empty
  // value means the text is refused.
  struct D {
    const char* metin;
    S siki, serbest;
  };
  // The two parsers differ on the forms without a colon: "9", "930" and "0930" pass only the
  // looser one. "2400" has an acceptable shape but fails on the hour, and "9:3" fails in both
  // because a colon brings in the strict rule.
  const D durumlar[] = {
      {"9:30", S({9, 30}), S({9, 30})}, {"09:30", S({9, 30}), S({9, 30})}, {"23:59", S({23, 59}), S({23, 59})},
      {"24:00", {}, {}},                 {"12:60", {}, {}},                 {"9", {}, S({9, 0})},
      {"930", {}, S({9, 30})},          {"0930", {}, S({9, 30})},         {"2400", {}, {}},
      {"9:3", {}, {}},                   {"", {}, {}},                      {"ab:cd", {}, {}},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(saatCoz(d.metin), d.siki) << d.metin;
    EXPECT_EQ(serbestSaatCoz(d.metin), d.serbest) << d.metin;
  }
  EXPECT_EQ(saatBicim("1620"), "16:20");
  // The fifth digit is dropped, not shifted in, so typing past a full time changes nothing.
  EXPECT_EQ(saatBicim("16:205"), "16:20");
  EXPECT_EQ(saatBicim("16"), "16");
  // Letters are skipped before digits are counted, leaving "162", which is just long enough to get
  // its colon.
  EXPECT_EQ(saatBicim("1a62"), "16:2");
}

TEST_F(Oturumlar, ListsActiveStaffAndAnyoneWithEvents) {
  // The rows cover separate outcomes: u1 has its name trimmed, u2 is left out for its role, u3 is
  // inactive but kept for its events, u4 is inactive without events and left out, and u5 has a
  // blank name. The id u9 appears only among the events.
  const std::vector<Uye> uyeler = {{"u1", " Zeynep ", std::string("garson"), true},
                                   {"u2", "Ali", std::string("panel"), true},
                                   {"u3", "Çetin", std::string("kasiyer"), false},
                                   {"u4", "Eski", std::string("garson"), false},
                                   {"u5", "", std::nullopt, true}};
  const auto v = mesaiPersoneli(uyeler, {"u3", "u9"});
  // The bracketed placeholders sort ahead of the names, and Ç comes before Z as Turkish order
  // requires.
  const std::vector<MesaiKisisi> beklenen = {
      {"u5", "(isimsiz)"}, {"u9", "(silinmiş personel)"}, {"u3", "Çetin (pasif)"}, {"u1", "Zeynep"}};
  EXPECT_EQ(v, beklenen);
}

}  // namespace
}  // namespace tabvela::data::mesai
