/*
 * Checks the copy preview and both message texts with small hand-made menus and no backend. E and
 * B build screens and buttons of menu "m" with just the fields the count looks at. The first test
 * puts each kind of button and match into one menu, so one expected KopyaSayilari covers the rules
 * together.
 */
#include "app/data/menu/menu_kopya.h"

#include <gtest/gtest.h>

namespace tabvela::data::menu {
namespace {

// Without `ust` the parent stays unset, which is what makes it a main screen.
MenuEkrani E(const char* id, const char* ust = nullptr) {
  MenuEkrani e;
  e.id = id;
  e.menuId = "m";
  if (ust) e.parentEkranId = std::string(ust);
  return e;
}
MenuButonu B(const char* ekran, const char* tip, const char* urun = nullptr) {
  MenuButonu b;
  b.ekranId = ekran;
  b.tip = tip;
  if (urun) b.productId = std::string(urun);
  return b;
}

TEST(MenuKopya, ThePreviewCountsWhatTheCopyCarries) {
  // "yetim" names a parent that is not in the list, so three of the four screens are counted.
  const std::vector<MenuEkrani> ekranlar = {E("sicak"), E("caylar", "sicak"), E("yetim", "silinmis"), E("tatli")};
  // Çay and Kahve match. Sahlep is skipped because its target may not be sold alone, and
  // "silinmis" because the source list lacks it, which makes two. The discount button is the one
  // under islem; the sub-screen link and the button on "yetim" count nowhere.
  const std::vector<MenuButonu> butonlar = {B("caylar", "urun", "cay"),   B("sicak", "urun", "kahve"),
                                            B("sicak", "urun", "sahlep"), B("sicak", "alt_ekran"),
                                            B("tatli", "indirim"),        B("yetim", "urun", "cay"),
                                            B("sicak", "urun", "silinmis")};
  const std::vector<CsvUrun> kaynak = {{"cay", "Çay", std::string("S-1")}, {"kahve", "Kahve", std::nullopt},
                                       {"sahlep", "Sahlep", std::string("S-9")}};
  // "Demli çay" differs from "Çay", so only the SKU can match it, across case. "KAHVE" has no SKU
  // and can match only by name.
  const std::vector<CsvUrun> hedef = {{"y-cay", "Demli çay", std::string("s-1")},
                                      {"y-kahve", "KAHVE", std::nullopt},
                                      {"y-sahlep", "Sahlep", std::nullopt, true, true}};  // sold only inside an option
  const auto k = kopyaOnizlemesi("m", ekranlar, butonlar, kaynak, hedef);
  EXPECT_EQ(k, (KopyaSayilari{.ekran = 3, .urun = 2, .atlanan = 2, .islem = 1}));
  EXPECT_EQ(kopyaOnizlemeMetni(k), "3 ekran · 2 ürün butonu eşleşti · 2 ürün hedefte YOK (atlanacak) · 1 işlem butonu taşınmayacak");
  // Zero counts leave their part of the sentence out.
  EXPECT_EQ(kopyaOnizlemeMetni({.ekran = 1, .urun = 4}), "1 ekran · 4 ürün butonu eşleşti");
}

TEST(MenuKopya, TheResultSaysWhatStayedBehind) {
  EXPECT_EQ(kopyalandiMetni("Kış", {.ekran = 2, .urun = 3}), "\"Kış\" hedef işletmeye kopyalandı. Menü hedefte YAYINLANMAMIŞ olarak başlar.");
  EXPECT_EQ(kopyalandiMetni("Kış", {.ekran = 2, .urun = 3, .atlanan = 1, .islem = 2}),
            "\"Kış\" hedef işletmeye kopyalandı. 1 ürün butonu hedefte bulunamadığı için atlandı. 2 işlem butonu "
            "(indirim/talimat/profil) taşınmadı — bunlar işletmeye özgüdür. Menü hedefte YAYINLANMAMIŞ olarak başlar.");
}

}  // namespace
}  // namespace tabvela::data::menu
