#include "shell/src/utf8.h"

#include <gtest/gtest.h>

namespace tabvela::kasa {
namespace {

TEST(YuzdeCoz, DecodesOnceAndRepairsUtf8) {
  struct Durum {
    std::string_view girdi, beklenen;
  };
  const Durum durumlar[] = {
      {"/fonts/Lato%2D400.woff2", "/fonts/Lato-400.woff2"},
      {"/%2d%2D", "/--"},
      {"/masa%20bah%C3%A7e", "/masa bahçe"},
      {"/%252D", "/%2D"},  // one round only
      {"/%", "/%"},        // stray percent stays
      {"/%2", "/%2"},
      {"/%zz", "/%zz"},
      {"/%FF", "/\xEF\xBF\xBD"},     // not a UTF-8 lead byte
      {"/%E2%82", "/\xEF\xBF\xBD"},  // cut short: one replacement
      {"/%E2%82x", "/\xEF\xBF\xBDx"},
      {"/%C0%AF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
      {"/%ED%A0%80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"/%F0%9F%8D%95", "/\xF0\x9F\x8D\x95"},
      {"/%F4%90%80%80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
  };
  for (const auto& d : durumlar) EXPECT_EQ(yuzdeCoz(d.girdi), d.beklenen) << d.girdi;
}

}  // namespace
}  // namespace tabvela::kasa
