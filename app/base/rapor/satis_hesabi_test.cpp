/*
 * Pins the period summary, the comparison windows, the wording of changes and the chart axes to
 * worked numbers. Bills are built in memory and dates are fixed local times, so the results do not
 * depend on the current time. Most cases are tables whose rows run through the same assertions,
 * with the input or a name printed on failure. The later group follows the dashboard's path, from
 * the choice of a range to bills falling into its buckets.
 */
#include "app/base/rapor/satis_hesabi.h"

#include <gtest/gtest.h>

#include "app/base/tarih.h"

namespace tabvela::rapor {
namespace {

// Leaves the close time and refund mark empty; a case that needs a refund sets iadeOf afterwards.
SatisTabvelasi tb(double brut, std::string tip = "", double deger = 0, std::optional<int64_t> kisi = {},
                  int64_t ikram = 0) {
  SatisTabvelasi t;
  t.brut = brut;
  t.iskontoTip = std::move(tip);
  t.iskontoDeger = deger;
  t.kisiSayisi = kisi;
  t.ikram = ikram;
  return t;
}

TEST(DonemOzeti, BillDiscountsRoundAndCap) {
  struct D { const char* ad; SatisTabvelasi t; int64_t brut, indirim, tutar; };
  // The second row separates rounding up from truncation: 10 % of 1005 is 100.5, so the discount
  // is 101 and the turnover 904. In the first row 100.04 rounds to 100.
  const D durumlar[] = {
      {"fractional gross, 10 %", tb(1000.4, "yuzde", 10), 1000, 100, 900},
      {"percent of the unrounded gross, half up", tb(1005, "yuzde", 10), 1005, 101, 904},
      {"amount above the gross is capped", tb(5000, "tutar", 8000), 5000, 5000, 0},
      {"negative amount gives nothing", tb(5000, "tutar", -300), 5000, 0, 5000},
      {"unknown kind is no discount", tb(5000, "hediye", 50), 5000, 0, 5000},
  };
  for (const auto& d : durumlar) {
    const auto v = tabvelaTutari(d.t);
    EXPECT_EQ(v.brut, d.brut) << d.ad;
    EXPECT_EQ(v.indirim, d.indirim) << d.ad;
    EXPECT_EQ(v.tutar, d.tutar) << d.ad;
  }
}

TEST(DonemOzeti, FiguresLeaveRefundsOutAndAverageGuestsOverGuestBills) {
  std::vector<SatisTabvelasi> t;
  for (int i = 0; i < 8; ++i) t.push_back(tb(1000));
  t.push_back(tb(3000, "", 0, 2));
  // This bill contributes 5000 - 1000 = 4000 to turnover. Its complimentary 700 is not taken off,
  // and appears again only in gross sales.
  t.push_back(tb(5000, "tutar", 1000, 3, 700));
  auto iade = tb(-9999);
  iade.iadeOf = "x";
  t.push_back(iade);
  const auto o = donemOzeti(t);
  EXPECT_EQ(o.tabvela, 10);
  EXPECT_EQ(o.tutar, 8000 + 3000 + 4000);
  EXPECT_EQ(o.indirim, 1000);
  EXPECT_EQ(o.ikram, 700);
  EXPECT_EQ(o.brutSatis, 15000 + 1000 + 700);
  EXPECT_EQ(o.kisi, 5);
  EXPECT_EQ(o.kisiliTabvela, 2);
  EXPECT_EQ(o.kisisizTabvela, 8);
  // 15000 over all 10 sales bills; counting the refund would make it 11 and lower the average.
  EXPECT_EQ(o.tabvelaOrt, 1500);
  EXPECT_EQ(o.kisiOrt, 1400) << "only the two guest bills' turnover (7000 ÷ 5)";
  EXPECT_EQ(satisTabvelalari(t).size(), 10u);
  // With no bills both averages skip their division and stay 0, so the summary equals a default
  // one.
  EXPECT_EQ(donemOzeti({}), DonemOzeti{});
}

TEST(DonemOzeti, VatFollowsTheShareOfTurnover) {
  // 11000 gross at 10 %: VAT 1000, scaled by 9000 ÷ (9000 + 1000).
  const auto o = donemOzeti({tb(10000, "tutar", 1000)}, {{10, 11000}});
  EXPECT_EQ(o.tutar, 9000);
  EXPECT_EQ(o.vergi, 900);
  EXPECT_EQ(o.netSatis, 8100);
  // A filtered caller passes the unfiltered base: half of it, half the VAT.
  EXPECT_EQ(donemOzeti({tb(10000, "tutar", 5000)}, {{10, 11000}}, 10000).vergi, 500);
  // The VAT row alone has no turnover to be scaled by: turnover plus discount is 0.
  EXPECT_EQ(donemOzeti({}, {{10, 11000}}).vergi, 0) << "no base, no VAT";
}

TEST(Degisim, PercentWordingAndDirection) {
  EXPECT_EQ(yuzdeDegisim(5, 0), std::nullopt);
  // The rise from -100 to 50 is 150, measured against 100, so a recovery from a negative figure
  // reads as positive.
  EXPECT_DOUBLE_EQ(*yuzdeDegisim(50, -100), 150);
  struct D { std::optional<double> d; const char* metin; const char* yon; const char* tersYon; };
  // No earlier figure and no change are both neutral but read differently: a lone dash against a
  // dash with "%0,0". The last row carries through two nines, 99.96 to 100,0.
  const D durumlar[] = {
      {std::nullopt, "—", "notr", "notr"}, {0.0, "— %0,0", "notr", "notr"},
      {12.5, "▲ %12,5", "iyi", "kotu"},   {-3.04, "▼ %3,0", "kotu", "iyi"},
      {99.96, "▲ %100,0", "iyi", "kotu"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(degisimMetni(d.d), d.metin);
    EXPECT_EQ(degisimYonu(d.d), d.yon);
    EXPECT_EQ(degisimYonu(d.d, "eksiIyi"), d.tersYon);
  }
}

TEST(Degisim, OneDecimalRoundsTheDoublesExactValue) {
  struct D { double x; const char* beklenen; };
  const D durumlar[] = {
      {0.05, "0,1"},   // 0.05000000000000000277…
      {0.15, "0,1"},   // 0.14999999999999999445…
      {0.25, "0,3"},   // exact half: up
      {0.35, "0,3"},   // 0.34999999999999997780…
      {1.005, "1,0"},  // 1.00499999999999989342…
      {2.675, "2,7"},  // 2.67499999999999982236…: second decimal 7
      {9.95, "9,9"},   // 9.94999999999999928946…
      {9.96, "10,0"},  {-0.05, "0,1"}, {0, "0,0"},
  };
  // Printed decimals such as 0.15 are not halves in binary, so the expected text follows the
  // stored value. Rounding by x × 10 + 0.5 could tip 0.15 up to 0,2.
  for (const auto& d : durumlar) EXPECT_EQ(birOndalik(d.x), d.beklenen) << d.x;
}

TEST(Karsilastirma, Windows) {
  const auto bas = base::yerelZaman(2026, 3, 10), bit = base::yerelZaman(2026, 3, 17);
  const auto onceki = karsilastirmaAraligi({bas, bit, "x"}, "oncekiDonem");
  ASSERT_TRUE(onceki);
  EXPECT_EQ(*onceki, (Pencere{base::yerelZaman(2026, 3, 3), bas, "Önceki dönem"}));
  // The extra 90 seconds put the bound at 00:01:30. The minute travels through the calendar
  // fields, and the 30 seconds survive only through the added remainder.
  const auto yil = karsilastirmaAraligi({bas, bit + 90'000, "x"}, "gecenYil");
  ASSERT_TRUE(yil);
  EXPECT_EQ(*yil, (Pencere{base::yerelZaman(2025, 3, 10), base::yerelZaman(2025, 3, 17) + 90'000, "Geçen yıl"}));
  EXPECT_EQ(karsilastirmaAraligi({bas, bit, "x"}, "yok"), std::nullopt);
  EXPECT_EQ(karsilastirmaAdi("gecenYil"), "Geçen yılın aynı dönemi");
}

TEST(GrafikEkseni, BarLabelsAndHeights) {
  // The steps are 123456, 92592, 61728, 30864 and 0 kuruş, each then rounded to whole lira: 925.92
  // gives 926 and 617.28 gives 617.
  EXPECT_EQ(barEksenEtiketleri(123456),
            (std::vector<std::string>{"1.235 ₺", "926 ₺", "617 ₺", "309 ₺", "0 ₺"}));
  // With a low ceiling neighbouring labels may repeat: 150, 113, 75, 38 and 0 kuruş round to 2, 1,
  // 1, 0 and 0 lira.
  EXPECT_EQ(barEksenEtiketleri(150), (std::vector<std::string>{"2 ₺", "1 ₺", "1 ₺", "0 ₺", "0 ₺"}));
  EXPECT_DOUBLE_EQ(barYuksekligi(50, 100, 170), 85);
  EXPECT_DOUBLE_EQ(barYuksekligi(1, 100000, 170), 2) << "a value above 0 stays visible";
  EXPECT_DOUBLE_EQ(barYuksekligi(0, 100, 170), 0);
  EXPECT_DOUBLE_EQ(barYuksekligi(-5, 100, 170), 0);
}

TEST(GrafikEkseni, LineStepsAreRound) {
  struct D { double enBuyuk, adim; std::vector<std::string> etiketler; };
  // 400 fits four steps of 100 exactly, while 401 needs 100.25 a step and so moves on to 200. The
  // 1000 row has steps of 2.5 lira, whose labels round to 8, 5 and 3. For 0 the step stays at its
  // least value, 1 kuruş.
  const std::vector<D> durumlar = {
      {0, 1, {"0 ₺", "0 ₺", "0 ₺", "0 ₺", "0 ₺"}},
      {400, 100, {"4 ₺", "3 ₺", "2 ₺", "1 ₺", "0 ₺"}},
      {401, 200, {"8 ₺", "6 ₺", "4 ₺", "2 ₺", "0 ₺"}},
      {1000, 250, {"10 ₺", "8 ₺", "5 ₺", "3 ₺", "0 ₺"}},
      {1700, 500, {"20 ₺", "15 ₺", "10 ₺", "5 ₺", "0 ₺"}},
      {3000, 1000, {"40 ₺", "30 ₺", "20 ₺", "10 ₺", "0 ₺"}},
      {987654, 250000, {"10.000 ₺", "7.500 ₺", "5.000 ₺", "2.500 ₺", "0 ₺"}},
  };
  for (const auto& d : durumlar) {
    const auto e = cizgiEkseni(d.enBuyuk);
    EXPECT_DOUBLE_EQ(e.adim, d.adim) << d.enBuyuk;
    EXPECT_DOUBLE_EQ(e.ust, 4 * d.adim) << d.enBuyuk;
    EXPECT_EQ(e.etiketler, d.etiketler) << d.enBuyuk;
  }
}

TEST(GrafikEkseni, DayBucketsTrimToTheHoursWithSales) {
  IkiliSeri s;
  for (int h = 0; h < 24; ++h) {
    s.etiketler.push_back(std::to_string(h));
    // Hour 13 is empty but lies between two filled hours, so it must stay in the trimmed series as
    // a 0 to keep the time axis even.
    s.a.push_back(h == 12 || h == 14 ? 100 : 0);
    s.b.push_back(0);
  }
  const auto k = kirp(s);
  EXPECT_EQ(k.etiketler, (std::vector<std::string>{"12", "13", "14"}));
  EXPECT_EQ(k.a, (std::vector<double>{100, 0, 100}));
  s.b[9] = 5;
  EXPECT_EQ(kirp(s).etiketler.front(), "9") << "the comparison series widens the span";
  // A series of zeros has no span to keep, so nothing remains of it, labels included.
  EXPECT_TRUE(kirp(IkiliSeri{{"a"}, {0}, {0}}).etiketler.empty());
}

}  // namespace
}  // namespace tabvela::rapor

namespace tabvela::rapor {
namespace {

using base::yerelZaman;

TEST(PanoAraligi, RangesAndTheirComparisons) {
  // Thursday 2026-03-12 10:30 local.
  const auto simdi = yerelZaman(2026, 3, 12, 10, 30);
  struct D { const char* key; Pencere aralik, karsi; const char* kova; int kovaSayisi; };
  // Running periods compare the same elapsed span: the week has run 3 days and 10:30 hours since
  // Monday, which from 2 March ends at 10:30 on 5 March. Yesterday is complete, so its comparison
  // is a whole day.
  const D durumlar[] = {
      {"bugun", {yerelZaman(2026, 3, 12), yerelZaman(2026, 3, 13), "Bugün"},
       {yerelZaman(2026, 3, 5), yerelZaman(2026, 3, 5, 10, 30), "Geçen hafta bugün"}, "saat", 24},
      {"dun", {yerelZaman(2026, 3, 11), yerelZaman(2026, 3, 12), "Dün"},
       {yerelZaman(2026, 3, 4), yerelZaman(2026, 3, 5), "Geçen hafta aynı gün"}, "saat", 24},
      {"hafta", {yerelZaman(2026, 3, 9), yerelZaman(2026, 3, 16), "Bu hafta"},
       {yerelZaman(2026, 3, 2), yerelZaman(2026, 3, 5, 10, 30), "Geçen hafta"}, "gun", 7},
      {"ay", {yerelZaman(2026, 3, 1), yerelZaman(2026, 4, 1), "Bu ay"},
       {yerelZaman(2026, 2, 1), yerelZaman(2026, 2, 12, 10, 30), "Geçen ay"}, "gun", 31},
      {"yil", {yerelZaman(2026, 1, 1), yerelZaman(2027, 1, 1), "Bu yıl"},
       {yerelZaman(2025, 1, 1), yerelZaman(2025, 3, 12, 10, 30), "Geçen yıl"}, "ay", 12},
  };
  for (const auto& d : durumlar) {
    const auto a = panoAraligi(d.key, simdi);
    EXPECT_EQ(a.aralik, d.aralik) << d.key;
    EXPECT_EQ(a.karsi, d.karsi) << d.key;
    EXPECT_EQ(a.kovaTuru, d.kova) << d.key;
    EXPECT_EQ(a.kovaSayisi, d.kovaSayisi) << d.key;
  }
  // The 31st against a 28-day February stops at February's end.
  const auto a = panoAraligi("ay", yerelZaman(2026, 3, 31, 20, 0));
  // 31 February would carry over to 3 March, past the start of the current month, so the end is
  // held at 1 March 00:00.
  EXPECT_EQ(a.karsi.bit, yerelZaman(2026, 3, 1));
}

TEST(PanoAraligi, FlowBucketsByHourDayAndMonth) {
  auto kapanan = [](base::ZamanMs t, double brut, bool iade = false) {
    SatisTabvelasi s;
    s.brut = brut;
    s.kapandi = t;
    if (iade) s.iadeOf = "x";
    return s;
  };
  const std::vector<SatisTabvelasi> t = {kapanan(yerelZaman(2026, 3, 10, 12, 5), 100),
                                         kapanan(yerelZaman(2026, 3, 10, 12, 55), 50),
                                         kapanan(yerelZaman(2026, 3, 17, 14, 0), 70),
                                         kapanan(yerelZaman(2026, 3, 10, 9, 0), 999, true)};
  const Pencere p{yerelZaman(2026, 3, 9), yerelZaman(2026, 3, 16), ""};
  const auto saat = akisKovalari(t, p, "saat", 24);
  EXPECT_EQ(saat[12], 150);
  // This bill of 17 March lies outside the window, yet its hour is counted, because hour buckets
  // read only the local close hour.
  EXPECT_EQ(saat[14], 70);
  EXPECT_EQ(saat[9], 0) << "refunds are not sales";
  const auto gun = akisKovalari(t, p, "gun", 7);
  // 10 March is one whole day after the start and goes to index 1; 17 March would be index 8,
  // beyond the 7 buckets.
  EXPECT_EQ(gun, (std::vector<double>{0, 150, 0, 0, 0, 0, 0})) << "the day after the window is dropped";
  // March has index 2, months being counted from 0: 100 + 50 + 70 = 220.
  EXPECT_EQ(akisKovalari(t, p, "ay", 12)[2], 220);
}

}  // namespace
}  // namespace tabvela::rapor
