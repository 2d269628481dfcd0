/*
 * Checks the form's two pure steps without a database or a screen: which fields block a save, as a
 * table of cases, and which column values a form and its save context produce. The second test
 * converts the same form twice, changing only the price type and the group name in between.
 */
#include "app/screens/katalog/urun_formu.h"

#include <gtest/gtest.h>

namespace tabvela::screens::katalog {
namespace {

TEST(UrunFormu, WhatASaveRefuses) {
  struct D {
    const char* ne;
    const char* ad;
    const char* fiyat;
    const char* tip;
    const char* grup;
    bool ad_, fiyat_, grup_;
  };
  // Each row sets all three flags, so a case also proves that the other checks stay quiet. The
  // last row fails on name and group together, which shows that the check does not stop at the
  // first gap.
  const D durumlar[] = {
      {"complete", "Çay", "16,00", "sabit", "g", false, false, false},
      {"a fixed price of 0", "Çay", "0", "sabit", "g", false, true, false},
      {"an empty fixed price", "Çay", "", "sabit", "g", false, true, false},
      {"price typed at sale time needs none", "Özel", "", "acik", "g", false, false, false},
      {"a free product needs none", "İkram", "", "fiyatsiz", "g", false, false, false},
      {"blank name, no group", "  ", "5", "sabit", "", true, false, true},
  };
  for (const auto& d : durumlar) {
    UrunFormu f;
    f.ad = d.ad;
    f.fiyat = d.fiyat;
    f.fiyatTipi = d.tip;
    f.grupId = d.grup;
    const auto r = formuDenetle(f);
    EXPECT_EQ(r.adEksik, d.ad_) << d.ne;
    EXPECT_EQ(r.fiyatEksik, d.fiyat_) << d.ne;
    EXPECT_EQ(r.grupEksik, d.grup_) << d.ne;
  }
}

TEST(UrunFormu, ColumnsOfASave) {
  UrunFormu f;
  f.ad = "  Limonata ";
  f.fiyat = "45,50";
  f.grupId = "g1";
  // The first two codes are equal once trimmed and the third is empty, so only 869 and 870 remain.
  f.barkodlar = {" 869 ", "869", "", "870"};
  f.stokTakip = false;
  f.kritikStok = "5";
  f.stokSatisDusmez = true;
  f.sku = "  ";
  KayitBaglami b;
  // The space before this name and the one after "içecekler " are trimmed; İ must lower to a plain
  // i for the two to match.
  b.grupAdi = " İÇECEKLER";
  b.mevcutKategori = "eski";
  b.kategoriler = {{"k1", "Yemekler"}, {"k2", "içecekler "}};
  b.profilOrani = 0;
  b.ruhsatTuru = "genel";
  auto a = formAlanlari(f, b);
  EXPECT_EQ(a.ad, "Limonata");
  EXPECT_EQ(a.fiyat, 4550);
  EXPECT_EQ(a.categoryId, std::optional<std::string>("k2"));  // named like the group, Turkish lower case
  EXPECT_EQ(a.kdvOrani, 20);                                  // a 0 % profile: licence 'genel'
  EXPECT_EQ(a.barkod, std::optional<std::string>("869,870"));  // equal codes stored once
  EXPECT_EQ(a.sku, std::nullopt);
  EXPECT_EQ(a.kritikStok, std::nullopt);  // no stock tracking: no target, and sales reduce stock
  EXPECT_FALSE(a.stokSatisDusmez);

  // f.fiyat still holds "45,50", so the 0 below comes from the price type and not from an empty
  // field.
  f.fiyatTipi = "acik";
  b.grupAdi = "Tatlılar";  // no category of that name: the current one stays
  a = formAlanlari(f, b);
  EXPECT_EQ(a.fiyat, 0);
  EXPECT_EQ(a.categoryId, std::optional<std::string>("eski"));
}

}  // namespace
}  // namespace tabvela::screens::katalog
