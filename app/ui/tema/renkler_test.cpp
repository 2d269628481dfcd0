#include "app/ui/tema/renkler.h"

#include <gtest/gtest.h>

namespace tabvela::ui::tema {
namespace {

TEST(Tint, ClampsOpacityAndReadsHex) {
  struct D { const char* hex; double o; const char* css; };
  const D durumlar[] = {
      {"#3b00fb", 1.5, "rgba(59, 0, 251, 1.00)"},
      {"#3b00fb", 0.1, "rgba(59, 0, 251, 0.10)"},
      {"3B00FB", -2, "rgba(59, 0, 251, 0.00)"},
      {"#12121a", 0.555, "rgba(18, 18, 26, 0.56)"},
      {"#zz0000", 1, "rgba(0, 0, 0, 1.00)"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(tint(d.hex, d.o), d.css) << d.hex << " " << d.o;
}

TEST(Renkler, EveryTokenIsAColourAndTheSideMenuStaysDark) {
  // Walks both palettes as arrays of views: a token left empty is a typo.
  constexpr size_t n = sizeof(Renkler) / sizeof(std::string_view);
  const auto* koyu = reinterpret_cast<const std::string_view*>(&KOYU);
  const auto* acik = reinterpret_cast<const std::string_view*>(&ACIK);
  for (size_t i = 0; i < n; ++i) {
    for (auto v : {koyu[i], acik[i]}) {
      ASSERT_TRUE(v.size() == 7 || v.size() == 9) << i << ": " << v;
      EXPECT_EQ(v[0], '#') << i;
    }
  }
  EXPECT_EQ(ACIK.boYan, KOYU.boYan);
  EXPECT_EQ(ACIK.boMetin, KOYU.boMetin);
  EXPECT_NE(ACIK.zemin, KOYU.zemin);
  EXPECT_EQ(KOYU.zemin, "#12121a");
}

}  // namespace
}  // namespace tabvela::ui::tema
