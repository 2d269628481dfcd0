/*
 * Runs the page services against a TestHost, which records the requests sent and lets the test
 * answer them by number. The storage test starts from a snapshot given to the host and compares
 * reads with the recorded writes. The other test settles a one-time request and feeds a watch
 * several answers.
 */
#include "app/ui/hizmetler.h"

#include <gtest/gtest.h>

#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

using host::TestHost;

TEST(Depo, ReadsTheBootSnapshotWritesThroughAndRefusesForeignKeys) {
  TestHost h(bos(), {}, {{"tabvela.tema", "koyu"}, {"baska.anahtar", "x"}});
  EXPECT_EQ(depoOku("tabvela.tema"), "koyu");
  depoYaz("tabvela.cihaz.id", "c1");
  EXPECT_EQ(depoOku("tabvela.cihaz.id"), "c1") << "a write is readable at once";
  depoSil("tabvela.tema");
  EXPECT_EQ(depoOku("tabvela.tema"), std::nullopt);
  // One write and one delete; the reads sent nothing.
  ASSERT_EQ(h.istekler.size(), 2u);
  EXPECT_EQ(h.istekler[0].alanlar, (Alanlar{{"islem", "yaz"}, {"anahtar", "tabvela.cihaz.id"}, {"deger", "c1"}}));
  // A foreign key, the bare prefix, and a prefix missing its dot.
  for (const char* k : {"baska.anahtar", "tabvela.", "tabvelaX"}) {
    EXPECT_THROW(depoOku(k), std::invalid_argument) << k;
    EXPECT_THROW(depoYaz(k, "v"), std::invalid_argument) << k;
  }
  EXPECT_EQ(h.istekler.size(), 2u);
}

TEST(Hizmetler, AnsweredRequestsSettleAndAWatchReportsUntilStopped) {
  TestHost h(bos());
  auto pano = panoyaYaz("metin");
  std::vector<double> enlemler;
  auto izleme = konumIzle([&](const Konum& k) { enlemler.push_back(k.enlem); });
  ASSERT_EQ(h.istekler.size(), 2u);
  // A negative answer still settles the promise, as false.
  h.yanitla(h.istekler[0].no, {.tamam = false});
  EXPECT_FALSE(pano.deger());
  h.yanitla(izleme, {.alanlar = {{"enlem", "41.01"}}});
  h.yanitla(izleme, {.alanlar = {{"enlem", "41.02"}}});
  konumIzlemeyiBirak(izleme);
  // This arrives after the stop, so 41.03 must be missing below.
  h.yanitla(izleme, {.alanlar = {{"enlem", "41.03"}}});
  EXPECT_EQ(enlemler, (std::vector<double>{41.01, 41.02}));
  EXPECT_EQ(h.istekler.back().ad, "konumBirak");
}

}  // namespace
}  // namespace tabvela::ui
