#include "server/src/functions/dogrulama.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::functions {
namespace {

constexpr const char* ANAHTAR = "dogrulama-anahtari-en-az-otuz-iki-karakter";

std::string coz(const std::string& soru, int zorluk) {
  return http::dogrulamaCoz(nlohmann::json{{"challenge", soru}, {"zorluk", zorluk}}.dump());
}

TEST(Dogrulama, OnlyTheSolvedUntouchedUnexpiredChallengeOfOurKeyPasses) {
  const int64_t simdi = 1'800'000'000, bitis = simdi + DOGRULAMA_SURESI_SN;
  const std::string soru = dogrulamaSorusu(ANAHTAR, "abc123", bitis, 10);
  const std::string iyi = coz(soru, 10);
  const std::string nonce = iyi.substr(iyi.rfind('.') + 1), imza = soru.substr(soru.rfind('.'));
  std::string harfi = soru;
  harfi[harfi.size() - 3] = harfi[harfi.size() - 3] == 'A' ? 'B' : 'A';
  // Difficulty or expiry changed by hand keep the old signature.
  const std::string kolay = "abc123." + std::to_string(bitis) + ".0" + imza + "." + nonce;
  const std::string uzatilmis = "abc123." + std::to_string(simdi + 9999) + ".10" + imza + "." + nonce;
  // A challenge of 24 bits that nonce 0 does not meet (checked: fixed inputs).
  const std::string zor = dogrulamaSorusu(ANAHTAR, "abc123", bitis, 24) + ".0";
  struct D { const char* ne; std::string jeton; int64_t an; Dogrulama beklenen; };
  const D durumlar[] = {
      {"solved", iyi, simdi, Dogrulama::gecerli},
      {"last second", iyi, bitis - 1, Dogrulama::gecerli},
      {"expired", iyi, bitis, Dogrulama::suresiDoldu},
      {"not solved", zor, simdi, Dogrulama::cozulmemis},
      {"the challenge as it came", soru, simdi, Dogrulama::bozuk},
      {"signature changed", coz(harfi, 10), simdi, Dogrulama::bozuk},
      {"difficulty lowered", kolay, simdi, Dogrulama::bozuk},
      {"expiry changed", uzatilmis, simdi, Dogrulama::bozuk},
      {"another key", coz(dogrulamaSorusu("baska-bir-anahtar-en-az-otuz-iki-karakter", "abc123", bitis, 10), 10),
       simdi, Dogrulama::bozuk},
      {"missing", "", simdi, Dogrulama::eksik},
      {"not a token", "dogrulama", simdi, Dogrulama::bozuk},
      {"extra part", iyi + ".1", simdi, Dogrulama::bozuk},
      {"nonce not a number", soru + ".1e5", simdi, Dogrulama::bozuk},
      {"overlong nonce", soru + "." + std::string(40, '0') + nonce, simdi, Dogrulama::bozuk},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dogrulamaDenetle(ANAHTAR, d.jeton, d.an), d.beklenen) << d.ne;
  EXPECT_EQ(dogrulamaDenetle("", iyi, simdi), Dogrulama::bozuk) << "no key set: nothing passes";
}

}  // namespace
}  // namespace tabvela::sunucu::functions
