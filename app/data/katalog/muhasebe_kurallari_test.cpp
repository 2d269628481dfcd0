#include "app/data/katalog/muhasebe_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::data::katalog {
namespace {

TEST(MuhasebeKurallari, NamesCollideByTheirTurkishLowerCaseKey) {
  const std::vector<AdliKayit> gruplar = {{"g1", "Tatlılar"}, {"g2", "Sıcak İçecekler"}};
  struct D {
    const char* ad;
    const char* kendi;
    bool beklenen;
  };
  const D durumlar[] = {
      {" tatlılar", "", true},         // a leading blank and lower case
      {"TATLILAR", "", true},          // I is the capital of ı
      {"tatlilar", "", false},         // i is another letter
      {"sıcak içecekler ", "", true},  // İ lowers to i
      {"Tatlılar", "g1", false},       // its own name
      {"  ", "", false},               // no key
  };
  for (const auto& d : durumlar) EXPECT_EQ(adCakisiyor(d.ad, gruplar, d.kendi), d.beklenen) << d.ad;
}

TEST(MuhasebeKurallari, AGroupWithProductsIsNotDeleted) {
  EXPECT_EQ(grupSilmeEngeli("Tatlılar", 0, true), "");
  EXPECT_EQ(grupSilmeEngeli("Tatlılar", 2, false),
            "\"Tatlılar\" grubunda 2 ürün var. Önce o ürünleri başka bir gruba taşı — grupsuz ürünün KDV'si ve üretim "
            "merkezi çözülemez.");
  EXPECT_NE(grupSilmeEngeli("Tatlılar", 1, true).find("Pasife al"), std::string::npos);
}

TEST(MuhasebeKurallari, GeneralLicenceCorrections) {
  const std::map<std::string, int64_t> oranlar = {{"p10", 10}, {"p20", 20}, {"p0", 0}};
  const std::vector<GrupProfili> gruplar = {
      {"g1", "Yiyecekler", std::string("p10")}, {"g2", "Bar", std::string("p20")}, {"g3", "Profilsiz", std::nullopt},
      {"g4", "Muaf", std::string("p0")},        {"g5", "Silinmiş profil", std::string("yok")}};
  std::vector<std::string> adlar;
  for (const auto& g : yirmininAltindakiGruplar(gruplar, oranlar)) adlar.push_back(g.id);
  EXPECT_EQ(adlar, (std::vector<std::string>{"g1", "g4"}));

  const auto urunler = yirmininAltindakiUrunler({{"u1", "p10"}, {"u2", "p20"}}, oranlar);
  ASSERT_EQ(urunler.size(), 1u);
  EXPECT_EQ(urunler[0].first, "u1");

  EXPECT_EQ(barRuhsatiProfili({{"a", "Bar ruhsatı %20", 20}, {"b", "Bar Ruhsatı %20", 18}}), std::nullopt);
  EXPECT_EQ(barRuhsatiProfili({{"a", "KDV %20", 20}, {"b", "Bar Ruhsatı %20", 20}}), std::optional<std::string>("b"));
}

}  // namespace
}  // namespace tabvela::data::katalog
