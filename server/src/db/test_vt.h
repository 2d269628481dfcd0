// Test support: a fresh, empty database per test on the cluster named by
// TABVELA_TEST_DATABASE_URL, dropped again afterwards.
#pragma once

#include <string>

namespace tabvela::sunucu::db {

class TestVeritabani {
 public:
  TestVeritabani();   // creates tabvela_test_<random>
  ~TestVeritabani();  // drops it, closing leftover connections
  bool hazir() const { return !ad_.empty(); }  // false when no cluster is configured
  const std::string& conninfo() const { return conninfo_; }

 private:
  std::string yonetim_;  // conninfo of the maintenance database
  std::string ad_;
  std::string conninfo_;
};

// Skips the calling test when no test cluster is configured.
#define TABVELA_PG_GEREKIR(vt) \
  if (!(vt).hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil"

}  // namespace tabvela::sunucu::db
