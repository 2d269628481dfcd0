// The reset request behind the bot-check stand-in: a challenge is good once,
// a forged, expired or spent one is refused with a clear error, and the mailed
// link always leads to the panel's reset page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/src/auth/jeton.h"
#include "server/src/functions/dogrulama.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::functions {
namespace {
using json = nlohmann::json;

class SifreSifirla : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    t_.kaydol("patron@ornek.co");
  }
  http::Yanit iste(const std::string& jeton, const std::string& hedef = "tabvela://sifre-yenile",
                   const std::string& eposta = "patron@ornek.co") {
    return t_.istek("POST", "/functions/v1/sifre-sifirla",
                    json{{"email", eposta}, {"token", jeton}, {"redirectTo", hedef}}.dump());
  }
  std::vector<std::string> postalar() { return t_.postalar(); }
  http::TestIstemci t_;
};

TEST_F(SifreSifirla, AChallengeIsGoodOnceAndForgedExpiredOrSpentOnesAreRefused) {
  auto v = t_.istek("GET", "/functions/v1/dogrulama");
  ASSERT_EQ(v.durum, 200) << v.govde;
  const auto j = json::parse(v.govde);
  EXPECT_EQ(j["sure"], DOGRULAMA_SURESI_SN);
  const std::string iyi = j["token"];
  EXPECT_NE(iyi, t_.dogrulamaAl()) << "every challenge is new";
  EXPECT_EQ(t_.istek("POST", "/functions/v1/dogrulama").durum, 405);

  const auto& anahtar = t_.ayarlar().dogrulamaAnahtari;
  std::string bozuk = t_.dogrulamaAl();
  bozuk.back() = bozuk.back() == 'A' ? 'B' : 'A';
  struct D { const char* ne; std::string jeton; const char* hata; };
  const D kotu[] = {
      {"missing", "", "Güvenlik doğrulaması eksik."},
      {"tampered", bozuk, "Güvenlik doğrulaması geçersiz."},
      {"signed with another key", dogrulamaJetonu("baska-anahtar-en-az-otuz-iki-karakter!!", "x1", auth::simdiSn() + 60),
       "Güvenlik doğrulaması geçersiz."},
      {"expired", dogrulamaJetonu(anahtar, "eski1", auth::simdiSn() - 1), "Güvenlik doğrulamasının süresi doldu."},
  };
  for (const auto& d : kotu) {
    auto y = iste(d.jeton, "tabvela://sifre-yenile", "kimse@ornek.co");
    EXPECT_EQ(y.durum, 400) << d.ne;
    EXPECT_NE(json::parse(y.govde)["error"].get<std::string>().find(d.hata), std::string::npos) << d.ne << y.govde;
  }
  EXPECT_TRUE(postalar().empty());

  ASSERT_EQ(iste(iyi).durum, 200);
  EXPECT_EQ(postalar().size(), 1u);
  auto tekrar = iste(iyi);
  EXPECT_EQ(tekrar.durum, 400);
  EXPECT_NE(tekrar.govde.find("zaten kullanıldı"), std::string::npos) << tekrar.govde;
  EXPECT_EQ(postalar().size(), 1u) << "a spent challenge sends nothing";

  // Spent challenges are kept until they expire, then purged.
  auto& y = t_.yonetici();
  y.calistir("INSERT INTO dogrulama_kullanimlari (id, bitis_at) VALUES ('cok-eski', now() - interval '1 hour')");
  ASSERT_EQ(iste(t_.dogrulamaAl()).durum, 200);
  EXPECT_EQ(y.calistir("SELECT count(*) FROM dogrulama_kullanimlari WHERE id = 'cok-eski'").metin(0, 0), "0");
  EXPECT_EQ(y.calistir("SELECT count(*) FROM dogrulama_kullanimlari").metin(0, 0), "2");
}

TEST_F(SifreSifirla, TheLinkLeadsToTheAllowedTargetAndFromTheShellToThePanel) {
  struct D { const char* hedef; int durum; const char* baglanti; };
  const D durumlar[] = {
      {"tabvela://sifre-yenile", 200, "https://panel.ornek.test/sifre-yenile#type=recovery&token="},
      {"", 200, "https://panel.ornek.test/sifre-yenile#type=recovery&token="},
      {"http://127.0.0.1:8080/sifre-yenile", 200, "http://127.0.0.1:8080/sifre-yenile#type=recovery&token="},
      {"https://kotu.example/sifre-yenile", 400, nullptr},
      {"http://127.0.0.1:8080.kotu.example/sifre-yenile", 400, nullptr},
  };
  for (const auto& d : durumlar) {
    std::filesystem::remove_all(t_.ayarlar().postaKlasoru);
    auto y = iste(t_.dogrulamaAl(), d.hedef);
    EXPECT_EQ(y.durum, d.durum) << d.hedef << " " << y.govde;
    const auto p = postalar();
    ASSERT_EQ(p.size(), d.baglanti ? 1u : 0u) << d.hedef;
    if (d.baglanti) EXPECT_NE(p[0].find(d.baglanti), std::string::npos) << p[0];
  }
}

}  // namespace
}  // namespace tabvela::sunucu::functions
