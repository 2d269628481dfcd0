/*
 * Checks the whole path from rows to the page request: name, type and body bytes, including the
 * UTF-8 mark at the start.
 */
#include "app/ui/kkit/csv_indir.h"

#include <gtest/gtest.h>

#include "app/base/metin.h"
#include "app/base/para.h"
#include "app/host/test_host.h"

namespace tabvela::ui {
namespace {

TEST(CsvIndir, HandsTheFileToThePagesDownload) {
  host::TestHost h(bos());
  // "=Çay" gains an apostrophe so spreadsheets read it as text; -1250 becomes "-12,50" without
  // one.
  csvIndir(base::dosyaAdi("Şubat Satış Raporu"), {{"Ürün", "Tutar"}, {"=Çay", base::tlMetin(-1250)}});
  ASSERT_EQ(h.istekler.size(), 1u);
  const SayfaIstegi& i = h.istekler[0];
  EXPECT_EQ(i.ad, "indir");
  EXPECT_EQ(i.alanlar, (Alanlar{{"dosyaAdi", "subat-satis-raporu.csv"}, {"tur", "text/csv;charset=utf-8;"}}));
  EXPECT_EQ(i.govde, "\xEF\xBB\xBF\"Ürün\";\"Tutar\"\r\n\"'=Çay\";\"-12,50\"");
}

}  // namespace
}  // namespace tabvela::ui
