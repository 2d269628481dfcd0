/*
 * Exercises the coroutine result type Soz by settling promises by hand, with no event loop in
 * between. A coroutine returning Soz runs at once up to its first unsettled co_await, and settling
 * the source resumes it before coz() returns, which is why the expectations can follow on the very
 * next line.
 */
#include "app/ui/soz.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tabvela::ui {
namespace {

// The coroutine holds its own copy of s, yet settling the caller's kaynak wakes it, so copies of a
// Soz share one state.
Soz<int> ikiKati(Soz<int> s, std::vector<std::string>& iz) {
  iz.push_back("basladi");
  int v = co_await s;
  iz.push_back("devam");
  co_return v * 2;
}

TEST(Soz, ACoroutineSuspendsUntilTheValueArrivesAndThenResumes) {
  std::vector<std::string> iz;
  Soz<int> kaynak;
  Soz<int> sonuc = ikiKati(kaynak, iz);
  EXPECT_EQ(iz, (std::vector<std::string>{"basladi"}));
  EXPECT_FALSE(sonuc.bitti());
  kaynak.coz(21);
  EXPECT_EQ(iz, (std::vector<std::string>{"basladi", "devam"}));
  EXPECT_EQ(sonuc.deger(), 42);
}

Soz<> hataVer(Soz<int> s) {
  co_await s;
  throw std::runtime_error("yazılamadı");
}

TEST(Soz, ErrorsTravelThroughAwaitsToTheOuterTask) {
  Soz<int> kaynak;
  Soz<> ic = hataVer(kaynak);
  std::string goruldu;
  auto dis = [&]() -> Soz<> {
    try {
      co_await ic;
    } catch (const std::runtime_error& e) {
      goruldu = e.what();
    }
  }();
  kaynak.coz(1);
  EXPECT_TRUE(ic.hataliMi());
  EXPECT_TRUE(dis.bitti());
  EXPECT_EQ(goruldu, "yazılamadı");
}

TEST(Soz, OnlyTheFirstSettlementCountsAndLateObserversStillSeeIt) {
  Soz<bool> s;
  int cagri = 0;
  s.sonra([&](const Soz<bool>&) { ++cagri; });
  s.coz(true);
  s.coz(false);
  s.reddet(std::make_exception_ptr(std::runtime_error("geç")));
  EXPECT_EQ(cagri, 1);
  EXPECT_TRUE(s.deger());
  bool gec = false;
  s.sonra([&](const Soz<bool>& x) { gec = x.deger(); });
  EXPECT_TRUE(gec);
  // Reading a value before settlement throws std::logic_error instead of waiting.
  EXPECT_THROW(Soz<int>().deger(), std::logic_error);
}

}  // namespace
}  // namespace tabvela::ui
