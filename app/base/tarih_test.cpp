/*
 * Checks parsing, windows, labels and typed dates under a fixed UTC+3 zone and a clock that the
 * tests set themselves, so the results do not depend on the machine. The fixture installs both
 * before each test, and a test that needs a particular now calls simdiAyarla before the code that
 * reads the clock. Expected bounds are UTC text, so local midnight appears as 21:00:00 of the
 * previous day.
 */
#include "app/base/tarih.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace tabvela::base {
namespace {

// Istanbul time (UTC+3, no DST) without depending on tzdata.
class Tarih : public ::testing::Test {
 protected:
  void SetUp() override {
    // POSIX zone strings count hours west of Greenwich as positive, so -3 means three hours ahead
    // of UTC. tzset makes the C library take up the changed variable.
    setenv("TZ", "<+03>-3", 1);
    tzset();
    // The lambda reads simdi_ on each call, so a later simdiAyarla takes effect without installing
    // the source again.
    saatKaynagiAyarla([this] { return simdi_; });
  }
  // The installed lambda points into this fixture, so it has to be replaced before the fixture is
  // destroyed.
  void TearDown() override { saatKaynagiAyarla({}); }
  // The text must be readable, since the optional is dereferenced without a check.
  void simdiAyarla(const char* utc) { simdi_ = *utcMetinDate(utc); }
  ZamanMs simdi_ = 0;
};

TEST_F(Tarih, ReadsUtcAndIsoForms) {
  struct D { const char* metin; const char* utc; };
  // Rows with an offset name the same instant in other zones: 12:30 at +03 and 05:30 at -04:00 are
  // both 09:30 UTC.
  const D durumlar[] = {
      {"2026-12-14 09:30:00", "2026-12-14 09:30:00"},
      {" 2026-12-14T09:30:00Z ", "2026-12-14 09:30:00"},
      {"2026-12-14T09:30:00.123456+00:00", "2026-12-14 09:30:00"},
      {"2026-12-14T12:30:00+03", "2026-12-14 09:30:00"},
      {"2026-12-14T12:30:00+0300", "2026-12-14 09:30:00"},
      {"2026-12-14T05:30:00-04:00", "2026-12-14 09:30:00"},
      {"2026-12-14 09:30", "2026-12-14 09:30:00"},
      {"2026-12-14", "2026-12-14 00:00:00"},
      {"1969-12-31 23:59:59", "1969-12-31 23:59:59"},
  };
  for (const auto& d : durumlar) {
    const auto t = utcMetinDate(d.metin);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(t.has_value()) << d.metin;
    EXPECT_EQ(dateUtcMetin(*t), d.utc) << d.metin;
  }
  // Covers text with no digits, a day past the month's end, month 13, hour 25 and a day-first
  // date, which fails on the four-digit year.
  for (const char* kotu : {"", "dün", "2026-02-30 10:00:00", "2026-13-01", "2026-12-14T25:00:00", "14.12.2026"})
    EXPECT_FALSE(utcMetinDate(kotu).has_value()) << kotu;

  // The fourth digit is cut when reading, but raises a window start by 1 ms unless it is zero.
  EXPECT_EQ(*utcMetinDate("2026-12-14 09:30:00.1234") % 1000, 123);
  EXPECT_EQ(*utcMetinBaslangic("2026-12-14 09:30:00.1234") % 1000, 124);
  EXPECT_EQ(*utcMetinBaslangic("2026-12-14 09:30:00.1230") % 1000, 123);
}

TEST_F(Tarih, WindowsAreLocalMidnightsAsUtcText) {
  // The clock must be set before the table is built, because gunAraligi takes its label "Bugün"
  // from the clock and not from its argument.
  simdiAyarla("2026-12-16 10:00:00");  // Wednesday 13:00 local
  const ZamanMs n = simdi_;
  struct D { Aralik a; const char* bas; const char* son; const char* etiket; };
  // The reversed ozelAralik row still gives 14 to 16 December, ending at local midnight of the
  // 17th.
  const D durumlar[] = {
      {gunAraligi(n), "2026-12-15 21:00:00", "2026-12-16 21:00:00", "Bugün"},
      {gunlerAraligi(n, 7, "7 gün"), "2026-12-15 21:00:00", "2026-12-22 21:00:00", "7 gün"},
      {buHaftaAraligi(n), "2026-12-13 21:00:00", "2026-12-20 21:00:00", "Bu hafta"},
      {buAyAraligi(n), "2026-11-30 21:00:00", "2026-12-31 21:00:00", "Bu ay"},
      {gecenAyAraligi(n), "2026-10-31 21:00:00", "2026-11-30 21:00:00", "Geçen ay"},
      {buYilAraligi(n), "2025-12-31 21:00:00", "2026-12-31 21:00:00", "Bu yıl"},
      {aylarAraligi(3, "Son 3 ay", n), "2026-09-16 21:00:00", "2026-12-16 21:00:00", "Son 3 ay"},
      {ozelAralik(n, n - 2 * GUN_MS), "2026-12-13 21:00:00", "2026-12-16 21:00:00", "14 Ara – 16 Ara"},
      {ozelAralik(n, n), "2026-12-15 21:00:00", "2026-12-16 21:00:00", "16 Ara"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(d.a.startUtc, d.bas) << d.etiket;
    EXPECT_EQ(d.a.endUtc, d.son) << d.etiket;
    EXPECT_EQ(d.a.etiket, d.etiket);
  }
  EXPECT_FALSE(cokGunlu(gunAraligi(n)));
  EXPECT_TRUE(cokGunlu(buHaftaAraligi(n)));
  EXPECT_EQ(araliktakiGunSayisi(buHaftaAraligi(n)), 7);
  EXPECT_TRUE(aralikBugunuKapsiyorMu(gunAraligi(n)));
  EXPECT_FALSE(aralikBugunuKapsiyorMu(gecenAyAraligi(n)));
  // A Sunday still belongs to the week that began the Monday before.
  simdiAyarla("2026-12-20 20:59:59");
  // 20:59:59 UTC is 23:59:59 on Sunday in local time, the last second before a new week begins.
  EXPECT_EQ(buHaftaAraligi(simdi_).startUtc, "2026-12-13 21:00:00");
}

TEST_F(Tarih, LabelsAndDurations) {
  simdiAyarla("2026-12-16 10:00:00");
  EXPECT_EQ(gunEtiketi(simdi_), "Bugün");
  EXPECT_EQ(gunEtiketi(simdi_ - GUN_MS), "Dün");
  EXPECT_EQ(gunUzunEtiket(simdi_ - 2 * GUN_MS), "14 Aralık Pzt");
  EXPECT_EQ(tarihSaatTam("2026-12-14 09:05:00"), "14.12.2026 12:05");
  EXPECT_EQ(gunSaatEtiketi("2026-02-01T21:30:00Z"), "2 Şub 00:30");
  EXPECT_EQ(saatEtiketi("2026-12-14 09:05:00"), "12:05");
  EXPECT_EQ(dakikaEkle("2026-12-31 23:50:00", 15), "2027-01-01 00:05:00");
  // 00:00 UTC is 03:00 local on 1 December; the clock supplies 13:00 local, which is 10:00 UTC.
  EXPECT_EQ(gunSaatUtc(*utcMetinDate("2026-12-01 00:00:00")), "2026-12-01 10:00:00");
  // 21:30 UTC is already 00:30 local on 1 January.
  EXPECT_EQ(gunAnahtari(*utcMetinDate("2026-12-31 21:30:00")), "2027-01-01");
  EXPECT_EQ(yerelGun(), "2026-12-16");

  struct D { const char* ne_zaman; const char* etiket; int64_t gecen; };
  // Pairs sit on both sides of a unit change: 59 and 60 minutes, then 6 days 23 hours and exactly
  // 7 days.
  const D durumlar[] = {
      {"2026-12-16 09:01:00", "59dk", 59},
      {"2026-12-16 09:00:00", "1sa", 60},
      {"2026-12-09 11:00:00", "6g", 6 * 1440 + 23 * 60},
      {"2026-12-09 10:00:00", "7g+", 7 * 1440},
      {"2026-12-16 10:30:00", "0dk", 0},  // in the future: never negative
      {"bozuk", "", 0},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(sureEtiketi(d.ne_zaman), d.etiket) << d.ne_zaman;
    EXPECT_EQ(gecenDakika(d.ne_zaman), d.gecen) << d.ne_zaman;
  }
  EXPECT_EQ(kalanDakika("2026-12-16 10:30:00"), 30);
  // 31 seconds past is -0.52 minutes, which rounds to -1.
  EXPECT_EQ(kalanDakika("2026-12-16 09:59:29"), -1);
  EXPECT_EQ(kalanDakika("bozuk"), std::nullopt);
}

TEST_F(Tarih, TurkishDateTyping) {
  struct D { const char* metin; std::optional<std::string> gun; };
  // 29 February passes in 2028 and fails in 2025; the ISO order fails because its first group has
  // four digits.
  const D durumlar[] = {
      {"1/2/2026", "2026-02-01"}, {"01.02.2026", "2026-02-01"}, {"31-12-2026", "2026-12-31"},
      {"29.02.2028", "2028-02-29"}, {"29.02.2025", std::nullopt}, {"31.04.2026", std::nullopt},
      {"1.2.26", std::nullopt}, {"2026-02-01", std::nullopt}, {"", std::nullopt}, {"1..2026", std::nullopt},
  };
  for (const auto& d : durumlar) EXPECT_EQ(trTarihCoz(d.metin), d.gun) << d.metin;
  EXPECT_EQ(trTarihYaz("2026-02-01"), "01.02.2026");
  EXPECT_EQ(trTarihYaz(""), "");
}

}  // namespace
}  // namespace tabvela::base
