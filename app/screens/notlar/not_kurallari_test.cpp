/*
 * Pins down the note rules as plain functions, with no screen or backend involved. Small tables of
 * cases cover the counts, chip labels, display texts and the bill's own note. One longer test
 * walks the save path: stored notes become sheet rows, the rows are edited the way a user would
 * tap them, and the resulting plan is compared with the exact deletions and additions expected.
 */
#include "app/screens/notlar/not_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::notlar {
namespace {

// Builds a bill-scope note unless told otherwise. The seat and course numbers stay empty and
// fiseYaz stays true, so a "koltuk" note made here is told apart by its kapsam alone.
TabvelaNotu notu(std::string id, std::string tip, std::string metin, std::optional<std::string> hazir = std::nullopt,
                 std::string kapsam = "tabvela") {
  TabvelaNotu n;
  n.id = std::move(id);
  n.tip = std::move(tip);
  n.metin = std::move(metin);
  n.hazirNotId = std::move(hazir);
  n.kapsam = std::move(kapsam);
  return n;
}

// Each entry differs in what it exercises: h2 alone has its print flag off, so a lost flag shows
// up, h3 is inactive, and h4 is of a kind other than allergen.
const std::vector<HazirNot> HAZIR = {
    {"h1", "Laktoz", "alerjen", true, true},
    {"h2", "Gluten", "alerjen", true, false},
    {"h3", "Fıstık", "alerjen", false, true},  // not active
    {"h4", "Az buzlu", "icecek", true, true},
};

TEST(NotKurallari, CountsAndChips) {
  struct D {
    const char* ne;
    std::vector<TabvelaNotu> notlar;
    bool tabvelaNotu;
    const char *ilk, *ikinci;
    int alerjen, not_;
  };
  // In the last case the "mutfak" note and the bill's own note make 2, since every kind except
  // "alerjen" counts as a note.
  const D durumlar[] = {
      {"nothing", {}, false, "Alerjen ekle", "Not ekle", 0, 0},
      {"only the bill's own note", {}, true, "Notlar", "Alerjen ekle", 0, 1},
      {"seat notes do not count",
       {notu("n1", "alerjen", "⚠️ Alerjen: Susam", std::nullopt, "koltuk"), notu("n2", "not", "Az tuz")},
       false, "Notlar", "Alerjen ekle", 0, 1},
      {"allergens keep their chip first",
       {notu("n1", "alerjen", "⚠️ Alerjen: Susam"), notu("n2", "mutfak", "Az tuz")}, true, "Alerjenler", "Notlar", 1,
       2},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ne);
    const auto s = notSayilari(d.notlar, d.tabvelaNotu);
    EXPECT_EQ(s.alerjen, d.alerjen);
    EXPECT_EQ(s.not_, d.not_);
    // The labels compared here carry no number even when the count is above 0; the screen appends
    // it from sayi.
    const auto c = notCipleri(s);
    EXPECT_EQ(c[0].etiket, d.ilk);
    EXPECT_EQ(c[1].etiket, d.ikinci);
  }
  EXPECT_EQ(eylemAltMetni(0), "Ekle");
  EXPECT_EQ(eylemAltMetni(3), "Görüntüle · 3");
}

TEST(NotKurallari, PrefixIsStoredForAllergensAndStrippedForDisplay) {
  struct D {
    const char *metin, *gorunen;
  };
  // The second case has a warning sign without its invisible variation selector and no space after
  // the colon; the last has the sign but no "Alerjen:".
  const D durumlar[] = {{"⚠️ Alerjen: Laktoz", "Laktoz"}, {"⚠ Alerjen:Susam", "Susam"}, {"Alerjen: Fıstık", "Fıstık"},
                        {"Az buzlu", "Az buzlu"}, {"  ⚠️  Laktoz ", "Laktoz"}};
  for (const auto& d : durumlar) EXPECT_EQ(gorunenMetin(d.metin), d.gorunen) << d.metin;
  EXPECT_EQ(saklanacakMetin(NotTuru::Alerjen, " Susam "), "⚠️ Alerjen: Susam");
  EXPECT_EQ(saklanacakMetin(NotTuru::Not, " Az tuz "), "Az tuz");
}

TEST(NotKurallari, SheetRowsAndWhatSavingDeletesAndAdds) {
  // Covers the four ways a note can land: behind a ready row (n1), as an own row (n2), among the
  // seat notes (n3), or left out because it is of the other kind (n4).
  const std::vector<TabvelaNotu> notlar = {
      notu("n1", "alerjen", "⚠️ Alerjen: Laktoz", "h1"), notu("n2", "alerjen", "⚠️ Alerjen: Susam"),
      notu("n3", "alerjen", "⚠️ Alerjen: Yumurta", std::nullopt, "koltuk"), notu("n4", "not", "Az tuz")};
  auto s = notSayfasi(NotTuru::Alerjen, HAZIR, notlar);
  ASSERT_EQ(s.hazir.size(), 2u);  // the inactive and the non-allergen ready notes are left out
  EXPECT_TRUE(s.hazir[0].secili);
  EXPECT_EQ(s.hazir[0].mevcutNotId, "n1");
  EXPECT_FALSE(s.hazir[1].secili);
  EXPECT_FALSE(s.hazir[1].fiseYaz);
  ASSERT_EQ(s.ozel.size(), 1u);
  EXPECT_EQ(s.ozel[0].ad, "Susam");
  ASSERT_EQ(s.yerlesik.size(), 1u);
  EXPECT_EQ(seciliMetni(s.hazir), "(1 seçili)");
  // An untouched sheet must save nothing: checked rows already have their notes, and the unchecked
  // Gluten row has none to delete.
  EXPECT_TRUE(kayitPlani(NotTuru::Alerjen, s, {}, std::nullopt, "").bosMu());

  // Unchecking the ready allergen deletes exactly its note; a typed one is added with the prefix.
  s.hazir[0].secili = false;
  s.ozel.push_back(*ozelSatir(" Kereviz ", 1));
  auto p = kayitPlani(NotTuru::Alerjen, s, {"n3"}, std::nullopt, "");
  // The comparison is order-sensitive: notes of unchecked rows come first, then the removed seat
  // notes. n2 is absent because its row is still checked.
  EXPECT_EQ(p.silinecek, (std::vector<std::string>{"n1", "n3"}));
  ASSERT_EQ(p.eklenecek.size(), 1u);
  EXPECT_EQ(p.eklenecek[0].metin, "⚠️ Alerjen: Kereviz");
  EXPECT_EQ(p.eklenecek[0].tip, "alerjen");
  EXPECT_FALSE(p.eklenecek[0].hazirNotId);
  EXPECT_FALSE(p.tabvelaNotu);  // allergens never touch the bill's own note

  // Checking it again (with its note gone) adds a new one from the ready note, with its print flag.
  auto s2 = notSayfasi(NotTuru::Alerjen, HAZIR, {});
  // With no stored notes the row has no mevcutNotId, which is what turns a checked row into an
  // addition.
  s2.hazir[1].secili = true;
  p = kayitPlani(NotTuru::Alerjen, s2, {}, std::nullopt, "");
  ASSERT_EQ(p.eklenecek.size(), 1u);
  EXPECT_EQ(p.eklenecek[0].hazirNotId, "h2");
  EXPECT_EQ(p.eklenecek[0].metin, "⚠️ Alerjen: Gluten");
  EXPECT_FALSE(p.eklenecek[0].fiseYaz);
  EXPECT_FALSE(ozelSatir("   ", 2));
}

TEST(NotKurallari, TheBillsOwnNoteChangesOnlyWhenItsTrimmedTextDoes) {
  const auto s = notSayfasi(NotTuru::Not, HAZIR, {});
  struct D {
    std::optional<std::string> eski;
    const char* yeni;
    std::optional<std::string> sonuc;
  };
  // An empty result means "leave it alone", while an empty string means "clear it", so blank text
  // gives a different answer with and without an earlier note.
  const D durumlar[] = {{std::nullopt, "", std::nullopt},
                        {std::string("Pencere"), " Pencere ", std::nullopt},
                        {std::string("Pencere"), "  ", std::string("")},
                        {std::nullopt, " Doğum günü ", std::string("Doğum günü")}};
  for (const auto& d : durumlar) EXPECT_EQ(kayitPlani(NotTuru::Not, s, {}, d.eski, d.yeni).tabvelaNotu, d.sonuc);
}

TEST(NotKurallari, LineNoteIsCutAt120Characters) {
  std::string uzun;
  for (int i = 0; i < 130; ++i) uzun += "ş";
  // The input is 130 letters or 260 bytes; a cut by bytes would have left 120 bytes instead of
  // 240.
  EXPECT_EQ(kalemNotuKirp(uzun).size(), 240u);  // 120 two-byte letters
  EXPECT_EQ(kalemNotuKirp("Az pişmiş"), "Az pişmiş");
}

}  // namespace
}  // namespace tabvela::screens::notlar
