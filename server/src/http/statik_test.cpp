#include "server/src/http/statik.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tabvela::sunucu::http {
namespace {
namespace fs = std::filesystem;

class Statik : public ::testing::Test {
 protected:
  void SetUp() override {
    kok_ = fs::temp_directory_path() / ("tabvela-statik-" + std::to_string(::getpid()));
    fs::create_directories(kok_ / "yasal");
    fs::create_directories(kok_ / "kilavuz");
    for (const char* f : {"index.html", "glue.js", "yasal.html", "kilavuz/index.html", "yasal/gizlilik.html"})
      std::ofstream(kok_ / f) << f;
    std::ofstream(kok_.parent_path() / "gizli.txt") << "dışarıda";
  }
  void TearDown() override { fs::remove_all(kok_); }
  std::string yol(const char* f) { return (kok_ / f).string(); }
  fs::path kok_;
};

TEST_F(Statik, LooksUpPathThenHtmlThenIndexThenFallsBackToTheApp) {
  struct Durum { const char* hedef; const char* dosya; };
  const Durum durumlar[] = {
      {"/", "index.html"},
      {"/glue.js", "glue.js"},
      {"/glue.js?v=3", "glue.js"},
      {"/yasal", "yasal.html"},
      {"/yasal/", "yasal.html"},
      {"/yasal/gizlilik", "yasal/gizlilik.html"},
      {"/kilavuz", "kilavuz/index.html"},
      {"/masa/12", "index.html"},            // client-side route
      {"/%79asal", "yasal.html"},            // percent-encoded letters are fine
  };
  for (const auto& d : durumlar) EXPECT_EQ(statikDosya(kok_.string(), d.hedef), yol(d.dosya)) << d.hedef;
}

TEST_F(Statik, RefusesEveryWayOutOfTheRoot) {
  for (const char* hedef : {"/../gizli.txt", "/yasal/../../gizli.txt", "/%2e%2e/gizli.txt", "/..%2fgizli.txt",
                            "/a%00b", "/x\\..\\gizli.txt", "/%zz", "/./glue.js"})
    EXPECT_EQ(statikDosya(kok_.string(), hedef), std::nullopt) << hedef;
}

TEST_F(Statik, NothingToServeWithoutAnIndex) {
  fs::remove(kok_ / "index.html");
  EXPECT_EQ(statikDosya(kok_.string(), "/masa/12"), std::nullopt);
}

TEST(IcerikTuru, KnownAndUnknownExtensions) {
  EXPECT_EQ(icerikTuru("a/tabvela-app.wasm"), "application/wasm");
  EXPECT_EQ(icerikTuru("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(icerikTuru("dosya.bin"), "application/octet-stream");
}

TEST(OzetliAd, OnlyTheBuildsHashedNamesAreKeptForGood) {
  struct Durum { const char* yol; bool beklenen; };
  const Durum durumlar[] = {
      {"/srv/dist/tabvela-app-3f9c0a1b2c4d.wasm", true}, {"tabvela-app-3f9c0a1b2c4d.js", true},
      {"dist/tabvela-0123456789ab.js", true},            {"app-f45f009ef96f.css", true},
      {"index.html", false},                             {"sw.js", false},
      {"manifest.json", false},                          {"tabvela-app.wasm", false},
      {"app-F45F009EF96F.css", false},                   {"app-f45f009ef96.css", false},    // 11 digits
      {"app_f45f009ef96f.css", false},                   {"fonts/Lato-400-latin.woff2", false},
      {"x-f45f009ef96f.html", false},                    {"f45f009ef96f.js", false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(ozetliAdMi(d.yol), d.beklenen) << d.yol;
}

TEST(PanelSunucusu, TheHostHeaderPicksThePanelBuild) {
  struct Durum { const char* host; const char* panel; bool beklenen; };
  const Durum durumlar[] = {
      {"panel.localhost:8080", "panel.localhost", true}, {"PANEL.localhost", "panel.localhost", true},
      {"127.0.0.1:8080", "panel.localhost", false},      {"panel.localhost.evil:1", "panel.localhost", false},
      {"xpanel.localhost", "panel.localhost", false},    {"", "panel.localhost", false},
      {"panel.localhost", "", false},                    {"[::1]:8080", "panel.localhost", false},
  };
  for (const auto& d : durumlar) EXPECT_EQ(panelSunucusuMu(d.host, d.panel), d.beklenen) << d.host;
}

}  // namespace
}  // namespace tabvela::sunucu::http
