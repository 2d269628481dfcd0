/*
 * Checks both parsers on well-formed texts, field by field, and on malformed ones that must throw.
 */
#include "shell/src/ayristirma.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tabvela::kasa {
namespace {

TEST(Ayristirma, SemanticVersions) {
  const Surum s = surumAyristir("1.22.3-beta.1+yapi.5");
  EXPECT_EQ(std::tie(s.ana, s.ara, s.yama), std::make_tuple(1u, 22u, 3u));
  EXPECT_EQ(s.onSurum, "beta.1");
  EXPECT_EQ(s.yapi, "yapi.5");
  const Surum k = surumAyristir("0.1.0");
  EXPECT_EQ(std::tie(k.ana, k.ara, k.yama), std::make_tuple(0u, 1u, 0u));
  // "1.2.3-a..b" has an empty identifier, "-1.2.3" leaves nothing before the hyphen, and "1.2.3 "
  // carries a space into the last number.
  for (const char* bozuk :
       {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "1.2.3+", "1.2.3-a..b", "-1.2.3", "1.2.3 ", "v1.2.3"})
    EXPECT_THROW(surumAyristir(bozuk), std::invalid_argument) << bozuk;
}

TEST(Ayristirma, DevServerAddress) {
  const Adres a = adresAyristir("http://localhost:8081/");
  EXPECT_EQ(a.sema, "http");
  EXPECT_EQ(a.konak, "localhost");
  EXPECT_EQ(a.port, 8081);
  EXPECT_EQ(a.yol, "/");
  const Adres b = adresAyristir("https://127.0.0.1");
  EXPECT_EQ(b.port, 443);
  EXPECT_EQ(b.yol, "/");
  for (const char* bozuk : {"localhost:8081", "ftp://x/", "http://:80/", "http://x:0/", "http://x:65536/",
                            "http://x:80a/", "http://u@x/", "http:///yol"})
    EXPECT_THROW(adresAyristir(bozuk), std::invalid_argument) << bozuk;
}

}  // namespace
}  // namespace tabvela::kasa
