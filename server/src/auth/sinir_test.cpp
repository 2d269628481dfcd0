// Sign-up and recovery requests are limited per e-mail and per client address.
#include "server/src/auth/sinir.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::auth {
namespace {
using json = nlohmann::json;

// Runs four cases through the same steps: fill the limit, go one over it, try from another
// address, then let the window pass. Sign-ups of an existing e-mail and recoveries of an unknown
// one also answer 200, so repeated or made-up addresses can fill a limit.
TEST(Sinir, SignUpAndRecoveryStopAtTheirLimitWithTheAuthErrorAndReopenAfterTheWindow) {
  http::TestIstemci t;
  if (!t.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto kayit = [&](const std::string& eposta) {
    return t.istek("POST", "/auth/v1/signup", json{{"email", eposta}, {"password", "parola-123"}}.dump());
  };
  const auto kurtarma = [&](const std::string& eposta) {
    return t.istek("POST", "/functions/v1/sifre-sifirla",
                   json{{"email", eposta}, {"token", t.dogrulamaAl()}, {"redirectTo", "tabvela://sifre-yenile"}}.dump());
  };
  struct D {
    const char* ne;
    // A reference and not a copy, because the loop compares its address with KURTARMA to pick out
    // the recovery cases.
    const Sinir& sinir;
    int adet;
    // The argument numbers the request: the per-address cases build a new e-mail from it so that
    // only the address count grows.
    std::function<http::Yanit(int)> istek;
    const char* sonraAdres;   // the next request comes from here
    int sonraDurum;           // and gets this
  };
  const D durumlar[] = {
      {"sign-ups of one e-mail", KAYIT, KAYIT.epostaBasina, [&](int) { return kayit("tek@ornek.co"); }, "10.0.0.9", 429},
      {"sign-ups from one address", KAYIT, KAYIT.adresBasina,
       [&](int i) { return kayit("k" + std::to_string(i) + "@ornek.co"); }, "10.0.0.9", 200},
      {"recoveries of one e-mail", KURTARMA, KURTARMA.epostaBasina, [&](int) { return kurtarma("tek@ornek.co"); },
       "10.0.0.9", 429},
      {"recoveries from one address", KURTARMA, KURTARMA.adresBasina,
       [&](int i) { return kurtarma("r" + std::to_string(i) + "@ornek.co"); }, "10.0.0.9", 200},
  };
  for (const auto& d : durumlar) {
    // Clears what the previous case logged, since two cases share each kind and address.
    t.yonetici().calistir("DELETE FROM auth_sinir_olaylari");
    t.adresAyarla("10.0.0.1");
    for (int i = 0; i < d.adet; ++i) ASSERT_EQ(d.istek(i).durum, 200) << d.ne << " #" << i;
    auto y = d.istek(d.adet);
    EXPECT_EQ(y.durum, 429) << d.ne;
    const auto j = json::parse(y.govde);
    EXPECT_EQ(j["code"], "over_request_rate_limit") << d.ne;
    EXPECT_NE(j["message"].get<std::string>().find("rate limit"), std::string::npos) << d.ne;
    if (&d.sinir == &KURTARMA) EXPECT_EQ(j["error"], j["message"]) << "the server function's error text";
    t.adresAyarla(d.sonraAdres);
    // The same request as the refused one. A per-e-mail limit follows the e-mail to the new
    // address and still gives 429, while a per-address limit does not.
    EXPECT_EQ(d.istek(d.adet).durum, d.sonraDurum) << d.ne << " from another address";
    t.adresAyarla("10.0.0.1");
    // Both kinds have a 60 minute window, so 61 puts every entry outside it.
    t.yonetici().calistir("UPDATE auth_sinir_olaylari SET at = at - interval '61 minutes'");
    EXPECT_EQ(d.istek(d.adet).durum, 200) << d.ne << " after the window";
  }
  t.adresAyarla("127.0.0.1");
  // A refused request was not an attempt: nothing of it was written.
  EXPECT_EQ(t.yonetici().calistir("SELECT count(*) FROM auth_users WHERE email LIKE 'k%@ornek.co'").metin(0, 0),
            std::to_string(KAYIT.adresBasina + 1));
}

}  // namespace
}  // namespace tabvela::sunucu::auth
