/*
 * Builds one good token and checks that altered copies, another key and a late clock are refused,
 * then tests the codec, the random tokens and the digest. Times are plain numbers, so expiry needs
 * no waiting.
 */
#include "server/src/auth/jeton.h"

#include <gtest/gtest.h>

namespace tabvela::sunucu::auth {
namespace {

const std::string ANAHTAR = "birinci-anahtar-otuz-iki-karakterden-uzun";

TEST(ErisimJetonu, OnlyAnUnalteredUnexpiredTokenOfTheSameKeyPasses) {
  const JetonIcerigi i{"u-1", "a@b.co", "s-1", 2000};
  const std::string j = erisimJetonuYap(ANAHTAR, i);
  auto c = erisimJetonuCoz(ANAHTAR, j, 1000);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kullanici, "u-1");
  EXPECT_EQ(c->oturum, "s-1");

  const auto n1 = j.find('.'), n2 = j.rfind('.');
  std::string baskaGovde = j;
  // The old signature stays and the new claims are complete and unexpired, so only the signature
  // check can refuse them.
  baskaGovde.replace(n1 + 1, n2 - n1 - 1,
                     base64url(R"({"sub":"u-2","session_id":"s-1","exp":2000})"));
  std::string bozukImza = j;
  bozukImza.back() = bozukImza.back() == 'A' ? 'B' : 'A';
  // This one also fails on its signature, before the algorithm is read.
  const std::string yokAlg = base64url(R"({"alg":"none"})") + j.substr(n1);
  struct Durum { std::string jeton; std::string anahtar; int64_t simdi; };
  const Durum reddedilen[] = {
      {j, ANAHTAR, 2000},           // expired
      {j, ANAHTAR + "x", 1000},     // another key
      {baskaGovde, ANAHTAR, 1000},  // claims changed
      {bozukImza, ANAHTAR, 1000},
      {yokAlg, ANAHTAR, 1000},
      {"", ANAHTAR, 1000},
      {"a.b", ANAHTAR, 1000},
      {j + ".x", ANAHTAR, 1000},
  };
  for (const auto& d : reddedilen) EXPECT_FALSE(erisimJetonuCoz(d.anahtar, d.jeton, d.simdi)) << d.jeton;
}

TEST(ErisimJetonu, Base64urlRoundTripsEveryLength) {
  std::string v;
  // Lengths 0 to 9 cover each remainder of three, and bytes from 0xF0 up would expose a sign
  // extension.
  for (int n = 0; n < 10; ++n, v += static_cast<char>(0xF0 + n)) EXPECT_EQ(base64urlCoz(base64url(v)), v);
  EXPECT_FALSE(base64urlCoz("a+b="));
}

TEST(ErisimJetonu, RandomTokensDifferAndAreStoredAsDigests) {
  const auto a = rastgeleJeton(), b = rastgeleJeton();
  EXPECT_NE(a, b);
  EXPECT_EQ(ozet(a).size(), 64u);
  // The well-known SHA-256 test value for "abc".
  EXPECT_EQ(ozet("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tabvela::sunucu::auth
