#include "app/screens/adisyon/otomatik_donem.h"

#include <gtest/gtest.h>

namespace tabvela::screens::adisyon {
namespace {

TEST(OtomatikDonem, OpensOnceOnlineWithALineAndNoPeriod) {
  const DonemDurumu hazir{true, true, true, false, 1};
  struct D {
    const char* ne;
    DonemDurumu d;
    bool ac;
  };
  const D durumlar[] = {
      {"everything holds", hazir, true},
      {"offline", {false, true, true, false, 1}, false},
      {"before the first download", {true, false, true, false, 1}, false},
      {"the period read still loading", {true, true, false, false, 1}, false},
      {"a period is open", {true, true, true, true, 1}, false},
      {"no line yet", {true, true, true, false, 0}, false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(OtomatikDonem().acilmali(d.d), d.ac) << d.ne;

  OtomatikDonem o;
  EXPECT_TRUE(o.acilmali(hazir));
  EXPECT_FALSE(o.acilmali({true, true, true, false, 2})) << "one call per screen";
  o.basarisiz();
  EXPECT_FALSE(o.acilmali({false, true, true, false, 2})) << "a retry still waits for the network";
  EXPECT_TRUE(o.acilmali({true, true, true, false, 2})) << "the next change tries again";
}

}  // namespace
}  // namespace tabvela::screens::adisyon
