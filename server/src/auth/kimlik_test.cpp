/*
 * Exercises sign-up, sign-in, token refresh, sign-out, password change and recovery through HTTP
 * requests, then checks the answers and, over the yonetici() connection, the rows behind them. The
 * fixture's helpers build the common auth requests, and benKimim probes whether an access token
 * still counts. Expiry is tested without waiting: SQL updates move stored times into the past.
 * Order matters inside a test, since later checks rest on sessions, tokens or mails that earlier
 * requests created or ended.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/src/demo/demo.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::auth {
namespace {
using json = nlohmann::json;

// gtest builds a new fixture object for each TEST_F, so no test shares its TestIstemci with
// another. Some checks count a whole table or read its first row without a filter, so they need a
// database that starts without other users or businesses.
class KimlikTest : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so without a database the tests show as
  // skipped and not as failed.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  }
  http::Yanit giris(const std::string& eposta, const std::string& parola) {
    return t_.istek("POST", "/auth/v1/token?grant_type=password",
                    json{{"email", eposta}, {"password", parola}}.dump());
  }
  // A successful call rotates the token it is given, so calling this twice with one token is
  // itself a reuse.
  http::Yanit yenile(const std::string& jeton) {
    return t_.istek("POST", "/auth/v1/token?grant_type=refresh_token", json{{"refresh_token", jeton}}.dump());
  }
  // Gives only the status: 200 while the token's session lives, 401 once it has ended.
  int benKimim(const std::string& erisim) { return t_.istek("GET", "/auth/v1/user", "", erisim).durum; }
  // Throws when the body is not JSON or has no text under message, which fails the calling test.
  std::string mesaj(const http::Yanit& y) { return json::parse(y.govde)["message"]; }
  http::TestIstemci t_;
};

TEST_F(KimlikTest, SignUpSetsUpTheBusinessAndAnExistingEmailGetsNoIdentities) {
  auto y = t_.istek("POST", "/auth/v1/signup",
                    json{{"email", " Sahip@Ornek.co "},
                         {"password", "gizli-parola"},
                         {"data", {{"isletme_adi", "Köşe Kafe"}, {"isim", "Ayşe Yılmaz"}, {"telefon", "+905321112233"}}}}
                        .dump());
  ASSERT_EQ(y.durum, 200) << y.govde;
  auto j = json::parse(y.govde);
  // The blanks around the address are gone but its capitals stay. The second sign-up below writes
  // it in lower case and still meets the same account, so the match ignores case.
  EXPECT_EQ(j["user"]["email"], "Sahip@Ornek.co");
  EXPECT_EQ(j["user"]["identities"].size(), 1u);
  EXPECT_EQ(j["user"]["user_metadata"]["isim"], "Ayşe Yılmaz");
  EXPECT_FALSE(j["session"]["access_token"].get<std::string>().empty());
  // The join ties the new user to a membership and its business in one row. The last column is a
  // comparison made in SQL, which arrives as the text "t" when the owner and the member are the
  // same user.
  auto r = t_.yonetici().calistir(
      "SELECT b.ad, b.telefon, m.rol, m.ad, m.aktif, b.owner_id::text = m.user_id FROM businesses b"
      " JOIN business_members m ON m.business_id = b.id WHERE m.user_id = $1",
      {j["user"]["id"].get<std::string>()});
  ASSERT_EQ(r.satirSayisi(), 1);
  EXPECT_EQ(r.metin(0, 0), "Köşe Kafe");
  EXPECT_EQ(r.metin(0, 1), "+905321112233");
  EXPECT_EQ(r.metin(0, 2), "sahip");
  EXPECT_EQ(r.metin(0, 3), "Ayşe Yılmaz");
  EXPECT_EQ(r.metin(0, 4), "1");
  EXPECT_EQ(r.metin(0, 5), "t");
  // No WHERE is needed because this is the only user so far. The marker is how libsodium's
  // argon2id strings begin, so a password stored as plain text would fail here.
  EXPECT_NE(t_.yonetici().calistir("SELECT parola_ozeti FROM auth_users").metin(0, 0).find("$argon2id$"),
            std::string::npos);

  auto ikinci = t_.istek("POST", "/auth/v1/signup",
                         json{{"email", "sahip@ornek.co"}, {"password", "baska-parola"}, {"data", {{"isletme_adi", "X"}}}}
                             .dump());
  ASSERT_EQ(ikinci.durum, 200);
  auto k = json::parse(ikinci.govde);
  EXPECT_TRUE(k["user"]["identities"].empty());
  EXPECT_TRUE(k["session"].is_null());
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM businesses").metin(0, 0), "1");
  EXPECT_EQ(giris("sahip@ornek.co", "baska-parola").durum, 400) << "the second sign-up changed nothing";
}

TEST_F(KimlikTest, SignUpAndSignInRefuseBadInputWithTheMessagesTheScreenTranslates) {
  struct Durum { const char* yol; json govde; int durum; const char* ileti; };
  // ileti is searched for as a part of the body, not compared whole. The password "12345" has five
  // characters, one below EN_KISA_PAROLA, and gets 422, while a malformed address gets 400.
  const Durum durumlar[] = {
      {"/auth/v1/signup", {{"email", "adres-degil"}, {"password", "uzun-parola"}}, 400, "email address: invalid"},
      {"/auth/v1/signup", {{"email", "a@b.co"}, {"password", "12345"}}, 422, "at least 6"},
      {"/auth/v1/token?grant_type=password", {{"email", ""}, {"password", ""}}, 400, "Anonymous sign-ins are disabled"},
      {"/auth/v1/token?grant_type=password", {{"email", "yok@b.co"}, {"password", "x"}}, 400, "Invalid login credentials"},
      {"/auth/v1/token?grant_type=sihir", json::object(), 400, "grant_type"},
  };
  for (const auto& d : durumlar) {
    auto y = t_.istek("POST", d.yol, d.govde.dump());
    EXPECT_EQ(y.durum, d.durum) << d.govde;
    EXPECT_NE(y.govde.find(d.ileti), std::string::npos) << y.govde;
  }
  // Sent as raw text because dump() can only produce well-formed JSON; a body that does not parse
  // must give 400 too.
  EXPECT_EQ(t_.istek("POST", "/auth/v1/signup", "{bozuk").durum, 400);
}

TEST_F(KimlikTest, TheDemoOwnerSignsInAndSeesTheDemoBusiness) {
  const auto g = demo::demoKur(t_.yonetici());
  ASSERT_TRUE(g);
  auto y = giris(g->eposta, g->parola);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string erisim = json::parse(y.govde)["access_token"];
  auto r = t_.istek("GET", "/rest/v1/businesses?select=ad,kds_kullan", "", erisim);
  // Both sides are parsed before comparing, so spacing and key order in the answer do not matter.
  EXPECT_EQ(json::parse(r.govde), json::parse(R"([{"ad":"Demo Restoran","kds_kullan":1}])"));
  EXPECT_EQ(json::parse(t_.istek("GET", "/rest/v1/tables_?select=id", "", erisim).govde).size(), 12u)
      << "the demo is set up as a new owner's business is";
}

TEST_F(KimlikTest, FailedSignInsAreRateLimitedPerEmail) {
  t_.kaydol("kasa@ornek.co");
  // Five failures reach HATALI_GIRIS.epostaBasina. The sixth request below has the right password
  // and still gets 429, so the limit has to be checked before the password.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(giris("kasa@ornek.co", "yanlis").durum, 400);
  auto y = giris("kasa@ornek.co", "parola-123");
  EXPECT_EQ(y.durum, 429);
  EXPECT_NE(mesaj(y).find("rate limit"), std::string::npos);
  // The window is 15 minutes, so entries moved back by 16 no longer count and the same password
  // works again.
  t_.yonetici().calistir("UPDATE auth_sinir_olaylari SET at = at - interval '16 minutes'");
  EXPECT_EQ(giris("kasa@ornek.co", "parola-123").durum, 200) << "the limit ends with its window";
}

TEST_F(KimlikTest, RefreshRotatesAndAReusedTokenEndsTheSession) {
  const auto k = t_.kaydol("garson@ornek.co");
  auto y1 = yenile(k.yenileme);
  ASSERT_EQ(y1.durum, 200) << y1.govde;
  const auto s1 = json::parse(y1.govde);
  const std::string r1 = s1["refresh_token"], a1 = s1["access_token"];
  EXPECT_NE(r1, k.yenileme);
  EXPECT_EQ(benKimim(a1), 200);
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM auth_yenileme_jetonlari WHERE ozet = $1", {r1}).metin(0, 0), "0")
      << "refresh tokens are stored only as digests";

  // The rotated token comes back at once (the answer was lost): accepted
  // within the grace, beside the token the lost answer carried.
  auto kayip = yenile(k.yenileme);
  ASSERT_EQ(kayip.durum, 200) << kayip.govde;
  const std::string r1b = json::parse(kayip.govde)["refresh_token"];
  EXPECT_NE(r1b, r1);
  EXPECT_EQ(yenile(r1b).durum, 200) << "the grace token is a real one";
  // This refusal is also a reuse: it ends the first session, which the check of a1 further down
  // depends on.
  EXPECT_EQ(yenile(k.yenileme).durum, 400) << "once a later token was used, the grace is over";
  const auto k2 = t_.kaydol("mutfak@ornek.co");
  auto y2 = yenile(k2.yenileme);
  ASSERT_EQ(y2.durum, 200);
  const std::string r2 = json::parse(y2.govde)["refresh_token"], a2 = json::parse(y2.govde)["access_token"];
  // Past the grace, the rotated token coming back is a stolen copy.
  t_.yonetici().calistir("UPDATE auth_yenileme_jetonlari SET kullanildi_at = now() - interval '61 seconds'"
                         " WHERE kullanildi_at IS NOT NULL");
  // The update aged only tokens already used. r2 has not been used, so its refusal below comes
  // from the revoked session and not from its age.
  auto tekrar = yenile(k2.yenileme);
  EXPECT_EQ(tekrar.durum, 400);
  EXPECT_NE(mesaj(tekrar).find("Already Used"), std::string::npos);
  EXPECT_EQ(yenile(r2).durum, 400) << "the whole family is revoked";
  EXPECT_EQ(benKimim(a2), 401);
  // This access token dates from the sign-up, before the rotation; it belongs to the same session
  // as a2 and ends with it.
  EXPECT_EQ(benKimim(k2.erisim), 401);
  EXPECT_EQ(benKimim(a1), 401) << "the first session ended on its own reuse";
  EXPECT_EQ(yenile("uydurma").durum, 400);
  // Another sign-in is a new session, untouched by the revoked one.
  EXPECT_EQ(giris("garson@ornek.co", "parola-123").durum, 200);
}

TEST_F(KimlikTest, SignOutAndPasswordChangeEndSessions) {
  const auto k = t_.kaydol("mutfak@ornek.co");
  // A second session of the same user, needed to show that a password change keeps the session
  // that made it and ends the other one.
  const auto ikinci = json::parse(giris("mutfak@ornek.co", "parola-123").govde);
  // A session alone (a stolen token) does not set a new password.
  for (const char* govde : {R"({"password":"yeni-parola"})", R"({"password":"yeni-parola","current_password":"yanlis"})"}) {
    const auto r = t_.istek("PUT", "/auth/v1/user", govde, k.erisim);
    EXPECT_EQ(r.durum, 400) << govde;
    EXPECT_EQ(json::parse(r.govde)["code"], "reauthentication_needed") << govde;
  }
  auto y = t_.istek("PUT", "/auth/v1/user", R"({"password":"yeni-parola","current_password":"parola-123"})", k.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_EQ(benKimim(k.erisim), 200);
  EXPECT_EQ(benKimim(ikinci["access_token"]), 401) << "a new password ends the other sessions";
  EXPECT_EQ(giris("mutfak@ornek.co", "parola-123").durum, 400);
  EXPECT_EQ(giris("mutfak@ornek.co", "yeni-parola").durum, 200);
  // The current password is right here, so the 422 is for the new one, which has four characters.
  EXPECT_EQ(t_.istek("PUT", "/auth/v1/user", R"({"password":"kisa","current_password":"yeni-parola"})", k.erisim).durum, 422);

  EXPECT_EQ(t_.istek("POST", "/auth/v1/logout", "", k.erisim).durum, 204);
  // The token has not expired; it is refused because its session is checked on each request, and
  // the REST path below behaves the same.
  EXPECT_EQ(benKimim(k.erisim), 401);
  EXPECT_EQ(yenile(k.yenileme).durum, 400);
  EXPECT_EQ(t_.istek("GET", "/rest/v1/tabs", "", k.erisim).durum, 401);
}

TEST_F(KimlikTest, RecoveryMailsASingleUseLinkToAnAllowedTarget) {
  t_.kaydol("patron@ornek.co");
  auto postalar = [&] { return t_.postalar(); };
  // Fetches a bot-check token for each request, so a 400 from this helper is due to the target and
  // not to a missing token.
  const auto iste = [&](const std::string& eposta, const std::string& hedef) {
    return t_.istek("POST", "/functions/v1/sifre-sifirla",
                    json{{"email", eposta}, {"token", t_.dogrulamaAl()}, {"redirectTo", hedef}}.dump());
  };
  EXPECT_EQ(iste("patron@ornek.co", "https://kotu.example/sifre-yenile").durum, 400);
  // The prefix is allowed, but the target brings its own fragment. The mailed link puts type and
  // token behind a "#", as onek below shows, so such a target is refused.
  EXPECT_EQ(iste("patron@ornek.co", "http://127.0.0.1:8080/sifre-yenile#x").durum, 400);
  EXPECT_EQ(t_.istek("POST", "/functions/v1/sifre-sifirla", R"({"email":"patron@ornek.co"})").durum, 400)
      << "no bot-check token";
  EXPECT_TRUE(postalar().empty());
  EXPECT_EQ(iste("yok@ornek.co", "tabvela://sifre-yenile").durum, 200) << "no hint whether the account exists";
  EXPECT_TRUE(postalar().empty());

  // Someone else signed in meanwhile (a stolen password), and an older link lies in the mailbox.
  const auto baska = json::parse(giris("patron@ornek.co", "parola-123").govde);
  ASSERT_EQ(iste("patron@ornek.co", "http://127.0.0.1:8080/sifre-yenile").durum, 200);
  ASSERT_EQ(iste("patron@ornek.co", "http://127.0.0.1:8080/sifre-yenile").durum, 200);
  auto p = postalar();
  ASSERT_EQ(p.size(), 2u);
  // The mails differ only in their token, so sorting does not tell which was sent first. The
  // checks hold for either order: one link is used and the other must then fail.
  std::sort(p.begin(), p.end());
  const std::string onek = "http://127.0.0.1:8080/sifre-yenile#type=recovery&token=";
  const auto i = p[0].find(onek);
  ASSERT_NE(i, std::string::npos) << p[0];
  // Takes the text between the prefix and the carriage return that ends the link's line. The
  // prefix has 55 characters, so with the link at 100 and the line end at 198 the token is the 43
  // characters from 155.
  const std::string jeton = p[0].substr(i + onek.size(), p[0].find('\r', i) - i - onek.size());
  const auto dogrula = [&] {
    return t_.istek("POST", "/auth/v1/verify", json{{"type", "recovery"}, {"token", jeton}}.dump());
  };
  auto y = dogrula();
  ASSERT_EQ(y.durum, 200) << y.govde;
  const std::string erisim = json::parse(y.govde)["access_token"];
  EXPECT_EQ(benKimim(baska["access_token"]), 401) << "a recovery ends the other sessions";
  const auto diger = p[1].find(onek);
  const std::string digerJeton = p[1].substr(diger + onek.size(), p[1].find('\r', diger) - diger - onek.size());
  EXPECT_EQ(t_.istek("POST", "/auth/v1/verify", json{{"type", "recovery"}, {"token", digerJeton}}.dump()).durum, 403)
      << "and the other recovery links";
  // The same request without current_password was refused for an ordinary session in the test
  // above; only the recovery session makes it pass.
  EXPECT_EQ(t_.istek("PUT", "/auth/v1/user", R"({"password":"yepyeni-parola"})", erisim).durum, 200)
      << "a fresh recovery session needs no old password";
  EXPECT_EQ(giris("patron@ornek.co", "yepyeni-parola").durum, 200);
  EXPECT_EQ(dogrula().durum, 403) << "the link works once";
}

}  // namespace
}  // namespace tabvela::sunucu::auth
