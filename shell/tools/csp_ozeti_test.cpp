#include "shell/tools/csp_ozeti.h"

#include <gtest/gtest.h>

namespace tabvela::kasa {
namespace {

TEST(CspOzeti, KnownDigestsInPolicySourceForm) {
  // Reference digests of the empty text and "abc" (FIPS 180-2 vectors).
  EXPECT_EQ(cspOzeti(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(cspOzeti("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_EQ(cspOzeti(std::string(1000, 'x')).size(), 53u);
}

}  // namespace
}  // namespace tabvela::kasa
