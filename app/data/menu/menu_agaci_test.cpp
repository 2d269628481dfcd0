/*
 * Checks the snapshot reader, the choice of the menu in force and the screen shown after a
 * product. Two helpers flatten a MenuAgaci into short texts, so a table row can state the expected
 * content and order of both lists at once. The reader tests pass raw JSON, while the choice test
 * shares one set of menus and draft rows among its rows and varies the ids and the snapshot.
 */
#include "app/data/menu/menu_agaci.h"

#include <gtest/gtest.h>

namespace tabvela::data::menu {
namespace {

// Joins the ids in list order, as in "e1,e2", so a wrong sort fails the comparison as surely as a
// missing screen.
std::string ekranlar(const MenuAgaci& a) {
  std::string o;
  for (const auto& e : a.ekranlar) o += (o.empty() ? "" : ",") + e.id;
  return o;
}
// Writes each button as id@screen:kind, for example "b1@e1:web", which also proves the link to the
// screen and the default kind.
std::string butonlar(const MenuAgaci& a) {
  std::string o;
  for (const auto& b : a.butonlar) o += (o.empty() ? "" : ",") + b.id + "@" + b.ekranId + ":" + b.tip;
  return o;
}

TEST(MenuAgaci, ATolerantReaderOfTheSnapshot) {
  struct D {
    const char* ne;
    const char* icerik;
    const char* ekranlar;
    const char* butonlar;
  };
  // In the last row the text "1" is no number, so e2 counts as 0 and comes first, followed by e3
  // with 1. e1 and e4 tie at 2 and stay as written. Button b2 has no sira and leads with 0; b1 and
  // b3 tie at 5 although they sit on different screens.
  const D durumlar[] = {
      {"empty text", "", "", ""},
      {"not JSON", "{ekranlar: [", "", ""},
      {"not an object", R"([{"id":"e1"}])", "", ""},
      {"no screen list", R"({"ekran":[{"id":"e1"}]})", "", ""},
      {"a screen list that is no list", R"({"ekranlar":{"id":"e1"}})", "", ""},
      {"screens without a text id are skipped", R"({"ekranlar":[{"id":7},{"ad":"x"},"e9",{"id":"e1"}]})", "e1", ""},
      {"buttons belong to the screen holding them; no text id, no button",
       R"({"ekranlar":[{"id":"e1","butonlar":[{"id":"b1","tip":"web"},{"id":2},{"tip":"urun"}]},
                       {"id":"e2","butonlar":[{"id":"b2"}]}]})",
       "e1,e2", "b1@e1:web,b2@e2:urun"},
      {"a button list that is no list", R"({"ekranlar":[{"id":"e1","butonlar":"b1"}]})", "e1", ""},
      {"no kind, or an empty or non-text one, sells a product",
       R"({"ekranlar":[{"id":"e1","butonlar":[{"id":"b1","tip":""},{"id":"b2","tip":3},{"id":"b3"}]}]})", "e1",
       "b1@e1:urun,b2@e1:urun,b3@e1:urun"},
      {"both lists by order, ties as written; a missing order is 0",
       R"({"ekranlar":[{"id":"e1","sira":2,"butonlar":[{"id":"b1","sira":5},{"id":"b2"}]},
                       {"id":"e2","sira":"1"},{"id":"e3","sira":1},
                       {"id":"e4","sira":2,"butonlar":[{"id":"b3","sira":5}]}]})",
       "e2,e3,e1,e4", "b2@e1:urun,b1@e1:urun,b3@e4:urun"},
  };
  for (const auto& d : durumlar) {
    const auto a = menuAgaciCoz(d.icerik);
    // The row's description is printed on failure, since the loop would otherwise not tell which
    // input broke.
    EXPECT_EQ(ekranlar(a), d.ekranlar) << d.ne;
    EXPECT_EQ(butonlar(a), d.butonlar) << d.ne;
  }
}

TEST(MenuAgaci, FieldsFallBackToTheirDefaults) {
  const auto a = menuAgaciCoz(R"({"ekranlar":[
      {"id":"e1","ad":"Sıcak","renk":"kirmizi","parent":null,"arka_plan":1,"yonetici_only":"evet","coklu_secim":0,
       "butonlar":[{"id":"b1","tip":"urun","ad":"Çay","product_id":"p1","arka_plan":true,"web_url":5}]},
      {"id":"e2","ad":12,"renk":3,"parent":"e1","arka_plan":false,"yonetici_only":[],"coklu_secim":{},
       "butonlar":[{"id":"b2","tip":"web","web_url":"https://ornek.co","alt_ekran_id":"e1","indirim_id":"i",
                    "talimat_id":"t","profil_id":"o","transfer_id":"x","yonetici_only":0.5}]}]})");
  // ASSERT stops the test here, because the indexing below would be out of bounds on a shorter
  // list.
  ASSERT_EQ(a.ekranlar.size(), 2u);
  // The flags arrive as 1, "evet" and 0, giving true, true and false; the null parent leaves a
  // main screen.
  EXPECT_EQ(a.ekranlar[0], (MenuEkrani{.id = "e1", .ad = "Sıcak", .renk = "kirmizi", .arkaPlan = true,
                                       .yoneticiOnly = true}));
  // The numeric name and colour become an empty name and no colour, while [] and {} count as true.
  EXPECT_EQ(a.ekranlar[1], (MenuEkrani{.id = "e2", .parentEkranId = "e1", .ad = "", .yoneticiOnly = true,
                                       .cokluSecim = true}));
  ASSERT_EQ(a.butonlar.size(), 2u);
  // The numeric web_url is dropped rather than turned into text.
  EXPECT_EQ(a.butonlar[0],
            (MenuButonu{.id = "b1", .ekranId = "e1", .ad = "Çay", .arkaPlan = true, .productId = "p1"}));
  // 0.5 is not zero, so the manager flag is true.
  EXPECT_EQ(a.butonlar[1], (MenuButonu{.id = "b2", .ekranId = "e2", .tip = "web", .yoneticiOnly = true,
                                       .altEkranId = "e1", .indirimId = "i", .talimatId = "t", .profilId = "o",
                                       .transferId = "x", .webUrl = "https://ornek.co"}));
}

TEST(MenuAgaci, WhichMenuIsInForce) {
  const std::vector<MenuKaydi> menuler = {{"m1", true}, {"m2", true}, {"pasif", false}};
  // Screen y1 exists in no draft row, so the expected lists reveal which source was used.
  const std::string yayin = R"({"ekranlar":[{"id":"y1","butonlar":[{"id":"yb"}]}]})";
  // The single screen of m2 has a parent, "yok", that no row defines. It is therefore no main
  // screen, and m2 must end as the category layout.
  const std::vector<MenuEkrani> taslak = {{.id = "t1", .menuId = "m1"},
                                          {.id = "t2", .menuId = "m1", .parentEkranId = "t1"},
                                          {.id = "x1", .menuId = "m2", .parentEkranId = "yok"}};
  // tb hangs on a sub-screen of m1 and xb on m2, so xb appearing in an m1 result would mean that
  // draft buttons leak between menus.
  const std::vector<MenuButonu> taslakButon = {{.id = "tb", .ekranId = "t2"}, {.id = "xb", .ekranId = "x1"}};
  struct D {
    const char* ne;
    std::optional<std::string> olay, profil, icerik;
    MenuKaynagi kaynak;
    const char* ekranlar;
    const char* butonlar;
  };
  // In the timed event row the profile names the inactive menu, so following the profile would
  // give Kategori instead of the draft. The inactive and unknown rows still pass a good snapshot,
  // proving that the menu check comes before the snapshot is used.
  const D durumlar[] = {
      {"the snapshot wins over draft rows that differ", std::nullopt, "m1", yayin, MenuKaynagi::Yayin, "y1", "yb@y1:urun"},
      {"an empty snapshot uses the draft", std::nullopt, "m1", R"({"ekranlar":[]})", MenuKaynagi::Taslak, "t1,t2",
       "tb@t2:urun"},
      {"an unreadable snapshot uses the draft", std::nullopt, "m1", "bozuk", MenuKaynagi::Taslak, "t1,t2", "tb@t2:urun"},
      {"never published", std::nullopt, "m1", std::nullopt, MenuKaynagi::Taslak, "t1,t2", "tb@t2:urun"},
      {"a timed event's menu wins", "m1", "pasif", std::nullopt, MenuKaynagi::Taslak, "t1,t2", "tb@t2:urun"},
      {"an inactive menu gives the categories", std::nullopt, "pasif", yayin, MenuKaynagi::Kategori, "", ""},
      {"a deleted or unknown menu too", std::nullopt, "silinmis", yayin, MenuKaynagi::Kategori, "", ""},
      {"no menu at all", std::nullopt, std::nullopt, std::nullopt, MenuKaynagi::Kategori, "", ""},
      {"a menu without a main screen", std::nullopt, "m2", std::nullopt, MenuKaynagi::Kategori, "", ""},
  };
  for (const auto& d : durumlar) {
    const auto g = gecerliMenu(d.olay, d.profil, menuler, d.icerik, taslak, taslakButon);
    EXPECT_EQ(g.kaynak, d.kaynak) << d.ne;
    EXPECT_EQ(ekranlar(g.agac), d.ekranlar) << d.ne;
    EXPECT_EQ(butonlar(g.agac), d.butonlar) << d.ne;
  }
}

TEST(MenuAgaci, ASubScreenReturnsToItsMainScreenAfterAProductUnlessMultiSelect) {
  EXPECT_EQ(urunSonrasiEkran({.id = "alt", .parentEkranId = "ana"}), "ana");
  // Multi-select keeps the till on the sub-screen even though a parent is set.
  EXPECT_EQ(urunSonrasiEkran({.id = "alt", .parentEkranId = "ana", .cokluSecim = true}), "alt");
  EXPECT_EQ(urunSonrasiEkran({.id = "ana"}), "ana");
}

}  // namespace
}  // namespace tabvela::data::menu
