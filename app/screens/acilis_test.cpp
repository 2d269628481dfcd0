#include "app/screens/acilis.h"

#include <gtest/gtest.h>

#include "app/data/yerel_surum.h"

namespace tabvela::screens {
namespace {

TEST(AcilisEkrani, ShowsVersionsFromTheLinkedEngineEscaped) {
  const std::string motor = data::yerelMotorSurumu();
  EXPECT_EQ(motor, "3.53.2");  // the pinned amalgamation, not a system library

  const std::string html = acilisEkrani({.surum = "1<2>", .motorSurumu = motor});
  EXPECT_NE(html.find("Kasa hazır"), std::string::npos);
  EXPECT_NE(html.find("Sürüm 1&lt;2&gt;"), std::string::npos);
  EXPECT_EQ(html.find("1<2>"), std::string::npos);
}

}  // namespace
}  // namespace tabvela::screens
