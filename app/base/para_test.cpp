/*
 * Checks money formatting, parsing, discounts, splitting and rounding against tables of exact
 * results. The rows concentrate on boundaries: halves on both sides of zero, values that are not
 * finite, separators with two readings and weights that cannot be used.
 */
#include "app/base/para.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace tabvela::base {
namespace {

TEST(Para, FormatKurus) {
  // The amounts are double, so each row goes through the double overload; the int64_t overload is
  // called directly after the loop.
  struct D { double tutar; bool kurussuz; const char* beklenen; };
  const D durumlar[] = {
      {0, false, "0,00 ₺"},
      {-5, false, "-0,05 ₺"},
      {123456789, false, "1.234.567,89 ₺"},
      {123450, false, "1.234,50 ₺"},
      {NAN, false, "0,00 ₺"},
      {INFINITY, false, "0,00 ₺"},
      {12.5, false, "0,13 ₺"},   // halves up
      {-12.5, false, "-0,12 ₺"}, // toward positive infinity
      {150, true, "2 ₺"},
      {149, true, "1 ₺"},
      {-150, true, "-2 ₺"},
      {100000000, true, "1.000.000 ₺"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(formatKurus(d.tutar, ParaBicim{.kurussuz = d.kurussuz}), d.beklenen) << d.tutar;
  EXPECT_EQ(formatKurus(int64_t{-100000}), "-1.000,00 ₺");
  // The one int64_t value whose magnitude does not fit in int64_t, so plain negation would
  // overflow.
  EXPECT_EQ(formatKurus(INT64_MIN), "-92.233.720.368.547.758,08 ₺");
}

TEST(Para, ParseTLtoKurusAndValidity) {
  struct D { const char* metin; int64_t kurus; bool gecerli; };
  // "1.234" and "0.234" differ only in the first digit, yet one dot groups thousands and the other
  // marks decimals. "5,567" gives 556 and not 557, since extra decimals are cut.
  const D durumlar[] = {
      {"1.234,5", 123450, true},   {"1234.50", 123450, true},  {"1.234", 123400, true},
      {"0.234", 23, true},         {"12.5", 1250, true},       {"1.234.567", 123456700, true},
      {"1,234", 123, true},        {"1.", 100, true},          {"12 345,67", 1234567, true},
      {" 7 ", 700, true},          {"1,2,3", 123, true},       {"5,567", 556, true},
      {"", 0, false},              {"abc", 0, false},          {"-5", 0, false},
      {"+5", 0, false},            {",5", 0, false},           {"5a", 0, false},
      {"99999999999999999999", 0, true},  // lira part too large to be a number
  };
  // Both functions run on every row because they can disagree: twenty nines pass the form check
  // but parse to 0. A result of 0 alone therefore does not mean invalid text, as "" and that
  // number both give it.
  for (const auto& d : durumlar) {
    EXPECT_EQ(parseTLtoKurus(d.metin), d.kurus) << d.metin;
    EXPECT_EQ(paraGecerli(d.metin), d.gecerli) << d.metin;
  }
}

TEST(Para, InputHelpers) {
  // Letters go, the dot before the comma stays, and the second comma is dropped before the two
  // decimals are counted.
  EXPECT_EQ(paraMetni("1a2.3,456,7"), "12.3,45");
  EXPECT_EQ(paraMetni("12.50"), "12.50");
  EXPECT_EQ(paraMetni("₺ 12"), "12");
  EXPECT_EQ(paraMetni("1,.5"), "1,5");
  EXPECT_EQ(kurusToInput(1200), "12");
  EXPECT_EQ(kurusToInput(1250), "12,50");
  EXPECT_EQ(kurusToInput(-150), "-1,50");
  EXPECT_EQ(kurusToInput(5), "0,05");
  EXPECT_EQ(tlMetin(123456), "1234,56");
  EXPECT_EQ(tlMetin(-5), "-0,05");
}

TEST(Para, NetKurus) {
  struct D { double brut; const char* tur; double deger; int64_t net; };
  // A discount above the gross stops at 0, the refund of -500 ignores its percentage, and the
  // unknown kind "yok" takes nothing off.
  const D durumlar[] = {
      {10000, "yuzde", 15, 8500}, {10000, "tutar", 12000, 0}, {-500, "yuzde", 10, -500},
      {999, "yuzde", 50, 499},    {1000, "yok", 50, 1000},    {1000, "tutar", 250, 750},
  };
  for (const auto& d : durumlar) EXPECT_EQ(netKurus(d.brut, d.tur, d.deger), d.net) << d.brut << d.tur;
}

TEST(Para, ComboPaylariDagitAddsUpByLargestRemainder) {
  struct D { int64_t toplam; std::vector<double> agirlik; std::vector<int64_t> pay; };
  // For 5 over weights 2 and 1 the shares are 3.33 and 1.67; the floors leave one unit, which goes
  // to the larger fraction, giving 3 and 2. NAN and -1 count as zero weight, so the third part
  // gets all 7.
  const D durumlar[] = {
      {100, {1, 1, 1}, {34, 33, 33}},
      {100, {0, 0}, {50, 50}},
      {5, {2, 1}, {3, 2}},
      {0, {1, 2}, {0, 0}},
      {10, {}, {}},
      {7, {NAN, -1, 1}, {0, 0, 7}},
      {1, {1, 1, 1}, {1, 0, 0}},  // tie goes to the lower index
      {1999, {0.1, 0.2, 0.7}, {200, 400, 1399}},
  };
  for (const auto& d : durumlar) {
    const auto pay = comboPaylariDagit(d.toplam, d.agirlik);
    EXPECT_EQ(pay, d.pay) << d.toplam;
    // With no weights there are no parts, so the 10 of that row cannot add up and the sum is not
    // checked.
    if (!pay.empty()) EXPECT_EQ(std::accumulate(pay.begin(), pay.end(), int64_t{0}), d.toplam);
  }
}

}  // namespace
}  // namespace tabvela::base

namespace tabvela::base {
namespace {

// Negative halves tell this rule from rounding away from zero: -2.5 has floor -3 and a distance of
// exactly 0.5, so it goes up to -2.
TEST(Para, YuvarlaHalvesTowardPositiveInfinity) {
  struct D { double x; int64_t beklenen; };
  const D durumlar[] = {
      {0.5, 1}, {1.5, 2}, {2.5, 3}, {-0.5, 0}, {-1.5, -1}, {-2.5, -2}, {-0.49, 0}, {-0.51, -1},
      {1000.4, 1000}, {1000.5, 1001},
      // Where floor(x + 0.5) goes wrong: the sum itself rounds.
      {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497},
      {std::nan(""), 0}, {INFINITY, 0},
  };
  for (const auto& d : durumlar) EXPECT_EQ(yuvarla(d.x), d.beklenen) << d.x;
}

}  // namespace
}  // namespace tabvela::base
