// The kept copies of the build's hashed files: which types are compressed,
// and that the cache stays within its bound however many builds it sees.
#include "server/src/http/statik_onbellek.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace tabvela::sunucu::http {
namespace {
namespace fs = std::filesystem;

class StatikOnbellekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kok_ = fs::temp_directory_path() / ("tabvela-onbellek-" + std::to_string(::getpid()));
    fs::create_directories(kok_);
  }
  void TearDown() override { fs::remove_all(kok_); }
  std::string yaz(const std::string& ad, const std::string& icerik) {
    std::ofstream(kok_ / ad, std::ios::binary) << icerik;
    return (kok_ / ad).string();
  }
  fs::path kok_;
};

std::string tekrarli(std::size_t n) {
  std::string s;
  while (s.size() < n) s += "var tabvela = function () { return 42; };\n";
  return s;
}

std::string rastgele(std::size_t n) {
  std::mt19937 r(7);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(r());
  return s;
}

TEST_F(StatikOnbellekTest, CompressesTextAndWasmOnlyWhenItPays) {
  struct Durum { const char* ad; std::string icerik; bool gzipli; };
  const Durum durumlar[] = {
      {"tabvela-app-0123456789ab.wasm", tekrarli(50000), true},
      {"app-0123456789ab.css", tekrarli(5000), true},
      {"tabvela-0123456789ab.js", rastgele(5000), false},  // came out no smaller
      {"logo-0123456789ab.png", tekrarli(5000), false},     // images are compressed already
  };
  StatikOnbellek o;
  for (const auto& d : durumlar) {
    const auto c = o.al(yaz(d.ad, d.icerik));
    ASSERT_TRUE(c) << d.ad;
    EXPECT_EQ(c->ham, d.icerik) << d.ad;
    EXPECT_EQ(!c->gzip.empty(), d.gzipli) << d.ad;
    if (d.gzipli) EXPECT_LT(c->gzip.size(), d.icerik.size() / 4) << d.ad;
  }
  EXPECT_EQ(o.al((kok_ / "yok-0123456789ab.js").string()), nullptr);
}

TEST_F(StatikOnbellekTest, StaysWithinItsBoundAcrossBuilds) {
  // Room for about one file: each new build's file drops the kept ones, so a
  // deleted old file is not served from memory for ever.
  const std::string icerik = rastgele(100000);
  StatikOnbellek o(150000);
  const auto eski = yaz("tabvela-app-000000000001.wasm", icerik);
  ASSERT_TRUE(o.al(eski));
  fs::remove(eski);
  ASSERT_TRUE(o.al(eski)) << "kept while within the bound";
  ASSERT_TRUE(o.al(yaz("tabvela-app-000000000002.wasm", icerik)));
  EXPECT_EQ(o.al(eski), nullptr) << "dropped once the bound was passed";
  // A file larger than the bound is served, just not kept.
  const auto buyuk = yaz("tabvela-app-000000000003.wasm", rastgele(200000));
  ASSERT_TRUE(o.al(buyuk));
  fs::remove(buyuk);
  EXPECT_EQ(o.al(buyuk), nullptr);
}

}  // namespace
}  // namespace tabvela::sunucu::http
