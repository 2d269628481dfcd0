#include "server/src/functions/dogrulama.h"

#include <gtest/gtest.h>

namespace tabvela::sunucu::functions {
namespace {

constexpr const char* ANAHTAR = "dogrulama-anahtari-en-az-otuz-iki-karakter";

TEST(Dogrulama, OnlyAnUntouchedUnexpiredTokenOfOurKeyPasses) {
  const int64_t simdi = 1'800'000'000;
  const std::string iyi = dogrulamaJetonu(ANAHTAR, "abc123", simdi + DOGRULAMA_SURESI_SN);
  std::string harfi = iyi;
  harfi[harfi.size() - 3] = harfi[harfi.size() - 3] == 'A' ? 'B' : 'A';
  // The expiry pushed out by hand keeps the old signature.
  const std::string uzatilmis = "abc123." + std::to_string(simdi + 9999) + iyi.substr(iyi.rfind('.'));
  struct D { const char* ne; std::string jeton; int64_t an; Dogrulama beklenen; };
  const D durumlar[] = {
      {"fresh", iyi, simdi, Dogrulama::gecerli},
      {"last second", iyi, simdi + DOGRULAMA_SURESI_SN - 1, Dogrulama::gecerli},
      {"expired", iyi, simdi + DOGRULAMA_SURESI_SN, Dogrulama::suresiDoldu},
      {"signature changed", harfi, simdi, Dogrulama::bozuk},
      {"expiry changed", uzatilmis, simdi, Dogrulama::bozuk},
      {"another key", dogrulamaJetonu("baska-bir-anahtar-en-az-otuz-iki-karakter", "abc123", simdi + 60), simdi,
       Dogrulama::bozuk},
      {"missing", "", simdi, Dogrulama::eksik},
      {"not a token", "dogrulama", simdi, Dogrulama::bozuk},
      {"extra part", iyi + ".x", simdi, Dogrulama::bozuk},
      {"expiry not a number", "abc123.12a4." + iyi.substr(iyi.rfind('.') + 1), simdi, Dogrulama::bozuk},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dogrulamaDenetle(ANAHTAR, d.jeton, d.an), d.beklenen) << d.ne;
  EXPECT_EQ(dogrulamaDenetle("", iyi, simdi), Dogrulama::bozuk) << "no key set: nothing passes";
}

}  // namespace
}  // namespace tabvela::sunucu::functions
