#include "app/data/adisyon/indirim.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tabvela::data::adisyon {
namespace {

TEST(Indirim, CeilingCases) {
  const struct {
    const char* ad;
    int64_t taban;
    const char* tip;
    int64_t deger;
    std::optional<int64_t> tavan;
    bool asar;
  } durumlar[] = {
      {"50 TL on 400 TL at 10 % (12.5 %)", 40000, "tutar", 5000, 10, true},
      {"40 TL on 400 TL at 10 %: exactly the ceiling", 40000, "tutar", 4000, 10, false},
      {"11 % at 10 %", 40000, "yuzde", 11, 10, true},
      {"10 % at 10 %", 40000, "yuzde", 10, 10, false},
      {"no ceiling counts as 100 %", 40000, "yuzde", 100, std::nullopt, false},
      {"no ceiling: more than the bill", 40000, "tutar", 40001, std::nullopt, true},
      {"ceiling 0 refuses any discount", 40000, "tutar", 1, 0, true},
      {"rounding: 15 % of 333 is 50, ceiling 15 % is 50", 333, "tutar", 50, 15, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(tavaniAsar(d.taban, d.tip, d.deger, d.tavan), d.asar) << d.ad;
}

TEST(Indirim, SpreadOverLines) {
  const struct {
    const char* ad;
    std::vector<int64_t> tutarlar;
    const char* tip;
    int64_t deger;
    std::vector<int64_t> paylar;
  } durumlar[] = {
      {"percent per line", {1000, 333, 0}, "yuzde", 10, {100, 33, 0}},
      {"percent above 100 stays at the amount", {1000}, "yuzde", 150, {1000}},
      {"amount in proportion, last takes the rest", {333, 333, 334}, "tutar", 100, {33, 33, 34}},
      {"amount above the total is capped", {500, 500}, "tutar", 5000, {500, 500}},
      {"negative amount counts 0", {-200, 1000}, "tutar", 500, {0, 500}},
      {"no positive amount: nothing", {0, 0}, "tutar", 500, {0, 0}},
      {"negative value: nothing", {1000}, "tutar", -5, {0}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kalemIndirimDagit(d.tutarlar, d.tip, d.deger), d.paylar) << d.ad;
  // An amount always adds up exactly when it fits.
  const std::vector<int64_t> t = {999, 1, 1, 1, 7, 5000};
  const auto p = kalemIndirimDagit(t, "tutar", 1234);
  EXPECT_EQ(std::accumulate(p.begin(), p.end(), int64_t{0}), 1234);
}

}  // namespace
}  // namespace tabvela::data::adisyon
