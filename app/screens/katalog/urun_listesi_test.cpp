/*
 * Checks the product list's free functions: filtering, sorting, cell texts, both CSV forms, the
 * workbook, bulk action plans and the stored filter and column settings. Many tests walk a table
 * of inputs with the expected result, and sets of rows are compared as one comma-joined string of
 * ids, which pins membership and order together. The rows come from a seven-row catalogue that is
 * built anew by each call, so a test may alter its own copy freely. Expected texts are literal, so
 * a change of wording, money format or separator in the screen code fails here first.
 */
#include "app/screens/katalog/urun_listesi.h"

#include <gtest/gtest.h>

#include <map>

namespace tabvela::screens::katalog {
namespace {

// A small catalogue: one row of each kind and price structure.
std::vector<ListeSatiri> katalog() {
  // Fields a row leaves out keep the defaults of ListeSatiri. Other tests pick rows by index, k[1]
  // for the one with list prices and k[5] for the priceless one, so put a new row at the end and
  // expect the id strings in the tables to change.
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

// Joins the ids of the matching rows in catalogue order, "cay,g" for example, and gives an empty
// string when no row matches.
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
  // Values within one axis are alternatives, while different axes narrow each other: "urun" plus
  // "yemek" leaves tost and ozel, and the price axis then drops ozel because its price is open.
  // Price search runs over the formatted text: "60" finds 160,00 but not 6,00, although that row
  // holds 600.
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
  // The sorted list holds pointers into k, so k has to outlive it.
  const auto k = katalog();
  struct D {
    SiraKolonu kolon;
    bool artan;
    const char* beklenen;
  };
  // In both directions a row without a sort value stays behind the others, and rows with equal
  // keys keep catalogue order: descending by group still gives cay, su, limon in that order, with
  // g last.
  const D durumlar[] = {
      {SiraKolonu::ad, true, "cay,g,tost,limon,ozel,su,menu"},
      {SiraKolonu::fiyat, false, "menu,cay,tost,su,ozel,limon,g"},
      {SiraKolonu::muhasebe, true, "cay,su,limon,tost,menu,ozel,g"},
      {SiraKolonu::muhasebe, false, "tost,menu,ozel,cay,su,limon,g"},
  };
  for (const auto& d : durumlar) {
    std::vector<const ListeSatiri*> s;
    // Filled again for each case, because the expected order of ties starts from the catalogue
    // order.
    for (const auto& x : k) s.push_back(&x);
    sirala(s, d.kolon, d.artan);
    std::string o;
    for (const auto* x : s) o += (o.empty() ? "" : ",") + x->id;
    EXPECT_EQ(o, d.beklenen) << static_cast<int>(d.kolon) << d.artan;
  }
}

TEST(UrunListesi, CellsAndTheFirstMembership) {
  const auto k = katalog();
  // Amounts are whole kuruş, so 16000 reads 160,00. The "+2" is the row's listeFiyatSayisi; the
  // open and the priceless types replace the amount with a text.
  EXPECT_EQ(fiyatHucresi(k[0]), "160,00 ₺");
  EXPECT_EQ(fiyatHucresi(k[1]), "90,50 ₺  +2");
  EXPECT_EQ(fiyatHucresi(k[3]), "Satışta girilir");
  EXPECT_EQ(fiyatHucresi(k[5]), "Fiyatsız");
  EXPECT_EQ(sayfaMetni(51, 100, 120), "51 - 100 / 120 kayıt");
  EXPECT_EQ(sayfaMetni(0, 0, 0), "0 kayıt");
  EXPECT_EQ(aktarimTutari(123456), "1234,56");
  // u3 has the lowest number in the fourth field and still loses, so the name is compared first,
  // without regard to case. The two equal names also share the number 1, and the id decides.
  const std::vector<Uyelik> u = {{"u3", "Tatlı Menü", "300", 0, 500},
                                 {"u2", "Çay Menü", "200", 1, 0},
                                 {"u1", "çay menü", "100", 1, 250}};
  ASSERT_NE(ilkUyelik(u), nullptr);
  EXPECT_EQ(ilkUyelik(u)->id, "u1") << "same name and order: the lower id, whatever the input order";
  EXPECT_EQ(ilkUyelik({}), nullptr);
}

TEST(UrunListesi, BothCsvDialectsByteForByte) {
  // The cells cover what needs care: a quote, a separator inside a text, an empty cell, a text
  // starting with "=" and a negative amount.
  const std::vector<std::vector<std::string>> s = {{"SKU", "Ürün adı", "Fiyat"},
                                                   {"1001", "Çay \"demli\"; büyük", "160,00"},
                                                   {"", "=1+1", "-5,00"}};
  // This form starts with the UTF-8 byte order mark, separates by semicolon and ends lines with
  // CRLF, with no line end after the last row. "=1+1" gets an apostrophe so that a spreadsheet
  // takes it as text, while "-5,00" stays a number.
  EXPECT_EQ(csvExcel(s),
            "\xEF\xBB\xBF\"SKU\";\"Ürün adı\";\"Fiyat\"\r\n"
            "\"1001\";\"Çay \"\"demli\"\"; büyük\";\"160,00\"\r\n"
            "\"\";\"'=1+1\";\"-5,00\"");
  EXPECT_EQ(csvUtf8(s),
            "\"SKU\",\"Ürün adı\",\"Fiyat\"\n"
            "\"1001\",\"Çay \"\"demli\"\"; büyük\",\"160,00\"\n"
            "\"\",\"'=1+1\",\"-5,00\"");
  // Pins two positions in the column table, so a column inserted or moved before them is noticed.
  EXPECT_STREQ(AKTARIM_KOLONLARI[7].baslik, "Üst SKU");
  EXPECT_STREQ(AKTARIM_KOLONLARI[16].anahtar, "talimat");
}

TEST(UrunListesi, BulkActionsApplyToTheirKindsAndReportSkips) {
  // The rows are changed so that actions meet something to skip: a product already alcoholic, one
  // with option groups and an archived one.
  std::vector<ListeSatiri> k = katalog();
  k[0].alkollu = true;                 // Çay
  k[1].secenekGrubuBagli = true;       // Kaşarlı Tost
  k[2].aktif = false;                  // Tost Menü, archived
  k.push_back({.id = "secim", .ad = "İçecek Seç", .tip = "grup"});
  std::vector<const ListeSatiri*> secili;
  for (const auto& x : k) secili.push_back(&x);
  const auto ids = [](const TopluPlan& p) {
    std::string o;
    for (const auto& i : p.uygun) o += (o.empty() ? "" : ",") + i;
    return o;
  };
  struct D {
    TopluIslem islem;
    const char* uygun;
    int atlanan;
  };
  // Eligible and skipped add up to seven in each case although eight rows are selected: the option
  // group g is in neither number. For servis that is 5 and 2.
  const D durumlar[] = {
      {TopluIslem::muhasebe, "cay,tost,menu,ozel,su,limon,secim", 0},  // never the option group
      {TopluIslem::servis, "cay,tost,menu,ozel,su", 2},
      {TopluIslem::menuyeEkle, "cay,tost,menu,ozel,secim", 2},
      {TopluIslem::altUrune, "cay,tost,ozel", 4},
      {TopluIslem::normale, "su", 6},
      {TopluIslem::alkollu, "tost,menu,ozel,su", 3},
      {TopluIslem::alkolsuz, "cay", 6},
      {TopluIslem::aktifeAl, "menu", 6},
      {TopluIslem::arsivle, "cay,tost,ozel,su,limon,secim", 1},
  };
  for (const auto& d : durumlar) {
    const auto p = topluPlan(d.islem, secili);
    EXPECT_EQ(ids(p), d.uygun) << static_cast<int>(d.islem);
    EXPECT_EQ(p.atlanan, d.atlanan) << static_cast<int>(d.islem);
  }
  const auto t = topluPlan(TopluIslem::talimat, secili);
  EXPECT_EQ(ids(t), "cay,menu,ozel,su");
  EXPECT_EQ(topluSonuc(TopluIslem::talimat, t, 4).second,
            "4 kayda eklendi; 2 seçenek/grup ve 1 seçenek grubu bağlı ürün atlandı.");
  EXPECT_EQ(topluSonuc(TopluIslem::servis, topluPlan(TopluIslem::servis, secili), 5).second, "5 kayda uygulandı; 2 kayıt atlandı.");

  // Nothing eligible: the notice says why.
  const std::vector<const ListeSatiri*> yalnizSecenekli = {&k[1]};
  EXPECT_EQ(topluPlan(TopluIslem::talimat, yalnizSecenekli).bosMesaj,
            "Seçilen ürünlerde seçenek grubu bağlı — talimat, seçeneklerle birlikte kullanılamaz.");
  const std::vector<const ListeSatiri*> yalnizSecenek = {&k[5]};
  EXPECT_EQ(topluPlan(TopluIslem::talimat, yalnizSecenek).bosMesaj,
            "Üretim talimatı yalnız ürün ve kombo menü kayıtlarına bağlanır.");
  EXPECT_EQ(topluPlan(TopluIslem::menuyeEkle, yalnizSecenek).bosMesaj, "Seçenek ve alt ürün kayıtlarının menüde butonu olmaz.");
  // rfind with start position 0 can match only at the beginning, so this is a "starts with" test.
  EXPECT_EQ(arsivMetni("2 kayıt", 0).rfind("2 kayıt arşivlenecek: satışta görünmez, menü butonları ile kombo", 0), 0u);
  EXPECT_NE(arsivMetni("\"Çay\"", 3).find("3 menü butonu ile"), std::string::npos);
}

TEST(UrunListesi, StoredFiltersAndColumns) {
  struct F {
    std::optional<std::string> depo;
    std::vector<std::string> beklenen;
  };
  // Unknown and repeated keys are dropped and the stored order is kept. A stored empty list is a
  // choice and stays empty, while no value or broken JSON gives the defaults.
  const F filtreler[] = {
      {std::nullopt, {"muhasebe", "menu", "tip"}},
      {"[\"fiyatYapi\",\"bilinmez\",\"tip\",\"tip\"]", {"fiyatYapi", "tip"}},
      {"[]", {}},
      {"{bozuk", {"muhasebe", "menu", "tip"}},
  };
  for (const auto& f : filtreler) EXPECT_EQ(hizliFiltreleriOku(f.depo), f.beklenen) << f.depo.value_or("-");

  const auto v = kolonAyariVarsayilan();
  EXPECT_EQ(v.acik, (std::set<std::string>{"muhasebe", "fiyat", "maliyet", "menuler", "tip"}));
  EXPECT_EQ(kolonAyariOku(std::nullopt), v);
  // A plain list is the visible keys, in the default order.
  const auto liste = kolonAyariOku("[\"sku\",\"fiyat\",\"yok\"]");
  EXPECT_EQ(liste.acik, (std::set<std::string>{"sku", "fiyat"}));
  EXPECT_EQ(liste.sira, v.sira);
  // Keys missing from a stored order are appended.
  const auto nesne = kolonAyariOku("{\"acik\":[\"tip\"],\"sira\":[\"tip\",\"fiyat\"]}");
  EXPECT_EQ(nesne.sira.size(), 9u);
  EXPECT_EQ(nesne.sira[0], "tip");
  EXPECT_EQ(nesne.sira[1], "fiyat");
  EXPECT_EQ(nesne.sira[2], "muhasebe");
  EXPECT_EQ(kolonAyariOku(kolonAyariYaz(nesne)), nesne);
}

TEST(UrunListesi, ExportRowsAndTheWorkbook) {
  ListeSatiri s{.id = "p", .ad = "Nane <Ferah> & \"Soğuk\"", .tip = "grup", .sku = "S-1", .grupAd = "İçecek", .fiyat = 150050};
  s.minMax = "1-*";
  s.ustSku = "M-9";
  s.ekFiyat = 250;
  s.posRenk = "yesil";
  s.birim = "adet";
  std::vector<std::string> kolonlar;
  // Asks for the columns in table order, so the expected list has one cell per column, empty where
  // the row has no value.
  for (const auto& k : AKTARIM_KOLONLARI) kolonlar.emplace_back(k.anahtar);
  EXPECT_EQ(aktarimSatiri(s, kolonlar),
            (std::vector<std::string>{"S-1", s.ad, "Seçimli ürün", "İçecek", "1500,50", "", "1-*", "M-9", "2,50", "", "", "",
                                      "", "Yeşil", "", "adet", ""}));
  s.fiyatTipi = "acik";
  // Cells follow the order of the requested keys, not that of the table.
  EXPECT_EQ(aktarimSatiri(s, {"fiyat", "ad"}), (std::vector<std::string>{"Satışta girilir", s.ad}));
  EXPECT_EQ(aktarimBasligi({"ad", "ekFiyat"}), (std::vector<std::string>{"Ürün adı", "Ek fiyat"}));

  // U+0001 is not allowed in XML 1.0, so it has to be gone from the sheet rather than escaped.
  const auto p = xlsxParcalari({{"SKU", "Ürün adı"}, {"S-1", s.ad + "\x01"}});
  std::map<std::string, std::string> dosyalar(p.begin(), p.end());
  // Stops the test here if a part is absent, because operator[] below would quietly insert an
  // empty one.
  ASSERT_TRUE(dosyalar.count("[Content_Types].xml") && dosyalar.count("xl/worksheets/sheet1.xml"));
  EXPECT_NE(dosyalar["xl/workbook.xml"].find("<sheet name=\"Ürünler\""), std::string::npos);
  const std::string& sayfa = dosyalar["xl/worksheets/sheet1.xml"];
  EXPECT_NE(sayfa.find("<c r=\"A1\" t=\"inlineStr\" s=\"1\"><is><t xml:space=\"preserve\">SKU</t>"), std::string::npos);
  EXPECT_NE(sayfa.find("<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Nane &lt;Ferah&gt; &amp; &quot;Soğuk&quot;</t>"),
            std::string::npos)
      << "escaped, the control character dropped";
}

}  // namespace
}  // namespace tabvela::screens::katalog
