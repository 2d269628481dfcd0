#include "server/src/demo/demo.h"
#include "server/src/auth/parola.h"

#include <gtest/gtest.h>

#include <set>

namespace tabvela::sunucu::demo {
namespace {

TEST(DemoParola, RandomUnambiguousAndHashedNotStored) {
  std::set<std::string> gorulen;
  for (int i = 0; i < 20; ++i) {
    const auto p = rastgeleParola();
    EXPECT_EQ(p.size(), 16u);
    EXPECT_EQ(p.find_first_of("0O1lI"), std::string::npos) << p;
    gorulen.insert(p);
  }
  EXPECT_EQ(gorulen.size(), 20u);

  const auto p = rastgeleParola();
  const auto ozet = auth::parolaOzeti(p);
  EXPECT_EQ(ozet.rfind("$argon2id$", 0), 0u);
  EXPECT_EQ(ozet.find(p), std::string::npos);
  EXPECT_TRUE(auth::parolaDogrula(ozet, p));
  EXPECT_FALSE(auth::parolaDogrula(ozet, p + "x"));
}

}  // namespace
}  // namespace tabvela::sunucu::demo
