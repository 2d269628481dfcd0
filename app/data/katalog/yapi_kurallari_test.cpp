/*
 * Checks the editors' pure rules by comparing whole results with expected ones: the automatic and
 * the stored SKU, selection ranges, member plans, a combo's messages and a combo's write plan. The
 * simpler rules run as tables, while the plan tests mix stored, new and incomplete rows in one
 * input, so that numbering, fallback names and deletions are checked against each other. The last
 * test covers listeFiyatPlani from the product rules, where the same input gives different plans
 * for a product and a combo.
 */
#include "app/data/katalog/yapi_kurallari.h"

#include <gtest/gtest.h>

#include "app/data/katalog/urun_kurallari.h"

namespace tabvela::data::katalog {
namespace {

TEST(YapiKurallari, AutomaticSku) {
  struct D {
    std::vector<std::string> skular;
    const char* beklenen;
  };
  // The cases cover the floor of 1000, counters given out of order, and entries that must not
  // count. Twenty nines would not fit an int64_t, so that entry also checks that the length is
  // tested before the number is parsed.
  const D durumlar[] = {
      {{"A-7", "1200", "1201"}, "1202"},  // A-7 is not all digits
      {{}, "1001"},
      {{"", "  "}, "1001"},                // empty entries are ignored
      {{"0999"}, "1001"},                  // 0999 counts as 999, below the floor
      {{"1001", "1002"}, "1003"},
      {{"1500", "1001"}, "1501"},
      {{" 2000 ", "2001"}, "2002"},        // trimmed, then the next free one
      {{"99999999999999999999"}, "1001"},  // not a counter
  };
  for (const auto& d : durumlar) EXPECT_EQ(otomatikSku(d.skular), d.beklenen) << ::testing::PrintToString(d.skular);
}

TEST(YapiKurallari, SkuASaveStores) {
  using Liste = std::optional<std::vector<std::string>>;
  struct D {
    const char* yazilan;
    std::optional<std::string> kayitli;
    Liste skular;
    std::optional<std::string> beklenen;
  };
  // The order is typed, stored, automatic. In the third row both texts are blank, so the list
  // decides: its largest counter 1010 gives "1011".
  const D durumlar[] = {
      {" K-12 ", std::string("1004"), Liste{{"1004"}}, "K-12"},  // typed wins, trimmed
      {"", std::string("1004"), Liste{{"1004", "1010"}}, "1004"},  // else the stored one
      {"  ", std::string(" "), Liste{{"1004", "1010"}}, "1011"},   // a blank stored SKU is none: automatic
      {"", std::nullopt, Liste{std::vector<std::string>{}}, "1001"},
      {"", std::nullopt, std::nullopt, std::nullopt},              // no list: stays empty
      {"", std::string("A-1"), std::nullopt, "A-1"},
      {"7", std::nullopt, std::nullopt, "7"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kaydedilecekSku(d.yazilan, d.kayitli, d.skular), d.beklenen)
        << "'" << d.yazilan << "' / " << d.kayitli.value_or("-") << " / " << (d.skular ? "liste" : "yok");
}

TEST(YapiKurallari, SelectionRange) {
  struct D {
    bool zorunlu;
    int64_t enAz, enFazla;
    SecimAraligi beklenen;
  };
  // The expected pair is the minimum and the maximum, with nullopt for unlimited. In the optional
  // row the typed minimum 5 is dropped before the maximum is compared, so 2 stays 2 instead of
  // being raised to 5.
  const D durumlar[] = {
      {true, 3, 2, {3, 3}},               // the maximum is raised to the minimum
      {true, 1, 1, {1, 1}},
      {false, 5, 2, {0, 2}},              // optional: minimum 0
      {false, 0, 0, {0, std::nullopt}},   // below 1: unlimited
      {true, 2, -1, {2, std::nullopt}},
      {true, 0, 4, {1, 4}},               // required means at least one
      {true, 120, 150, {99, 99}},         // held at 99
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(secimAraligi(d.zorunlu, d.enAz, d.enFazla), d.beklenen) << d.enAz << "/" << d.enFazla;
}

TEST(YapiKurallari, MembersAreNumberedAndPricedByTheirKind) {
  // One stored row and two new ones. The sub-item carries a typed "12,50" on purpose: only its
  // `altUrun` flag can make its difference 0.
  const std::vector<UyeGirdisi> satirlar = {
      {std::string("m2"), "domates", "Domates ekle", "5", true, false},
      {std::nullopt, "patates", "Patates", "12,50", false, true},  // a sub-item: priced by the product
      {std::nullopt, "sos", "Sos", "", false, false},                // empty amount: 0
  };
  // "m2" is on the screen and "m1" is not, so "m1" is the one stored row to remove.
  const auto sabit = uyePlani(satirlar, {"m1", "m2"}, true);
  ASSERT_EQ(sabit.yaz.size(), 3u);
  // "5" lira is 500 kuruş; the trailing 0 is the position on the screen.
  EXPECT_EQ(sabit.yaz[0], (UyeYazimi{std::string("m2"), "domates", "Domates ekle", 500, true, 0}));
  EXPECT_EQ(sabit.yaz[1].fiyatFarki, 0);
  EXPECT_EQ(sabit.yaz[1].sira, 1);
  EXPECT_EQ(sabit.yaz[2].fiyatFarki, 0);
  EXPECT_EQ(sabit.sil, std::vector<std::string>{"m1"}) << "removed rows are soft-deleted";
  // A choice product with its members' own prices stores 0 on every membership.
  const auto uye = uyePlani(satirlar, {}, false);
  // The first row has a typed "5", so this fails if the amount is read without regard to
  // `fiyatYazilir`.
  for (const auto& y : uye.yaz) EXPECT_EQ(y.fiyatFarki, 0) << y.ad;
}

TEST(YapiKurallari, ComboSaveIsBlockedByWhatTheFormLacks) {
  // Two complete components and two that each lack one thing: `urunsuz` has a name but no product,
  // `adsiz` has a product but only a blank name. Each can then set off only its own message.
  const BilesenGirdisi grup{std::nullopt, BilesenTuru::grup, "", std::string("garnitur"), "", true, {}};
  const BilesenGirdisi sabit{std::nullopt, BilesenTuru::sabit, "", std::nullopt, "Burger", true, {{std::nullopt, "burger", "", true}}};
  const BilesenGirdisi urunsuz{std::nullopt, BilesenTuru::secim, "İçecek", std::nullopt, "", true, {{std::nullopt, "", "", false}}};
  const BilesenGirdisi adsiz{std::nullopt, BilesenTuru::secim, " ", std::nullopt, "", true, {{std::nullopt, "kola", "", false}}};
  struct D {
    const char* ne;
    std::string ad, fiyatTipi, fiyat, grupId;
    std::vector<BilesenGirdisi> bilesenler;
    ComboHatalari beklenen;
  };
  // The expected value lists name, price, group and structure messages, then one name message per
  // component. The empty form has no components and so an empty list there, while a fixed
  // component without a name still gets "".
  const D durumlar[] = {
      {"complete", "Menü", "sabit", "250", "g1", {grup, sabit}, {"", "", "", "", {"", ""}}},
      {"empty form", "", "sabit", "0", "", {}, {"Kombo menü adı gerekli", "Fiyat 0 olamaz", "Muhasebe grubu gerekli",
                                                "En az bir bileşen ekle.", {}}},
      {"price typed at sale needs none", "Menü", "acik", "", "g1", {sabit}, {"", "", "", "", {""}}},
      {"the only choice row has no product", "Menü", "sabit", "250", "g1", {sabit, urunsuz},
       {"", "", "", "Her bileşende en az bir ürün seç.", {"", ""}}},
      {"a selection component needs a name", "Menü", "fiyatsiz", "", "g1", {adsiz},
       {"", "", "", "", {"Bileşen adına isim ver (ör. İçecek)"}}},
  };
  for (const auto& d : durumlar) {
    const auto h = comboHatalari(d.ad, d.fiyatTipi, d.fiyat, d.grupId, d.bilesenler);
    EXPECT_EQ(h.ad, d.beklenen.ad) << d.ne;
    EXPECT_EQ(h.fiyat, d.beklenen.fiyat) << d.ne;
    EXPECT_EQ(h.grup, d.beklenen.grup) << d.ne;
    EXPECT_EQ(h.yapi, d.beklenen.yapi) << d.ne;
    EXPECT_EQ(h.bilesenAdi, d.beklenen.bilesenAdi) << d.ne;
    // Compares var() with the same function on the expected messages, so it adds a check only
    // through the fields tested above it.
    EXPECT_EQ(h.var(), d.beklenen.var()) << d.ne;
  }
}

TEST(YapiKurallari, ComboStructureAsWritten) {
  // Each component kind appears once. The fixed one starts with a stored row that has no product,
  // followed by two rows that have one; the selection one has an empty row in the middle.
  const std::vector<BilesenGirdisi> bilesenler = {
      {std::string("b-grup"), BilesenTuru::grup, "", std::string("garnitur"), "", true, {}},
      {std::string("b-sabit"), BilesenTuru::sabit, "", std::nullopt, "Burger",
       true, {{std::string("s1"), "", "", false}, {std::string("s2"), "burger", "3", false}, {std::nullopt, "tost", "", false}}},
      {std::nullopt, BilesenTuru::secim, "", std::nullopt, "", false,
       {{std::nullopt, "kola", "", true}, {std::nullopt, "", "9", false}, {std::nullopt, "ayran", "2,5", false}}},
  };
  // "b-eski" is stored but not on the screen, and "g-kendi" is a stored choice under the
  // choice-product component. Both must end up among the deletions.
  const auto p = comboYapiPlani(bilesenler, {"b-grup", "b-sabit", "b-eski"},
                                {{"b-grup", "g-kendi"}, {"b-sabit", "s1"}, {"b-sabit", "s2"}, {"b-eski", "e1"}});
  // An ASSERT, because the references below index into the vector and must not be reached if it is
  // shorter.
  ASSERT_EQ(p.bilesenler.size(), 3u);
  const auto& g = p.bilesenler[0];
  EXPECT_EQ(g.ad, "Grup");
  EXPECT_EQ(g.tip, "secimli");
  EXPECT_EQ((std::pair{g.minSecim, g.maxSecim}), (std::pair<int64_t, int64_t>{1, 1}));
  EXPECT_EQ(g.grupProductId, "garnitur");
  EXPECT_TRUE(g.secimler.empty()) << "the choice product supplies the choices";
  // The component stays and only its own stored choice goes.
  EXPECT_EQ(g.silinecekSecimler, std::vector<std::string>{"g-kendi"});

  const auto& s = p.bilesenler[1];
  EXPECT_EQ(s.ad, "Burger") << "a fixed component without a name takes its product's";
  EXPECT_EQ(s.tip, "sabit");
  EXPECT_EQ(s.sira, 1);
  ASSERT_EQ(s.secimler.size(), 1u) << "exactly the first row with a product";
  // "s2" was not marked as the default on the screen, but the only choice of a fixed component is
  // written as one. It takes position 0 although it was the second row.
  EXPECT_EQ(s.secimler[0], (ComboSecimYazimi{std::string("s2"), "burger", 300, true, 0}));
  // "s1" still has a row on the screen; without a product that row is not written, so its stored
  // choice is removed.
  EXPECT_EQ(s.silinecekSecimler, std::vector<std::string>{"s1"});

  const auto& e = p.bilesenler[2];
  EXPECT_EQ(e.ad, "Seçenek");
  EXPECT_EQ(e.minSecim, 0) << "optional";
  ASSERT_EQ(e.secimler.size(), 2u) << "rows without a product are left out";
  EXPECT_EQ(e.secimler[0], (ComboSecimYazimi{std::nullopt, "kola", 0, true, 0}));
  // "ayran" is the third row on the screen but gets position 1, because the row without a product
  // is not counted. "2,5" is 250 kuruş.
  EXPECT_EQ(e.secimler[1], (ComboSecimYazimi{std::nullopt, "ayran", 250, false, 1}));
  // Only the component is listed; its choice "e1" appears in no deletion list of the plan.
  EXPECT_EQ(p.silinecekBilesenler, std::vector<std::string>{"b-eski"});
}

TEST(YapiKurallari, AComboKeepsNoListPriceOfZero) {
  // "paket" has a stored price of 1500 and is now typed as 0; "gel-al" has a price but no stored
  // row yet.
  const std::vector<ListeFiyatGirdisi> satirlar = {{"paket", "0"}, {"gel-al", "180"}};
  const std::vector<KayitliListeFiyati> kayitli = {{"k1", "paket", 1500}};
  const auto urun = listeFiyatPlani(true, satirlar, kayitli);
  EXPECT_EQ(urun.guncelle, (std::vector<std::pair<std::string, int64_t>>{{"k1", 0}})) << "a product keeps 0";
  // The last argument is the only difference from the call above, so the changed plan comes from
  // it alone.
  const auto kombo = listeFiyatPlani(true, satirlar, kayitli, false);
  EXPECT_TRUE(kombo.guncelle.empty());
  EXPECT_EQ(kombo.sil, std::vector<std::string>{"k1"}) << "a combo's 0 removes its row";
  // The zero rule leaves other lists alone: "180" is still added, as 18000 kuruş.
  EXPECT_EQ(kombo.ekle, (std::vector<std::pair<std::string, int64_t>>{{"gel-al", 18000}}));
}

}  // namespace
}  // namespace tabvela::data::katalog
