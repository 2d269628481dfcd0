/*
 * Checks the CSV round of a menu without a backend: menuCsvSatirlari turns screens and buttons
 * into rows, and iceAktarmaPlani turns rows back into a plan of valid rows and numbered errors.
 * The import cases start from raw text and go through csvSatirlariOku first, so separators,
 * quoting and dropped blank rows are covered together with the plan. The last test feeds rows in
 * directly to check the Turkish summary texts and the limit on data rows. The tests share one
 * product list, whose entries differ in how, or whether, they can be matched.
 */
#include "app/data/menu/menu_csv.h"

#include <gtest/gtest.h>

#include "app/base/csv_oku.h"

namespace tabvela::data::menu {
namespace {

// u3 is inactive and u4 may not be sold alone, so an import must not find either, although both
// have a SKU. The error case below relies on this for PAS and SOS.
const std::vector<CsvUrun> URUNLER = {
    {.id = "u1", .ad = "Çay", .sku = "CAY-1"},
    {.id = "u2", .ad = "Islak Kek"},  // no SKU: found and written by name
    {.id = "u3", .ad = "Pasif", .sku = "PAS", .aktif = false},
    {.id = "u4", .ad = "Sos", .sku = "SOS", .tekBasinaSatilmaz = true},
};

TEST(MenuCsv, ExportWalksMainScreensThenTheirSubScreens) {
  // Listed out of order on purpose: "b" comes first but has sira 1, so its rows must follow those
  // of "a" and of its sub-screen "a2". Screen "x" belongs to another menu and must leave no row.
  const std::vector<MenuEkrani> ekranlar = {
      {.id = "b", .menuId = "m", .ad = "Tatlı", .sira = 1},
      {.id = "a", .menuId = "m", .ad = "Sıcak", .sira = 0},
      {.id = "a2", .menuId = "m", .parentEkranId = "a", .ad = "Bitki", .sira = 0},
      {.id = "x", .menuId = "baska", .ad = "Başka menü", .sira = 0},
  };
  // Three of the six buttons give a row. Button 3 only opens a sub-screen, button 4 names a
  // product that is not in the list, and button 6 sits on the other menu's screen.
  const std::vector<MenuButonu> butonlar = {
      {.id = "1", .ekranId = "b", .sira = 0, .productId = "u2"},
      {.id = "2", .ekranId = "a", .sira = 1, .ad = "Demli", .renk = "#4caf7d", .arkaPlan = true, .productId = "u1"},
      {.id = "3", .ekranId = "a", .tip = "alt_ekran", .sira = 0, .altEkranId = "a2"},
      {.id = "4", .ekranId = "a", .sira = 2, .productId = "silinmis"},
      {.id = "5", .ekranId = "a2", .sira = 0, .productId = "u1"},
      {.id = "6", .ekranId = "x", .sira = 0, .productId = "u1"},
  };
  const std::vector<base::CsvSatir> beklenen = {{"SKU", "Ekran", "Buton adı", "Renk", "Zemin"},
                                                {"CAY-1", "Sıcak", "Demli", "#4caf7d", "evet"},
                                                {"CAY-1", "Sıcak##Bitki", "", "", ""},
                                                {"Islak Kek", "Tatlı", "", "", ""}};
  EXPECT_EQ(menuCsvSatirlari("m", ekranlar, butonlar, URUNLER), beklenen);
  EXPECT_EQ(menuCsvSatirlari("m", ekranlar, {{.id = "4", .ekranId = "a", .productId = "silinmis"}}, URUNLER).size(),
            1u)
      << "only the header when every product is gone";
}

TEST(MenuCsv, ImportRowsAndTheirErrors) {
  struct D {
    const char* ne;
    std::string metin;
    std::vector<IceSatir> gecerli;
    std::vector<IceHata> hatalar;
  };
  // In the last case the line holding only ";" is dropped by the reader and takes no number, so
  // ";Sıcak" is row 2 and the valid CAY-1 line at the end is row 8. A screen of "##" alone is not
  // empty, but has no main part, hence its own error text.
  const D durumlar[] = {
      {"our own export",
       "\xEF\xBB\xBF\"SKU\";\"Ekran\";\"Buton adı\";\"Renk\";\"Zemin\"\r\n\"cay-1\";\"Sıcak\";\"Demli\";\"#4caf7d\";\"evet\"",
       {{.anaEkran = "Sıcak", .productId = "u1", .ad = "Demli", .renk = "#4caf7d", .zemin = true}},
       {}},
      {"other headers, comma-separated, a product by its name in Turkish lower case",
       "Ürün,Ana ekran,Alt ekran,Color,Background\nISLAK KEK,Tatlı,Kek,,yes\n",
       {{.anaEkran = "Tatlı", .altEkran = "Kek", .productId = "u2", .zemin = true}},
       {}},
      {"the sub-screen written with ## wins over the column",
       "sku;ekran;alt ekran\nCAY-1; Sıcak ## Bitki ##;Başka\n",
       {{.anaEkran = "Sıcak", .altEkran = "Bitki", .productId = "u1"}},
       {}},
      {"errors in the order they are checked, rows numbered from 2",
       "sku;ekran\n;\n;Sıcak\nCAY-1;\n CAY-1;##\nYOK;Sıcak\nPAS;Sıcak\nSOS;Sıcak\nCAY-1;Sıcak\n",
       {{.anaEkran = "Sıcak", .productId = "u1"}},
       {{2, "SKU boş"},
        {3, "Ekran boş"},
        {4, "Ana ekran çözülemedi"},
        {5, "Ürün bulunamadı: YOK"},
        {6, "Ürün bulunamadı: PAS"},
        {7, "Ürün bulunamadı: SOS"}}},
  };
  for (const auto& d : durumlar) {
    const auto okuma = base::csvSatirlariOku(d.metin);
    // A text that cannot be read ends the whole test here, since a plan made from its rows would
    // say nothing about the import.
    ASSERT_FALSE(okuma.hata) << d.ne;
    const auto p = iceAktarmaPlani(okuma.satirlar, URUNLER);
    EXPECT_EQ(p.gecerli, d.gecerli) << d.ne;
    EXPECT_EQ(p.hatalar, d.hatalar) << d.ne;
  }
}

TEST(MenuCsv, SummariesAndTheRowLimit) {
  std::vector<base::CsvSatir> satirlar = {{"sku", "ekran"}};
  // Rows 2 to 10 have no SKU and row 11 is valid, which gives nine errors: one more than the eight
  // that are listed one by one.
  for (int i = 0; i < 10; ++i) satirlar.push_back({i < 9 ? "" : "CAY-1", "Sıcak"});
  const auto p = iceAktarmaPlani(satirlar, URUNLER);
  EXPECT_EQ(iceOzeti(p, true), "1 buton eklenecek · 9 satır hatalı. Mevcut ekran ve butonlar ÖNCE SİLİNECEK.");
  EXPECT_EQ(iceOzeti(p, false), "1 buton eklenecek · 9 satır hatalı. Var olan ekranlar ADIYLA eşlenir, yoksa oluşturulur.");
  const auto h = iceHataSatirlari(p);
  ASSERT_EQ(h.size(), 9u);
  EXPECT_EQ(h[0], "Satır 2: SKU boş");
  EXPECT_EQ(h[8], "… ve 1 satır daha");
  EXPECT_EQ(denemeSonucu(p), "1 buton eklenecekti, 9 satır hatalıydı. Hiçbir değişiklik yapılmadı.");

  // The first row counts as the header whatever it holds, so 10,002 rows are 10,001 data rows, one
  // over the limit. Removing one below lands exactly on the limit.
  std::vector<base::CsvSatir> cok(10'002, {"CAY-1", "Sıcak"});
  const auto q = iceAktarmaPlani(cok, URUNLER);
  EXPECT_TRUE(q.cokFazla);
  EXPECT_TRUE(q.gecerli.empty());
  EXPECT_EQ(cokFazlaMetni(q),
            "Dosyada 10001 satır var; bir dosyada en fazla 10.000 satır işlenebilir. Dosyayı bölüp ayrı ayrı yükle.");
  cok.pop_back();
  EXPECT_FALSE(iceAktarmaPlani(cok, URUNLER).cokFazla) << "10,000 data rows are allowed";
}

}  // namespace
}  // namespace tabvela::data::menu
