#include "app/screens/katalog/urun_listesi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::katalog {
namespace {

// A small catalogue: one row of each kind and price structure.
std::vector<ListeSatiri> katalog() {
  std::vector<ListeSatiri> k(7);
  k[0] = {.id = "cay", .ad = "Çay", .tip = "urun", .sku = "1001", .barkod = "8690001, 8690002", .grupId = "icecek",
          .grupAd = "İçecekler", .fiyat = 16000, .etiketler = {"sicak"}, .butonSayisi = 2, .menuler = {"ana"}};
  k[1] = {.id = "tost", .ad = "Kaşarlı Tost", .tip = "urun", .sku = "T-7", .grupId = "yemek", .grupAd = "Yemekler",
          .fiyat = 9050, .listeFiyatSayisi = 2, .butonSayisi = 0};
  k[2] = {.id = "menu", .ad = "Tost Menü", .tip = "combo", .grupId = "yemek", .grupAd = "Yemekler", .fiyat = 22000,
          .butonSayisi = 1, .menuler = {"bahce"}};
  k[3] = {.id = "ozel", .ad = "Özel Tabak", .tip = "urun", .grupId = "yemek", .grupAd = "Yemekler", .fiyat = 0,
          .fiyatTipi = "acik", .butonSayisi = 1, .menuler = {"ana"}};
  k[4] = {.id = "su", .ad = "Su", .tip = "sub_item", .grupId = "icecek", .grupAd = "İçecekler", .fiyat = 600,
          .etiketler = {"soguk"}};
  k[5] = {.id = "limon", .ad = "Limon", .tip = "modifier", .grupId = "icecek", .grupAd = "İçecekler", .fiyat = 0,
          .fiyatTipi = "fiyatsiz"};
  k[6] = {.id = "g", .ad = "Çay Ekleri", .secenekGrubu = true, .tip = "secenek_grubu", .sku = "2000"};
  return k;
}

std::string eslesenler(const Filtreler& f) {
  std::string o;
  for (const auto& s : katalog())
    if (satirEslesir(s, f)) o += (o.empty() ? "" : ",") + s.id;
  return o;
}

TEST(UrunListesi, FiltersAndSearchOverTheCatalogue) {
  struct D {
    const char* ne;
    Filtreler f;
    const char* beklenen;
  };
  const D durumlar[] = {
      {"nothing chosen", {}, "cay,tost,menu,ozel,su,limon,g"},
      {"types", {.tip = {"combo", "secenek_grubu"}}, "menu,g"},
      {"accounting group leaves option groups out", {.muhasebe = {"icecek"}}, "cay,su,limon"},
      {"menus: only rows with buttons there", {.menu = {"ana"}}, "cay,ozel"},
      {"a tag", {.istatistik = {"soguk"}}, "su"},
      {"no tag, or a tag", {.istatistik = {"yok", "sicak"}}, "cay,tost,menu,ozel,limon"},
      {"price structures", {.fiyatYapi = {"coklu", "acik"}}, "tost,ozel"},
      {"single price", {.fiyatYapi = {"tek"}}, "cay,menu,su"},
      {"axes together", {.tip = {"urun"}, .muhasebe = {"yemek"}, .fiyatYapi = {"tek", "coklu"}}, "tost"},
      {"name, Turkish lower case", {.arama = "ÇAY"}, "cay,g"},
      {"dotted capital İ", {.arama = "İÇE"}, ""},
      {"SKU", {.arama = "t-7"}, "tost"},
      {"barcode, trimmed", {.arama = " 8690002 "}, "cay"},
      {"price digits: 60 is in 160,00", {.arama = "60"}, "cay"},
      {"price with comma", {.arama = "90,5"}, "tost"},
      {"a price typed with its sign", {.arama = "220,00 ₺"}, "menu"},
      {"letters never match by price", {.arama = "tl"}, ""},
      {"SKU digits match as text", {.arama = "2000"}, "g"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(eslesenler(d.f), d.beklenen) << d.ne;
}

TEST(UrunListesi, SortingKeepsRowsWithoutAValueLast) {
  const auto k = katalog();
  struct D {
    SiraKolonu kolon;
    bool artan;
    const char* beklenen;
  };
  const D durumlar[] = {
      {SiraKolonu::ad, true, "cay,g,tost,limon,ozel,su,menu"},
      {SiraKolonu::fiyat, false, "menu,cay,tost,su,ozel,limon,g"},
      {SiraKolonu::muhasebe, true, "cay,su,limon,tost,menu,ozel,g"},
      {SiraKolonu::muhasebe, false, "tost,menu,ozel,cay,su,limon,g"},
  };
  for (const auto& d : durumlar) {
    std::vector<const ListeSatiri*> s;
    for (const auto& x : k) s.push_back(&x);
    sirala(s, d.kolon, d.artan);
    std::string o;
    for (const auto* x : s) o += (o.empty() ? "" : ",") + x->id;
    EXPECT_EQ(o, d.beklenen) << static_cast<int>(d.kolon) << d.artan;
  }
}

TEST(UrunListesi, CellsAndTheFirstMembership) {
  const auto k = katalog();
  EXPECT_EQ(fiyatHucresi(k[0]), "160,00 ₺");
  EXPECT_EQ(fiyatHucresi(k[1]), "90,50 ₺  +2");
  EXPECT_EQ(fiyatHucresi(k[3]), "Satışta girilir");
  EXPECT_EQ(fiyatHucresi(k[5]), "Fiyatsız");
  EXPECT_EQ(sayfaMetni(51, 100, 120), "51 - 100 / 120 kayıt");
  EXPECT_EQ(sayfaMetni(0, 0, 0), "0 kayıt");
  EXPECT_EQ(aktarimTutari(123456), "1234,56");
  const std::vector<Uyelik> u = {{"u3", "Tatlı Menü", "300", 0, 500},
                                 {"u2", "Çay Menü", "200", 1, 0},
                                 {"u1", "çay menü", "100", 1, 250}};
  ASSERT_NE(ilkUyelik(u), nullptr);
  EXPECT_EQ(ilkUyelik(u)->id, "u1") << "same name and order: the lower id, whatever the input order";
  EXPECT_EQ(ilkUyelik({}), nullptr);
}

TEST(UrunListesi, BothCsvDialectsByteForByte) {
  const std::vector<std::vector<std::string>> s = {{"SKU", "Ürün adı", "Fiyat"},
                                                   {"1001", "Çay \"demli\"; büyük", "160,00"},
                                                   {"", "=1+1", "-5,00"}};
  EXPECT_EQ(csvExcel(s),
            "\xEF\xBB\xBF\"SKU\";\"Ürün adı\";\"Fiyat\"\r\n"
            "\"1001\";\"Çay \"\"demli\"\"; büyük\";\"160,00\"\r\n"
            "\"\";\"'=1+1\";\"-5,00\"");
  EXPECT_EQ(csvUtf8(s),
            "\"SKU\",\"Ürün adı\",\"Fiyat\"\n"
            "\"1001\",\"Çay \"\"demli\"\"; büyük\",\"160,00\"\n"
            "\"\",\"'=1+1\",\"-5,00\"");
  EXPECT_STREQ(AKTARIM_KOLONLARI[7].baslik, "Üst SKU");
  EXPECT_STREQ(AKTARIM_KOLONLARI[16].anahtar, "talimat");
}

}  // namespace
}  // namespace tabvela::screens::katalog
