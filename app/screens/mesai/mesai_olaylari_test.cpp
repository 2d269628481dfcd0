/*
 * Checks the event, form and summary functions with fixed times. The first test uses plain numbers
 * as times and needs no time zone; the others use a fixture that pins local time to UTC+3, so that
 * UTC literals map to known local days. The last test runs events through oturumListesi first, so
 * it also depends on how shifts are paired and measured there.
 */
#include "app/screens/mesai/mesai_olaylari.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/base/tarih.h"

namespace tabvela::screens::mesai {
namespace {

namespace m = data::mesai;

TEST(MesaiOlaylari, AJustWrittenEventCountsUntilTheReadHoldsIt) {
  const std::vector<m::MesaiOlayi> okunan = {{"g1", "a", "giris", 1000, {}, {}},
                                             {"c1", "a", "cikis", 2000, std::string("g1"), 1500},
                                             {"g2", "b", "giris", 1500, {}, {}}};
  // The device wrote a's clock-in g3 at 2500 by its own clock; b's pending
  // clock-out is already in the read (the server's time differs).
  const std::map<std::string, m::MesaiOlayi> bekleyen = {{"a", {"g3", "a", "giris", 2500, {}, {}}},
                                                         {"b", {"g2", "b", "giris", 1400, {}, {}}}};
  const auto d = kisiDurumlari(okunan, bekleyen);
  EXPECT_EQ(d.at("a").son.id, "g3");
  // The 1500 comes from clock-out c1 at 2000. The later clock-in g3 becomes the latest event but
  // leaves the declared tips standing.
  EXPECT_EQ(d.at("a").beyan, 1500);
  EXPECT_EQ(d.at("b").son.at, 1500) << "the read's row wins once it holds the id";
  EXPECT_EQ(kisiDurumlari(okunan, {}).at("a").son.id, "c1");
}

}  // namespace
}  // namespace tabvela::screens::mesai

namespace tabvela::screens::mesai {
namespace {

namespace m = data::mesai;

class MesaiFormu : public ::testing::Test {
 protected:
  void SetUp() override {
    // POSIX TZ strings count hours west of Greenwich, so -3 means UTC+3. tzset makes the C library
    // take up the new value.
    setenv("TZ", "<+03>-3", 1);
    tzset();
  }
  // Dereferences without a check, so the literals passed in must be readable times.
  static base::ZamanMs t(const char* utc) { return *base::utcMetinDate(utc); }
};

TEST_F(MesaiFormu, AnEndNotAfterTheStartIsTheNextDay) {
  const base::ZamanMs gun = t("2026-03-04 21:00:00");  // 5 March, local midnight
  struct D {
    const char *bas, *bit;
    std::optional<const char*> basla, bitir;  // UTC; none: unreadable / no end
  };
  const D durumlar[] = {
      {"22:00", "03:00", "2026-03-05 19:00:00", "2026-03-06 00:00:00"},
      {"09:00", "09:00", "2026-03-05 06:00:00", "2026-03-06 06:00:00"},
      {"09:00", "17:30", "2026-03-05 06:00:00", "2026-03-05 14:30:00"},
      {"09:00", "", "2026-03-05 06:00:00", std::nullopt},
      {"9", "17:00", std::nullopt, std::nullopt},
  };
  for (const auto& d : durumlar) {
    const auto s = formSinirlari(gun, d.bas, d.bit);
    // Fatal on purpose: past this line a result implies an expected start, so dereferencing
    // d.basla below is valid.
    ASSERT_EQ(s.has_value(), d.basla.has_value()) << d.bas;
    if (!s) continue;
    EXPECT_EQ(s->basla, t(*d.basla)) << d.bas;
    EXPECT_EQ(s->bitir.has_value(), d.bitir.has_value()) << d.bas << "–" << d.bit;
    if (s->bitir) EXPECT_EQ(*s->bitir, t(*d.bitir)) << d.bas << "–" << d.bit;
  }
}

TEST_F(MesaiFormu, TheSummaryCountsEachWindowAndTheCsvListsByNameThenStart) {
  // Now: Wednesday 4 March 10:00 local. Zeynep worked 22:00–03:00 over
  // Tuesday night; Ali is open since 02:00 today (8 h); Çetin forgot to clock
  // out on 1 March (open for days).
  const auto simdi = t("2026-03-04 07:00:00");
  // The February pair comes last although it is the earliest, so the expected values also require
  // that input order does not matter.
  const std::vector<m::MesaiOlayi> olaylar = {
      {"z1", "z", "giris", t("2026-03-03 19:00:00"), {}, {}}, {"z2", "z", "cikis", t("2026-03-04 00:00:00"), {}, {}},
      {"a1", "a", "giris", t("2026-03-03 23:00:00"), {}, {}}, {"c1", "c", "giris", t("2026-03-01 06:00:00"), {}, {}},
      {"z0", "z", "giris", t("2026-02-27 06:00:00"), {}, {}}, {"z9", "z", "cikis", t("2026-02-27 07:00:00"), {}, {}}};
  const auto o = m::oturumListesi(olaylar, simdi);
  const std::vector<m::MesaiKisisi> kisiler = {{"a", "Ali"}, {"c", "Çetin"}, {"z", "Zeynep"}};
  const auto s = ozetSatirlari(kisiler, o, m::capalar(simdi));
  // Ali: 02:00 to 10:00 is 480 minutes, all today. Zeynep: 120 before midnight and 180 after make
  // 300 for the week and month, and the hour on 27 February is last month's 60. Çetin's forgotten
  // shift adds nothing, but his row stays.
  const std::vector<OzetSatiri> beklenen = {
      {"a", "Ali", 480, 0, 480, 480, 0}, {"c", "Çetin", 0, 0, 0, 0, 0}, {"z", "Zeynep", 180, 120, 300, 300, 60}};
  EXPECT_EQ(s, beklenen);

  const auto csv = aylikCsv(o, {{"a", "Ali"}, {"c", "Çetin"}, {"z", "Zeynep"}});
  // One heading row plus four shifts; Zeynep has two.
  ASSERT_EQ(csv.size(), 5u);
  EXPECT_EQ(csv[1], (base::CsvSatir{"Ali", "04.03.2026", "02:00", "", "8,00", "devam ediyor"}));
  EXPECT_EQ(csv[2], (base::CsvSatir{"Çetin", "01.03.2026", "09:00", "", "0,00", "çıkış yok"}));
  EXPECT_EQ(csv[3], (base::CsvSatir{"Zeynep", "27.02.2026", "09:00", "10:00", "1,00", ""}));
  // The CSV does not split at midnight: the shift is one row of 5,00 hours, dated by its start.
  EXPECT_EQ(csv[4], (base::CsvSatir{"Zeynep", "03.03.2026", "22:00", "03:00", "5,00", ""}));
}

}  // namespace
}  // namespace tabvela::screens::mesai
