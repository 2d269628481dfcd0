/*
 * Pins the Turkish case rules, the collation, the slugs and the CSV text with fixed inputs and
 * exact expected results. Most cases sit in small tables looped over by one expectation, which
 * prints the failing input, so a new case is one more row.
 */
#include "app/base/metin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/base/csv.h"

namespace tabvela::base {
namespace {

// The i pairs are the point here: i pairs with İ and ı with I, where plain ASCII mapping would
// cross them.
TEST(Metin, TurkishCase) {
  EXPECT_EQ(basHarfBuyuk("istanbul"), "İstanbul");
  EXPECT_EQ(basHarfBuyuk("ılık"), "Ilık");
  EXPECT_EQ(basHarfBuyuk("çay ocağı"), "Çay ocağı");
  EXPECT_EQ(basHarfBuyuk(""), "");
  EXPECT_EQ(trBuyuk("şişli ığdır"), "ŞİŞLİ IĞDIR");
  EXPECT_EQ(trKucuk("IĞDIR İZMİR"), "ığdır izmir");
  // A code's key folds every i alike, so a scanned "ind" finds "IND".
  EXPECT_EQ(kodAnahtari(" IND-Iİıi-Ş "), "ind-iiii-ş");
}

TEST(Metin, NaturalTurkishOrder) {
  std::vector<std::string> adlar = {"Masa 10", "masa 2", "Çorba", "Cacık", "Izgara", "İçli köfte", "Şiş", "Su",
                                    "Ürün", "Uskumru", "Ğ", "Gazoz", "Masa 1", "Ayran"};
  // std::sort is not stable, but no two names in the list tie under the collation, so only one
  // result is possible.
  std::sort(adlar.begin(), adlar.end(), [](const auto& a, const auto& b) { return trKarsilastir(a, b) < 0; });
  const std::vector<std::string> beklenen = {"Ayran", "Cacık", "Çorba", "Gazoz", "Ğ", "Izgara", "İçli köfte",
                                             "Masa 1", "masa 2", "Masa 10", "Su", "Şiş", "Uskumru", "Ürün"};
  EXPECT_EQ(adlar, beklenen);

  struct D { const char* a; const char* b; int k; };
  // The expected values are exactly -1, 0 or 1, so trKarsilastir may not return just any signed
  // number.
  const D durumlar[] = {
      {"çay", "ÇAY", 0}, {"Kafé", "kafe", 0}, {"cay", "çay", -1}, {"ılık", "ilik", -1},
      {"Masa 02", "Masa 2", 0}, {"A 9", "A 10", -1}, {"", "a", -1}, {"Masa", "Masa 1", -1},
  };
  for (const auto& d : durumlar) EXPECT_EQ(trKarsilastir(d.a, d.b), d.k) << d.a << " / " << d.b;
  EXPECT_TRUE(trAdEsit("  Çay ", "ÇAY"));
  EXPECT_FALSE(trAdEsit("Cay", "Çay"));
  // The total order splits only the collation's ties, by bytes.
  const D tamSira[] = {{"Çay", "Türk Kahvesi", -1}, {"ÇAY", "çay", -1}, {"çay", "ÇAY", 1}, {"çay", "çay", 0},
                       {"Masa 9", "Masa 10", -1}};
  for (const auto& d : tamSira) EXPECT_EQ(trSiraKarsilastir(d.a, d.b), d.k) << d.a << " / " << d.b;

  struct Masa { std::string ad; int sira; };
  // The two tables with sira 0 are ordered by name, while "Bahçe 1" comes last despite its B.
  std::vector<Masa> masalar = {{"Masa 10", 0}, {"Bahçe 1", 1}, {"Masa 9", 0}};
  std::sort(masalar.begin(), masalar.end(), masaSiraKarsilastir<Masa>);
  EXPECT_EQ(masalar[0].ad, "Masa 9");
  EXPECT_EQ(masalar[1].ad, "Masa 10");
  EXPECT_EQ(masalar[2].ad, "Bahçe 1");
}

TEST(Metin, FileNameSlug) {
  struct D { const char* girdi; const char* ad; };
  const D durumlar[] = {
      {"Şubat Satış Raporu", "subat-satis-raporu"}, {"  İade & İptal (2026) ", "iade-iptal-2026"},
      {"ÇĞIÖŞÜ", "cgiosu"}, {"--", ""}, {"Kafé", "kaf"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(dosyaAdi(d.girdi), d.ad) << d.girdi;
}

TEST(Csv, QuotesEveryCellWithBomAndCrlf) {
  EXPECT_EQ(csvMetni({{"a\"b", "1"}}), "\xEF\xBB\xBF\"a\"\"b\";\"1\"");
  // CRLF stands between rows, not after the last one; the final CRLF here comes from the empty
  // third row.
  EXPECT_EQ(csvMetni({{"Ad", "Tutar"}, {"Çay; demli", "12,50"}, {}}),
            "\xEF\xBB\xBF\"Ad\";\"Tutar\"\r\n\"Çay; demli\";\"12,50\"\r\n");
  EXPECT_EQ(csvMetni({}), "\xEF\xBB\xBF");
  EXPECT_EQ(kacir("x\ny"), "\"x\ny\"");
}

}  // namespace
}  // namespace tabvela::base
