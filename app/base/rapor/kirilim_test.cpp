/*
 * Checks how closed bills are grouped by channel, part of day, hour and half-hour slot, and how
 * they are filtered and laid into buckets of several days. The cases build bills in memory with
 * local close times in March 2026 and mostly compare complete result rows, so order matters as
 * well as sums. Weekdays are indexed from Monday as 0. The cases share no state and can run in any
 * order.
 */
#include "app/base/rapor/kirilim.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::rapor {
namespace {

using base::yerelZaman;

// Without kisi the guest count stays empty rather than 0. No discount is set, so a positive whole
// brut is also the bill's turnover.
SatisTabvelasi kapanan(base::ZamanMs t, double brut, std::string tip = "", std::optional<int64_t> kisi = {}) {
  SatisTabvelasi s;
  s.brut = brut;
  s.kapandi = t;
  s.tip = std::move(tip);
  s.kisiSayisi = kisi;
  return s;
}

TEST(Kirilim, ChannelsCountUnknownAsTableAndLeaveRefundsOut) {
  auto iade = kapanan(yerelZaman(2026, 3, 9, 12), -500, "paket");
  iade.iadeOf = "x";
  // Masa takes the empty channel and the unlisted one: 1000 + 500 = 1500 over 2 bills, with 2 + 1
  // = 3 guests.
  const auto g = kanalKirilimi({kapanan(0, 1000, "", 2), kapanan(0, 4000, "paket"), kapanan(0, 500, "uzay", 1), iade});
  EXPECT_EQ(g, (std::vector<Grup>{{"Paket", 4000, 1, 0}, {"Masa", 1500, 2, 3}}));
}

TEST(Kirilim, DayPartsTakeTheLatestStartAndWrapMidnight) {
  // Starts are minutes after midnight and stand out of order here, so the grouping cannot rely on
  // a sorted list. At 00:10 no start of the day has been reached, so the bill belongs to the
  // latest one, 17:00.
  const std::vector<GunDilimi> dilimler = {{"Akşam", 17 * 60}, {"Kahvaltı", 6 * 60}};
  struct D { int saat, dakika; const char* dilim; };
  const D durumlar[] = {{0, 10, "Akşam"}, {5, 59, "Akşam"}, {6, 0, "Kahvaltı"}, {16, 59, "Kahvaltı"}, {17, 0, "Akşam"}};
  for (const auto& d : durumlar) {
    const auto g = dilimKirilimi({kapanan(yerelZaman(2026, 3, 9, d.saat, d.dakika), 100)}, dilimler);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].etiket, d.dilim) << d.saat << ":" << d.dakika;
  }
  EXPECT_TRUE(dilimKirilimi({kapanan(0, 100)}, {}).empty());
}

TEST(Kirilim, HoursAndTheWeekdayFilter) {
  // 2026-03-09 is a Monday.
  const std::vector<SatisTabvelasi> t = {kapanan(yerelZaman(2026, 3, 9, 12, 5), 1000, "", 2),
                                         kapanan(yerelZaman(2026, 3, 9, 12, 40), 3000),
                                         kapanan(yerelZaman(2026, 3, 10, 9, 0), 500, "", 1)};
  EXPECT_EQ(saatlikDagilim(t, {}), (std::vector<SaatSatiri>{{9, 500, 1, 1, 500}, {12, 4000, 2, 2, 1000}}));
  // Filter value 1 is Tuesday, which leaves the bill of 10 March; the empty filter above lets both
  // weekdays through.
  EXPECT_EQ(saatlikDagilim(t, {1}), (std::vector<SaatSatiri>{{9, 500, 1, 1, 500}}));
  EXPECT_TRUE(saatlikDagilim(t, {6}).empty());
}

TEST(Kirilim, HeatMapAveragesOverTheWeekdaysOfTheRange) {
  // 14 days from Monday 9 March: two Mondays, two Tuesdays.
  const Pencere p{yerelZaman(2026, 3, 9), yerelZaman(2026, 3, 23), ""};
  const auto h = isiHaritasi({kapanan(yerelZaman(2026, 3, 9, 12, 5), 1000), kapanan(yerelZaman(2026, 3, 16, 12, 20), 3001),
                              kapanan(yerelZaman(2026, 3, 10, 19, 45), 800)},
                             {}, p);
  // The first index is the weekday, the second the half hour of the day: 12:05 and 12:20 share
  // slot 12 × 2 = 24, and 19:45 falls in 19 × 2 + 1 = 39.
  EXPECT_EQ(h.hucre[0][24], 2001) << "(1000 + 3001) ÷ 2, half up";
  EXPECT_EQ(h.hucre[1][39], 400);
  EXPECT_EQ(h.ilkSlot, 24);
  EXPECT_EQ(h.sonSlot, 39);
  EXPECT_EQ(h.enBuyuk, 2001);
  // A day with none of that weekday in the range divides by 1.
  const auto tek = isiHaritasi({kapanan(yerelZaman(2026, 3, 15, 8, 0), 700)}, {}, {yerelZaman(2026, 3, 9), yerelZaman(2026, 3, 10), ""});
  EXPECT_EQ(tek.hucre[6][16], 700);
}

}  // namespace
}  // namespace tabvela::rapor

namespace tabvela::rapor {
namespace {

TEST(SatisFiltresi, KindStaffAndWeekday) {
  auto t = [](std::string tip, std::string acan, int gun) {
    SatisTabvelasi s;
    // The id is built first because tip and acan are moved from below.
    s.id = tip + acan + std::to_string(gun);
    s.brut = 100;
    s.tip = std::move(tip);
    s.acanUser = std::move(acan);
    s.kapandi = base::yerelZaman(2026, 3, 9 + gun, 12);  // 9 March is a Monday
    return s;
  };
  const std::vector<SatisTabvelasi> v = {t("", "u1", 0), t("paket", "", 1), t("gelal", "u2", 5)};
  auto idler = [&](const SatisFiltresi& f) {
    std::string o;
    for (const auto& x : filtrele(v, f)) o += x.id + " ";
    return o;
  };
  EXPECT_EQ(idler({}), "u10 paket1 gelalu25 ");
  EXPECT_EQ(idler({.gunler = {}, .tipler = {"masa"}, .acanlar = {}}), "u10 ") << "an empty channel is a table";
  EXPECT_EQ(idler({.gunler = {}, .tipler = {}, .acanlar = {"—"}}), "paket1 ") << "no opener reads as —";
  EXPECT_EQ(idler({.gunler = {5, 1}, .tipler = {"paket", "gelal"}, .acanlar = {}}), "paket1 gelalu25 ");
}

TEST(SatisFiltresi, WeeklyBucketsOfATenDayRange) {
  const Pencere p{base::yerelZaman(2026, 3, 1), base::yerelZaman(2026, 3, 11), ""};
  SatisTabvelasi s;
  s.brut = 1000;
  s.iskontoTip = "tutar";
  s.iskontoDeger = 100;
  s.ikram = 50;
  s.kapandi = base::yerelZaman(2026, 3, 8, 20);  // day 8
  // 8 March lies 7 whole days after the start, so with 7-day buckets its index is 1. That second
  // bucket spans just the 3 days left of the range.
  EXPECT_EQ(gunKovalari({s}, p, 7, false), (std::vector<double>{0, 900}));
  EXPECT_EQ(gunKovalari({s}, p, 7, true), (std::vector<double>{0, 1050})) << "gross sales: turnover + discount + complimentary";
  EXPECT_EQ(gunKovalari({s}, p, 30, false).size(), 1u);
  EXPECT_EQ(gunKovalari({s}, p, 1, false).size(), 10u);
}

}  // namespace
}  // namespace tabvela::rapor
