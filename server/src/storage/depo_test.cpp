#include "server/src/storage/depo.h"

#include <gtest/gtest.h>

namespace tabvela::sunucu::storage {
namespace {

TEST(DepoYolu, OnlyPlainSegmentsUnderABusinessFolder) {
  struct Durum { const char* yol; bool gecerli; };
  const Durum durumlar[] = {
      {"b1/e1_0.png", true},        {"b1/alt/klasor/x.jpg", true}, {"x.png", false},
      {"b1/../b2/x.png", false},    {"../x.png", false},           {"b1//x.png", false},
      {"/b1/x.png", false},         {"b1/x.png/", false},          {"b1/x y.png", false},
      {"b1/%2e%2e/x", false},       {"b1/./x.png", false},         {"b1/x\\y.png", false},
      {"", false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(yolGecerli(d.yol), d.gecerli) << d.yol;
}

TEST(DepoYolu, SignedLinksBindBucketPathAndExpiry) {
  const std::string k = "depo-anahtari-otuz-iki-karakterden-uzun";
  const auto j = imzaliJeton(k, "satinalma-ek", "b1/f.pdf", 5000);
  EXPECT_TRUE(imzaliJetonGecerli(k, "satinalma-ek", "b1/f.pdf", j, 4999));
  EXPECT_FALSE(imzaliJetonGecerli(k, "satinalma-ek", "b1/f.pdf", j, 5000));
  EXPECT_FALSE(imzaliJetonGecerli(k, "geri-bildirim", "b1/f.pdf", j, 10));
  EXPECT_FALSE(imzaliJetonGecerli(k, "satinalma-ek", "b2/f.pdf", j, 10));
  EXPECT_FALSE(imzaliJetonGecerli(k + "x", "satinalma-ek", "b1/f.pdf", j, 10));
  EXPECT_FALSE(imzaliJetonGecerli(k, "satinalma-ek", "b1/f.pdf", "9999" + j.substr(4), 10));
}

}  // namespace
}  // namespace tabvela::sunucu::storage
