/*
 * Checks the product rules by calling them directly, with no database or backend. Most tests run a
 * table of inputs beside expected results and print a row's text or label on failure, so a new
 * case is usually one more table row. Several cases pin down what happens to blank, unreadable,
 * zero and repeated input, where the rules differ from one another.
 */
#include "app/data/katalog/urun_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::data::katalog {
namespace {

// The rows follow the order of the fallbacks. The last one has a stored rate of 1 that loses to
// the licence class.
TEST(UrunKurallari, StoredVatRate) {
  struct D {
    std::optional<int64_t> profil;
    const char* ruhsat;
    std::optional<int64_t> mevcut;
    int64_t beklenen;
  };
  const D durumlar[] = {
      {8, "genel", 10, 8},           // the profile wins
      {0, "genel", 10, 20},          // a 0 % profile falls back: licence 'genel'
      {0, "restoran", 1, 1},         // else the product's own rate
      {std::nullopt, "", 0, 10},     // else 10
      {std::nullopt, "", std::nullopt, 10},
      {std::nullopt, "genel", 1, 20},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kaydedilecekKdv(d.profil, d.ruhsat, d.mevcut), d.beklenen) << d.ruhsat;
}

TEST(UrunKurallari, NumbersAsTyped) {
  struct D {
    // One switch feeds both functions: stock tracking for the first, alcoholic for the second.
    bool acik;
    const char* metin;
    std::optional<double> stok, alkol;
  };
  const D durumlar[] = {
      {true, "2,5", 2.5, 2.5},
      {true, "  ", std::nullopt, std::nullopt},
      {true, "abc", 0.0, std::nullopt},  // unreadable target stock is 0, the degree none
      {true, "-3", 0.0, 0.0},            // not below 0
      {true, "140", 140.0, 100.0},       // the degree clamped to 100
      {false, "5", std::nullopt, std::nullopt},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kritikStokDegeri(d.acik, d.metin), d.stok) << d.metin;
    EXPECT_EQ(alkolDerecesi(d.acik, d.metin), d.alkol) << d.metin;
  }
}

TEST(UrunKurallari, BarcodeHeldByAnotherRecord) {
  // The space after the comma in the first record checks that stored codes are trimmed as well as
  // entered ones.
  const std::vector<BarkodSahibi> kayitlar = {
      {"cay", "Çay", std::string("869001, 869002")},
      {"eski", "Eski Kola", std::string("555")},  // archived: still holds its code
      {"su", "Su", std::nullopt},
  };
  struct D {
    std::vector<std::string> barkodlar;
    const char* kendi;
    std::optional<std::string> beklenen;
  };
  const D durumlar[] = {
      {{"869002"}, "yeni", "“869002” barkodu zaten “Çay” ürününde kayıtlı. Barkod tek bir üründe olabilir."},
      {{" 555 "}, "yeni", "“555” barkodu zaten “Eski Kola” ürününde kayıtlı. Barkod tek bir üründe olabilir."},
      {{"869001"}, "cay", std::nullopt},  // its own code
      {{"86900"}, "yeni", std::nullopt},  // a part of a code is another code
      {{"", "777"}, "yeni", std::nullopt},
  };
  // The last argument is left at its default, hence the product editor's wording in the expected
  // texts.
  for (const auto& d : durumlar) EXPECT_EQ(barkodCakismasi(d.barkodlar, kayitlar, d.kendi), d.beklenen) << d.kendi;
}

// Four rows in: "r1" and "yag" have usable quantities, "tuz" is unreadable and "r2" is zero.
TEST(UrunKurallari, RecipeSaveNumbersKeptRowsAndDropsTheRest) {
  const auto p = recetePlani({{std::string("r1"), "un", "0,25"},
                              {std::nullopt, "tuz", "abc"},
                              {std::string("r2"), "su", "0"},
                              {std::nullopt, "yag", "1.5"}},
                             {"r9"});
  ASSERT_EQ(p.yaz.size(), 2u);
  EXPECT_EQ(p.yaz[0].id, std::optional<std::string>("r1"));
  EXPECT_DOUBLE_EQ(p.yaz[0].miktar, 0.25);
  EXPECT_EQ(p.yaz[0].sira, 0);
  EXPECT_EQ(p.yaz[1].malzemeId, "yag");
  EXPECT_FALSE(p.yaz[1].id);
  // "yag" is fourth on screen but numbered 1, because dropped rows take no number.
  EXPECT_EQ(p.yaz[1].sira, 1);
  // The user's own removal comes first, then the dropped stored row. "tuz" was never stored, so it
  // has no id to delete.
  EXPECT_EQ(p.sil, (std::vector<std::string>{"r9", "r2"}));
}

TEST(UrunKurallari, ListPricesOfASave) {
  const std::vector<KayitliListeFiyati> kayitli = {{"k1", "happy", 5000}, {"k2", "gece", 7000}, {"k3", "paket", 100}};
  struct D {
    const char* ne;
    bool sabit;
    std::vector<ListeFiyatGirdisi> satirlar;
    size_t guncelle, ekle, sil;
  };
  // Second row traced: happy goes from 5000 to 4500 and is updated, gece at 70 equals 7000 and is
  // left alone, brunch is new at 0 and inserted, and paket is absent and deleted.
  const D durumlar[] = {
      {"unchanged rows write nothing", true, {{"happy", "50,00"}, {"gece", "70"}, {"paket", "1,00"}}, 0, 0, 0},
      {"a changed amount, a new list, a removed row", true, {{"happy", "45"}, {"gece", "70"}, {"brunch", "0,00"}}, 1, 1, 1},
      {"an empty or invalid amount is not wanted", true, {{"happy", ""}, {"gece", "x"}, {"paket", "1"}}, 0, 0, 2},
      {"leaving the fixed price deletes them all", false, {{"happy", "50"}}, 0, 0, 3},
  };
  for (const auto& d : durumlar) {
    const auto p = listeFiyatPlani(d.sabit, d.satirlar, kayitli);
    // Only the sizes are compared, so the label is what tells the cases apart on failure.
    EXPECT_EQ(p.guncelle.size(), d.guncelle) << d.ne;
    EXPECT_EQ(p.ekle.size(), d.ekle) << d.ne;
    EXPECT_EQ(p.sil.size(), d.sil) << d.ne;
  }
  // 0,00 is a price of its own.
  const auto p = listeFiyatPlani(true, {{"brunch", "0,00"}}, {});
  ASSERT_EQ(p.ekle.size(), 1u);
  EXPECT_EQ(p.ekle[0], (std::pair<std::string, int64_t>{"brunch", 0}));
}

TEST(UrunKurallari, RecipeCostAndOptionPriceNote) {
  // The row with quantity 0 is ignored although it has a cost. The one without a cost is counted
  // in `eksik` and adds nothing to the total.
  const auto m = receteMaliyeti({{0.25, 2000}, {2, std::nullopt}, {0, 999}, {1.333, 100}});
  EXPECT_EQ(m.toplam, 633);  // 500 + 133.3
  EXPECT_EQ(m.eksik, 1);
  struct D {
    std::vector<int64_t> farklar;
    const char* beklenen;
  };
  // In a range only the lowest amount carries the plus sign.
  const D notlar[] = {
      {{0, 0}, ""},
      {{500, 500}, "+5,00 ₺"},
      {{0, 1500}, "en çok +15,00 ₺"},
      {{250, 1000}, "+2,50 ₺ – 10,00 ₺"},
  };
  for (const auto& d : notlar) EXPECT_EQ(secenekFiyatNotu(d.farklar), d.beklenen);
}

TEST(UrunKurallari, AllergensBadgeAndImageAddress) {
  // The result follows the typed order, not the table's, and the unknown code disappears.
  EXPECT_EQ(alerjenCoz(" sut, bilinmez ,gluten,"), (std::vector<std::string>{"sut", "gluten"}));
  EXPECT_EQ(alerjenBirlestir({"sut", "gluten", "sut"}), std::optional<std::string>("sut,gluten"));
  EXPECT_EQ(alerjenBirlestir({}), std::nullopt);
  EXPECT_EQ(alerjenOzet("susam,yumusakca"), "Susam · Yumuşakçalar");
  // Turkish casing keeps the two letters apart: dotless ı becomes I, dotted i becomes İ.
  EXPECT_EQ(basHarf("  ılık süt"), "I");
  EXPECT_EQ(basHarf("içli köfte"), "İ");
  EXPECT_EQ(basHarf(" "), "?");
  EXPECT_EQ(rozetRengi("A"), "hsl(245, 55%, 52%)");     // 37 × 65 = 2405 → 245
  // Also shows that the two UTF-8 bytes of "Ç" are joined into one unit before the sum.
  EXPECT_EQ(rozetRengi("Ç"), "hsl(163, 55%, 52%)");     // 37 × 199 = 7363 → 163
  // The slash ending the base address must not be doubled in the result.
  EXPECT_EQ(urunGorselUrl("http://h:1/", std::string("b/p.jpg"), "7"),
            std::optional<std::string>("http://h:1/storage/v1/object/public/urun-gorsel/b/p.jpg?v=7"));
  EXPECT_EQ(urunGorselUrl("http://h", std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace tabvela::data::katalog
