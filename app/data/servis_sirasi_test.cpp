/*
 * Checks the course rules on small hand-made lines: names and number lists first, then the state
 * of one course, then the search across courses. The line constants below are shared by the later
 * two tests.
 */
#include "app/data/servis_sirasi.h"

#include <gtest/gtest.h>

namespace tabvela::data {
namespace {

const SiraKalemi GONDERILMEMIS{false, false, "yeni"};
const SiraKalemi BEKLEYEN{true, false, "yeni"};
const SiraKalemi ATESLENMIS{true, true, "hazirlaniyor"};
const SiraKalemi HAZIR{true, true, "hazir"};
// Delivered without a fire time: it still counts towards ready, because the status text decides
// that and not hazirlandi.
const SiraKalemi TESLIM{true, false, "teslim"};

TEST(ServisSirasi, NamesAndNumbers) {
  EXPECT_EQ(siraAdi(std::nullopt), "Sırasız");
  EXPECT_EQ(siraAdi(0), "Sırasız");
  EXPECT_EQ(siraAdi(3), "3. sıra");
  const struct {
    double n;
    size_t adet;
  } durumlar[] = {{-2, 0}, {0, 0}, {2.9, 2}, {9, 9}, {14, 9}};
  // 2.9 is floored to 2 and 14 is clamped to 9; -2 and 0 give an empty list, which has no front to
  // check.
  for (const auto& d : durumlar) {
    const auto v = siraNolari(d.n);
    ASSERT_EQ(v.size(), d.adet) << d.n;
    if (!v.empty()) EXPECT_EQ(v.front(), 1);
  }
}

TEST(ServisSirasi, StateOfACourse) {
  const struct {
    const char* ad;
    std::vector<SiraKalemi> kalemler;
    SiraDurumu durum;
  } durumlar[] = {
      {"no lines", {}, SiraDurumu::Gonderilmedi},
      {"one line unsent", {BEKLEYEN, GONDERILMEMIS}, SiraDurumu::Gonderilmedi},
      {"all ready or delivered", {HAZIR, TESLIM}, SiraDurumu::Hazir},
      {"one fired", {BEKLEYEN, ATESLENMIS}, SiraDurumu::Mutfakta},
      {"sent, none fired", {BEKLEYEN, BEKLEYEN}, SiraDurumu::Sirada},
  };
  for (const auto& d : durumlar) EXPECT_EQ(siraDurumu(d.kalemler), d.durum) << d.ad;
  EXPECT_TRUE(hazirlanabilir(2, {BEKLEYEN}));
  // The three refusals each break one condition: no course number, no lines, already fired.
  EXPECT_FALSE(hazirlanabilir(SIRASIZ, {BEKLEYEN}));
  EXPECT_FALSE(hazirlanabilir(2, {}));
  EXPECT_FALSE(hazirlanabilir(2, {ATESLENMIS}));
}

TEST(ServisSirasi, SkippedCourseIsTheLowestStillWaiting) {
  // Course 1 waits, course 2 was fired: firing 3 names course 1 only.
  const std::map<int64_t, std::vector<SiraKalemi>> siralar = {
      {0, {BEKLEYEN}}, {1, {BEKLEYEN}}, {2, {ATESLENMIS}}, {3, {BEKLEYEN}}, {4, {BEKLEYEN}}};
  // Course 0 waits too and sorts first, but is passed over.
  EXPECT_EQ(atlananSira(3, siralar), 1);
  EXPECT_EQ(atlananSira(1, siralar), std::nullopt);
  const std::map<int64_t, std::vector<SiraKalemi>> ikinciBekliyor = {{1, {HAZIR}}, {2, {BEKLEYEN}}, {3, {BEKLEYEN}}};
  // Course 1 is ready, so the search moves on to 2.
  EXPECT_EQ(atlananSira(3, ikinciBekliyor), 2);
  EXPECT_EQ(atlananSira(2, ikinciBekliyor), std::nullopt);
}

}  // namespace
}  // namespace tabvela::data
