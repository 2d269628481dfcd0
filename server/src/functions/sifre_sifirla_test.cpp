// The reset request behind the bot-check stand-in: a solved challenge is good
// once; a forged, expired, unsolved or spent one is refused with a clear
// error, and the mailed link always leads to the panel's reset page.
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

// Holds one registered account, and iste sends a reset request for it. The defaults of iste form
// an acceptable request apart from the token, so a test can vary the token, the target or the
// e-mail alone.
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

TEST_F(SifreSifirla, OnlyASolvedChallengeIsGoodAndOnlyOnce) {
  auto v = t_.istek("GET", "/functions/v1/dogrulama");
  ASSERT_EQ(v.durum, 200) << v.govde;
  const auto j = json::parse(v.govde);
  EXPECT_EQ(j["sure"], DOGRULAMA_SURESI_SN);
  EXPECT_EQ(j["zorluk"], t_.ayarlar().dogrulamaZorlugu);
  EXPECT_GE(t_.ayarlar().dogrulamaZorlugu, 16) << "the work must cost something";
  const std::string soru = j["challenge"];
  EXPECT_NE(soru, json::parse(t_.istek("GET", "/functions/v1/dogrulama").govde)["challenge"]) << "every challenge is new";
  // The challenge is listed for GET in the function table, so a POST stops at the method check.
  EXPECT_EQ(t_.istek("POST", "/functions/v1/dogrulama").durum, 405);
  const std::string iyi = http::dogrulamaCoz(v.govde);
  // The solved token ends in a dot and the nonce, so the text after the last dot is the number
  // found.
  const uint64_t nonce = std::stoull(iyi.substr(iyi.rfind('.') + 1));

  const auto& a = t_.ayarlar();
  // Builds a challenge with a chosen key, expiry and difficulty and really solves it, so a row
  // using it fails for its key or its expiry and not for missing work.
  auto cozulmus = [&](const std::string& anahtar, int64_t bitis, int zorluk) {
    return http::dogrulamaCoz(
        json{{"challenge", dogrulamaSorusu(anahtar, "x1", bitis, zorluk)}, {"zorluk", zorluk}}.dump());
  };
  // "<id>.<expiry>.<difficulty>.<signature>": the difficulty made 0, the signature kept.
  const auto n1 = soru.find('.'), n2 = soru.find('.', n1 + 1), n3 = soru.find('.', n2 + 1);
  // "a.b.16.s" becomes "a.b.0.s.0": the text up to the second dot is kept, the difficulty
  // replaced, the rest added from the third dot on, and the last 0 is the nonce.
  const std::string kolay = soru.substr(0, n2 + 1) + "0" + soru.substr(n3) + ".0";
  std::string bozuk = t_.dogrulamaAl();
  // Changes the character before the last dot, which is the end of the signature, and leaves the
  // nonce as it was.
  bozuk[bozuk.rfind('.') - 1] ^= 1;
  struct D { const char* ne; std::string jeton; const char* hata; };
  const D kotu[] = {
      {"missing", "", "Güvenlik doğrulaması eksik."},
      {"the challenge as it came, no work", soru, "Güvenlik doğrulaması geçersiz."},
      // The first nonce that does the work is `nonce`: any earlier one does not.
      {"a nonce that does not do the work", soru + "." + std::to_string(nonce == 0 ? 1 : 0),
       "Güvenlik doğrulaması tamamlanmamış."},
      {"tampered", bozuk, "Güvenlik doğrulaması geçersiz."},
      {"difficulty lowered by hand", kolay, "Güvenlik doğrulaması geçersiz."},
      {"signed with another key", cozulmus("baska-anahtar-en-az-otuz-iki-karakter!!", auth::simdiSn() + 60, 8),
       "Güvenlik doğrulaması geçersiz."},
      {"expired", cozulmus(a.dogrulamaAnahtari, auth::simdiSn() - 1, 8), "Güvenlik doğrulamasının süresi doldu."},
  };
  int i = 0;
  for (const auto& d : kotu) {
    // Each from an address and for an e-mail of its own, below the request limits.
    t_.adresAyarla("10.0.0." + std::to_string(++i));
    auto y = iste(d.jeton, "tabvela://sifre-yenile", "kimse" + std::to_string(i) + "@ornek.co");
    EXPECT_EQ(y.durum, 400) << d.ne;
    EXPECT_NE(json::parse(y.govde)["error"].get<std::string>().find(d.hata), std::string::npos) << d.ne << y.govde;
  }
  EXPECT_TRUE(postalar().empty());
  t_.adresAyarla("127.0.0.1");

  // The refused tokens above used other addresses and e-mails, so they do not count towards the
  // limits of this request.
  ASSERT_EQ(iste(iyi).durum, 200);
  EXPECT_EQ(postalar().size(), 1u);
  // Spent: the same token, or the same challenge solved again with another nonce.
  for (const std::string& tekrar : {iyi, http::dogrulamaCoz(v.govde, nonce + 1)}) {
    auto y = iste(tekrar);
    EXPECT_EQ(y.durum, 400) << tekrar;
    EXPECT_NE(y.govde.find("zaten kullanıldı"), std::string::npos) << y.govde;
  }
  EXPECT_EQ(postalar().size(), 1u) << "a spent challenge sends nothing";

  // Spent challenges are kept until they expire, then purged.
  auto& y = t_.yonetici();
  // This row expired an hour ago, so the next successful request is expected to remove it.
  y.calistir("INSERT INTO dogrulama_kullanimlari (id, bitis_at) VALUES ('cok-eski', now() - interval '1 hour')");
  ASSERT_EQ(iste(t_.dogrulamaAl()).durum, 200);
  EXPECT_EQ(y.calistir("SELECT count(*) FROM dogrulama_kullanimlari WHERE id = 'cok-eski'").metin(0, 0), "0");
  // The two rows left are the challenges of the two accepted requests. The refused tokens added
  // none.
  EXPECT_EQ(y.calistir("SELECT count(*) FROM dogrulama_kullanimlari").metin(0, 0), "2");
}

TEST_F(SifreSifirla, TheLinkLeadsToTheAllowedTargetAndFromTheShellToThePanel) {
  struct D { const char* hedef; int durum; const char* baglanti; };
  // The app's own link and an empty target both lead to the panel's page. The last row begins with
  // the same text as the allowed local address, so a plain prefix comparison would let it through.
  const D durumlar[] = {
      {"tabvela://sifre-yenile", 200, "https://panel.ornek.test/sifre-yenile#type=recovery&token="},
      {"", 200, "https://panel.ornek.test/sifre-yenile#type=recovery&token="},
      {"http://127.0.0.1:8080/sifre-yenile", 200, "http://127.0.0.1:8080/sifre-yenile#type=recovery&token="},
      {"https://kotu.example/sifre-yenile", 400, nullptr},
      {"http://127.0.0.1:8080.kotu.example/sifre-yenile", 400, nullptr},
  };
  for (const auto& d : durumlar) {
    // Emptying the mail folder on each round makes the count below apply to this row alone;
    // otherwise the second row would already find two mails.
    std::filesystem::remove_all(t_.ayarlar().postaKlasoru);
    auto y = iste(t_.dogrulamaAl(), d.hedef);
    EXPECT_EQ(y.durum, d.durum) << d.hedef << " " << y.govde;
    const auto p = postalar();
    // A row without an expected link must send nothing. Stopping here on a wrong count also keeps
    // p[0] from being read when the list is empty.
    ASSERT_EQ(p.size(), d.baglanti ? 1u : 0u) << d.hedef;
    if (d.baglanti) EXPECT_NE(p[0].find(d.baglanti), std::string::npos) << p[0];
  }
}

}  // namespace
}  // namespace tabvela::sunucu::functions
