// What a hostile client can try from outside against a running server: each
// case must get a clear answer and leave the server serving.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <thread>
#include <vector>

#include "server/src/db/pg.h"
#include "server/src/http/gercek_sunucu.h"
#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::http {
namespace {

std::string icIce(size_t derinlik) { return std::string(derinlik, '[') + std::string(derinlik, ']'); }

TEST(Saldiri, DeeplyNestedOrOverlongJsonIsRefusedAndTheServerKeepsServing) {
  GercekSunucu s;
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("uye@ornek.test");
  ASSERT_FALSE(erisim.empty());
  const std::string derin = icIce(200000);
  const std::string uzun = "\"" + std::string(5u << 20, 'a') + "\"";
  struct Durum {
    const char* ad;
    const char* yontem;
    std::string hedef, govde;
    bool oturumlu;
  };
  const Durum durumlar[] = {
      {"sign-up metadata", "POST", "/auth/v1/signup",
       R"({"email":"derin@ornek.test","password":"parola-123","data":{"x":)" + derin + "}}", false},
      {"procedure argument", "POST", "/rest/v1/rpc/pasif_uyelik_var", R"({"p_x":)" + derin + "}", true},
      {"table row", "POST", "/rest/v1/tabs", R"({"id":"a","x":)" + derin + "}", true},
      {"JSON column sent as text", "POST", "/rest/v1/kullanici_gruplari",
       R"({"id":"g","business_id":"b","yetkiler":")" + derin + "\"}", true},
      {"server function body", "POST", "/functions/v1/sifre-sifirla", R"({"email":)" + derin + "}", false},
      {"over-long string", "POST", "/auth/v1/signup", R"({"email":)" + uzun + "}", false},
  };
  for (const auto& d : durumlar) {
    const auto y = s.istek(d.yontem, d.hedef, d.govde, d.oturumlu ? erisim : "");
    EXPECT_EQ(y.durum, 400) << d.ad << ": " << y.govde.substr(0, 200);
    ASSERT_TRUE(s.saglikli()) << d.ad << " took the server down";
  }
}

// A request that needs several connections at once deadlocks a small pool:
// with one connection, a password reset must still go through.
TEST(Saldiri, APasswordResetRunsOnTheRequestsOneConnection) {
  GercekSunucu s([](Ayarlar& a) { a.havuzBoyu = 1; });
  TABVELA_PG_GEREKIR(s);
  ASSERT_FALSE(s.kaydol("sifre@ornek.test").empty());
  for (int i = 0; i < 3; ++i) {
    const auto d = s.istek("GET", "/functions/v1/dogrulama");
    ASSERT_EQ(d.durum, 200) << d.govde;
    const std::string token = http::dogrulamaCoz(d.govde);
    const auto y = s.istek("POST", "/functions/v1/sifre-sifirla",
                           nlohmann::json{{"email", "sifre@ornek.test"}, {"token", token}}.dump());
    EXPECT_EQ(y.durum, 200) << y.govde;
  }
  EXPECT_TRUE(s.saglikli());
}

// When every connection is busy, a request is told so instead of waiting for ever.
TEST(Saldiri, AFullPoolAnswers503AndAMemberStatementHasATimeOut) {
  GercekSunucu s([](Ayarlar& a) {
    a.havuzBoyu = 1;
    a.havuzBeklemeMs = 200;
    a.sorguSuresiMs = 300;
  });
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("havuz@ornek.test");
  ASSERT_FALSE(erisim.empty());
  db::Baglanti kilit(s.conninfo()), gozcu(s.conninfo());
  kilit.betikCalistir("BEGIN; LOCK TABLE auth_users IN ACCESS EXCLUSIVE MODE");
  // A sign-in now waits inside the database, holding the only connection.
  HamYanit giris;
  std::thread t([&] {
    giris = s.istek("POST", "/auth/v1/token?grant_type=password",
                    nlohmann::json{{"email", "havuz@ornek.test"}, {"password", "parola-123"}}.dump());
  });
  while (gozcu.calistir("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE '%auth_users%'")
             .satirSayisi() == 0) {
  }
  const auto saglik = s.istek("GET", "/health");
  const auto rest = s.istek("GET", "/rest/v1/tabs", "", erisim);
  kilit.betikCalistir("COMMIT");
  t.join();
  EXPECT_EQ(saglik.durum, 503) << saglik.govde;
  EXPECT_EQ(rest.durum, 503) << rest.govde;
  EXPECT_EQ(giris.durum, 200) << giris.govde;
  EXPECT_TRUE(s.saglikli());

  // A member's statement that runs too long is cut off and its connection comes back.
  gozcu.betikCalistir("CREATE FUNCTION rpc.uzun_surer() RETURNS void LANGUAGE sql AS 'SELECT pg_sleep(60)';"
                      "GRANT EXECUTE ON FUNCTION rpc.uzun_surer() TO tabvela_uye");
  const auto uzun = s.istek("POST", "/rest/v1/rpc/uzun_surer", "{}", erisim);
  EXPECT_EQ(uzun.durum, 504) << uzun.govde;
  EXPECT_EQ(nlohmann::json::parse(uzun.govde)["code"], "57014");
  EXPECT_TRUE(s.saglikli());
}

// One account cannot hold an unbounded number of open sync streams.
TEST(Saldiri, OpenSyncStreamsPerAccountAreCapped) {
  GercekSunucu s([](Ayarlar& a) { a.akisSiniri = 2; });
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("akis@ornek.test"), baska = s.kaydol("baska@ornek.test");
  {
    AkisOkuyucu bir(s.port(), erisim), iki(s.port(), erisim);
    bir.sonrakiSatir();
    iki.sonrakiSatir();
    const auto ucuncu = s.istek("GET", "/sync/v1/stream", "", erisim);
    EXPECT_EQ(ucuncu.durum, 429) << ucuncu.govde;
    AkisOkuyucu digerHesap(s.port(), baska);
    EXPECT_NE(digerHesap.sonrakiSatir().find("\"tur\":\"parti\""), std::string::npos);
  }
  // Closed streams give their places back.
  // The server frees a place once it sees the close, so a stream opened just
  // before that is still refused (its answer ends the connection).
  for (int i = 0; i < 200; ++i) {
    try {
      AkisOkuyucu yeni(s.port(), erisim);
      if (yeni.sonrakiSatir().find("\"tur\":\"parti\"") != std::string::npos) return;
    } catch (const std::exception&) {
    }
  }
  ADD_FAILURE() << "a closed stream kept its place";
}

// A page that reloads leaves its old stream open (half open: the server
// never hears of the close): each new stream of the same device takes the
// older one's place and ends it, so the device never meets the cap, and
// another account naming the same device ends nothing of it.
TEST(Saldiri, ADevicesNewestStreamTakesThePlaceOfItsOlderOne) {
  GercekSunucu s;  // ten streams per account
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("yenile@ornek.test"), baska = s.kaydol("yabanci@ornek.test");
  std::vector<std::unique_ptr<AkisOkuyucu>> acilan;
  for (int i = 0; i < 11; ++i) {
    acilan.push_back(std::make_unique<AkisOkuyucu>(s.port(), erisim, "/sync/v1/stream?cihaz=kasa-1"));
    EXPECT_NE(acilan.back()->sonrakiSatir().find("\"tur\":\"parti\""), std::string::npos) << i << ": " << acilan.back()->ham();
  }
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(acilan[i]->kapandi(5000)) << i << ": the older stream was left open";
  EXPECT_FALSE(acilan[10]->kapandi(200));
  AkisOkuyucu yabanci(s.port(), baska, "/sync/v1/stream?cihaz=kasa-1");
  EXPECT_NE(yabanci.sonrakiSatir().find("\"tur\":\"parti\""), std::string::npos);
  EXPECT_FALSE(acilan[10]->kapandi(200)) << "another account ended this device's stream";
  // The device holds one place: nine more devices fit, a tenth does not.
  std::vector<std::unique_ptr<AkisOkuyucu>> digerleri;
  for (int i = 0; i < 9; ++i) {
    digerleri.push_back(std::make_unique<AkisOkuyucu>(s.port(), erisim, "/sync/v1/stream?cihaz=d" + std::to_string(i)));
    EXPECT_NE(digerleri.back()->sonrakiSatir().find("\"tur\":\"parti\""), std::string::npos) << i;
  }
  EXPECT_EQ(s.istek("GET", "/sync/v1/stream?cihaz=d9", "", erisim).durum, 429);
}

// Wrong passwords slow down the client that sends them, not the account:
// behind a trusted proxy each client is told apart by X-Forwarded-For.
TEST(Saldiri, AGuesserElsewhereDoesNotLockTheOwnerOut) {
  GercekSunucu s([](Ayarlar& a) { a.guvenilenVekiller = {"127.0.0.1"}; });
  TABVELA_PG_GEREKIR(s);
  ASSERT_FALSE(s.kaydol("patron@ornek.test").empty());
  auto giris = [&](const std::string& adres, const std::string& parola) {
    return s.istek("POST", "/auth/v1/token?grant_type=password",
                   nlohmann::json{{"email", "patron@ornek.test"}, {"password", parola}}.dump(), "",
                   {{"x-forwarded-for", "10.9.9.9, " + adres}})
        .durum;
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(giris("203.0.113.9", "yanlis-parola"), 400);
  EXPECT_EQ(giris("203.0.113.9", "parola-123"), 429) << "the guesser is slowed down";
  EXPECT_EQ(giris("198.51.100.7", "parola-123"), 200) << "the owner, elsewhere, signs in";
}

// The wire's limits and what an error may tell.
TEST(Saldiri, OversizedHeadersAndBodiesBadNamesAndDatabaseErrorsGetPlainAnswers) {
  GercekSunucu s;
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("tel@ornek.test");
  EXPECT_EQ(s.istek("GET", "/health", "", "", {{"x-dolgu", std::string(20000, 'a')}}).durum, 431);
  EXPECT_EQ(s.istek("POST", "/rest/v1/tabs", std::string(17u << 20, ' '), erisim).durum, 413)
      << "the whole refusal reaches a client that is still sending";
  struct Durum {
    const char* ad;
    const char* yontem;
    std::string hedef, govde;
    int durum;
    const char* gorulmemeli;  // text the answer must not echo
  };
  const std::string uzunSorgu = "select=id&x=" + std::string(12u << 10, 'a');
  const Durum durumlar[] = {
      {"function name with odd characters", "POST", "/functions/v1/%3Cscript%3E", "{}", 400, "<script>"},
      {"procedure name with a quote", "POST", "/rest/v1/rpc/x%22%3Bselect", "{}", 400, "select"},
      {"a value PostgreSQL cannot read", "POST", "/rest/v1/tabs",
       R"({"id":"t1","business_id":"b","kisi_sayisi":"gizli-deger"})", 400, "gizli-deger"},
      {"a row outside the caller's businesses", "POST", "/rest/v1/tabs", R"({"id":"t-ayni","business_id":"x"})", 403, "tabs"},
      {"a procedure's no such row", "POST", "/rest/v1/rpc/satis_donemi_kapat", R"({"p_donem_id":"yok"})", 404, "P0001"},
      {"a 12 KB query string on a table", "GET", "/rest/v1/tabs?" + uzunSorgu, "", 414, "aaaa"},
      {"a 12 KB query string on a procedure", "POST", "/rest/v1/rpc/satis_donemi_kapat?" + uzunSorgu, "{}", 414, "aaaa"},
      {"a 12 KB query string on a function", "POST", "/functions/v1/okc/esitle?" + uzunSorgu, "{}", 414, "aaaa"},
      {"a query string that is no query", "GET", "/rest/v1/tabs?id=eq.%zz", "", 400, "%zz"},
      {"a limit no integer holds", "GET", "/rest/v1/tabs?limit=99999999999999999999999", "", 400, "9999"},
      {"a number no double holds", "PATCH", "/rest/v1/tabs?id=eq.x", R"({"kisi_sayisi":1e400})", 400, "1e400"},
  };
  for (const auto& d : durumlar) {
    const auto y = s.istek(d.yontem, d.hedef, d.govde, erisim);
    EXPECT_EQ(y.durum, d.durum) << d.ad << ": " << y.govde.substr(0, 300);
    // A refusal of the wire or of REST has the REST error body.
    if (d.hedef.rfind("/functions/", 0) != 0 || d.durum == 414) {
      const auto j = nlohmann::json::parse(y.govde, nullptr, false);
      EXPECT_TRUE(j.is_object() && j.contains("code") && j.contains("message")) << d.ad << ": " << y.govde.substr(0, 300);
    }
    EXPECT_EQ(y.govde.find(d.gorulmemeli), std::string::npos) << d.ad << ": " << y.govde;
    EXPECT_EQ(y.govde.find("violates"), std::string::npos) << d.ad << ": " << y.govde;
  }
  EXPECT_TRUE(s.saglikli());
}

// An audit row names who wrote it, and functions with their owner's rights
// look names up only where the backend put them.
TEST(Saldiri, AuditRowsNameTheirWriterAndOwnerRightsFunctionsFixTheirSearchPath) {
  GercekSunucu s;
  TABVELA_PG_GEREKIR(s);
  const std::string erisim = s.kaydol("denetim@ornek.test");
  db::Baglanti v(s.conninfo());
  const std::string ben = v.calistir("SELECT id::text FROM auth_users WHERE email = 'denetim@ornek.test'").metin(0, 0);
  const std::string isletme =
      v.calistir("INSERT INTO businesses (ad, owner_id) VALUES ('D', $1::uuid) RETURNING id", {ben}).metin(0, 0);
  v.calistir("INSERT INTO business_members (business_id, user_id, rol, aktif) VALUES ($1, $2, 'sahip', 1)", {isletme, ben});
  const auto y = s.istek("POST", "/rest/v1/islem_log",
                         nlohmann::json{{"id", "l1"}, {"business_id", isletme}, {"actor_user", "baskasi"},
                                        {"islem_tipi", "kalem_iptal"}}.dump(),
                         erisim);
  ASSERT_LT(y.durum, 300) << y.govde;
  EXPECT_EQ(v.calistir("SELECT actor_user FROM islem_log WHERE id = 'l1'").metin(0, 0), ben);
  const auto r = v.calistir(
      "SELECT p.oid::regprocedure::text FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
      " WHERE p.prosecdef AND n.nspname IN ('public', 'rpc')"
      "   AND NOT coalesce('search_path=pg_catalog, public, pg_temp' = ANY (p.proconfig), false)");
  for (int i = 0; i < r.satirSayisi(); ++i) ADD_FAILURE() << r.metin(i, 0) << " has no fixed search_path";
}

}  // namespace
}  // namespace tabvela::sunucu::http
