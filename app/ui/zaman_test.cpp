#include "app/ui/zaman_kancalari.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/host/test_host.h"
#include "app/ui/bekle.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

int tikSayisi = 0;
Node Saat(Ctx& c) {
  auto n = c.useState(0);
  useInterval(c, 1000, [n] {
    ++tikSayisi;
    n.set(*n + 1);
  });
  return span("tik " + std::to_string(*n));
}
std::optional<Durum<bool>> saatAcik;
Node SaatKabi(Ctx& c) {
  auto a = c.useState(true);
  saatAcik = a;
  return div(*a ? bilesen(Saat) : bos());
}

TEST(Zaman, AnIntervalTicksOnTheSimulatedClockAndStopsOnUnmount) {
  tikSayisi = 0;
  TestHost h(bilesen(SaatKabi));
  h.ilerlet(999);
  EXPECT_NE(h.html().find("tik 0"), std::string::npos);
  h.ilerlet(1);
  EXPECT_NE(h.html().find("tik 1"), std::string::npos);
  h.ilerlet(3000);
  EXPECT_NE(h.html().find("tik 4"), std::string::npos);
  saatAcik->set(false);
  h.calis();
  h.ilerlet(10000);
  EXPECT_EQ(tikSayisi, 4);
  EXPECT_EQ(h.bekleyenZamanlayici(), 0u);
}

TEST(Zaman, TimeoutsAndIntervalsFireInTimeOrderAndClearStopsThem) {
  TestHost h(bos());
  std::vector<std::string> iz;
  setTimeout(250, [&] { iz.push_back("t250"); });
  ZamanlayiciNo a = setInterval(100, [&] { iz.push_back("a" + std::to_string(int(h.simdi()))); });
  ZamanlayiciNo iptalEdilen = setTimeout(50, [&] { iz.push_back("yok"); });
  clearTimer(iptalEdilen);
  h.ilerlet(300);
  clearTimer(a);
  h.ilerlet(1000);
  EXPECT_EQ(iz, (std::vector<std::string>{"a100", "a200", "t250", "a300"}));
}

TEST(Zaman, AwaitingAPauseResumesAfterItsTime) {
  TestHost h(bos());
  bool bitti = false;
  auto gorev = [&]() -> Soz<> {
    co_await bekle(400);
    bitti = true;
  }();
  h.ilerlet(399);
  EXPECT_FALSE(bitti);
  h.ilerlet(1);
  EXPECT_TRUE(bitti);
  EXPECT_TRUE(gorev.bitti());
}

}  // namespace
}  // namespace tabvela::ui
