// Ids made from an attempt id: stable per (attempt, part), distinct across
// parts and attempts, and shaped like the random ones.
#include "app/base/uuid.h"

#include <gtest/gtest.h>

#include <regex>

namespace tabvela::base {
namespace {

TEST(UuidTuret, OnePairOneIdAndAnyOtherPairAnother) {
  const std::regex bicim("[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string id = uuidTuret("deneme-1", "uye/0");
  EXPECT_TRUE(std::regex_match(id, bicim)) << id;
  EXPECT_EQ(uuidTuret("deneme-1", "uye/0"), id) << "a retry gets the first try's id";
  // Another part, another attempt, and the same characters cut elsewhere.
  for (const auto& [kok, anahtar] : {std::pair{"deneme-1", "uye/1"}, std::pair{"deneme-2", "uye/0"},
                                     std::pair{"deneme-1u", "ye/0"}, std::pair{"deneme-", "1uye/0"}})
    EXPECT_NE(uuidTuret(kok, anahtar), id) << kok << " + " << anahtar;
  EXPECT_TRUE(std::regex_match(uuid(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

}  // namespace
}  // namespace tabvela::base
