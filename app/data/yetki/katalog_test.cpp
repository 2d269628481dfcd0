#include "app/data/yetki/katalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/data/yetki/roller.h"

namespace tabvela::data::yetki {
namespace {

TEST(YetkiKatalogu, ThirtyFourUniqueKeysOnTwoAxes) {
  ASSERT_EQ(std::size(YETKILER), 34u);
  std::set<std::string_view> anahtarlar;
  int pos = 0, yonetim = 0;
  for (const auto& t : YETKILER) {
    EXPECT_TRUE(anahtarlar.insert(t.anahtar).second) << t.anahtar;
    EXPECT_FALSE(t.etiket.empty() || t.aciklama.empty()) << t.anahtar;
    if (t.eksen == EKSEN_POS) ++pos;
    else if (t.eksen == EKSEN_YONETIM) ++yonetim;
    else ADD_FAILURE() << t.anahtar << " eksen " << t.eksen;
    EXPECT_EQ(yetkiTanimi(t.anahtar), &t);
    EXPECT_EQ(YETKI_EKSEN(t.anahtar), t.eksen);
  }
  EXPECT_EQ(pos, 25);
  EXPECT_EQ(yonetim, 9);
  EXPECT_EQ(yetkiTanimi("bilinmeyen"), nullptr);
  EXPECT_EQ(YETKI_EKSEN("bilinmeyen"), "");
  EXPECT_EQ(YETKI_EKSEN("ciro_gor"), EKSEN_YONETIM);  // a management key outside its section
}

TEST(YetkiKatalogu, SectionsTileTheCatalogueInOrder) {
  std::vector<std::string_view> basliklar;
  const YetkiTanimi* sonraki = std::data(YETKILER);
  for (const auto& b : YETKI_GRUPLARI) {
    basliklar.push_back(b.baslik);
    EXPECT_FALSE(b.yetkiler.empty()) << b.baslik;
    EXPECT_EQ(b.yetkiler.data(), sonraki) << b.baslik;  // no gap, no overlap
    sonraki = b.yetkiler.data() + b.yetkiler.size();
    if (b.baslik == "Yönetim")
      for (const auto& t : b.yetkiler) EXPECT_EQ(t.eksen, EKSEN_YONETIM) << t.anahtar;
  }
  EXPECT_EQ(sonraki, std::data(YETKILER) + std::size(YETKILER));
  EXPECT_EQ(basliklar, (std::vector<std::string_view>{"Masa & Tabvela", "Para & Kasa", "Yönetim",
                                                      "Görünürlük & Raporlar"}));
  EXPECT_EQ(YETKI_GRUPLARI[0].yetkiler.front().anahtar, "salon_gor");
  EXPECT_EQ(YETKI_GRUPLARI[1].yetkiler.front().anahtar, "odeme_al");
  EXPECT_EQ(YETKI_GRUPLARI[2].yetkiler.front().anahtar, "menu_yonet");
  EXPECT_EQ(YETKI_GRUPLARI[3].yetkiler.front().anahtar, "ciro_gor");
}

TEST(BoYetkileri, FiveKeysWhoseRequirementsExist) {
  ASSERT_EQ(std::size(BO_YETKILER), 5u);
  std::set<std::string_view> onceki;
  for (const auto& t : BO_YETKILER) {
    if (!t.gerekir.empty()) EXPECT_TRUE(onceki.count(t.gerekir)) << t.anahtar;
    EXPECT_TRUE(onceki.insert(t.anahtar).second) << t.anahtar;
  }
  EXPECT_EQ(BO_YETKILER[1].anahtar, "kullanici");
  EXPECT_EQ(BO_YETKILER[1].gerekir, "ayar");
}

TEST(RollerVeTipler, LabelTables) {
  EXPECT_EQ(etiketi(ROL_ETIKET, SAHIP), "Sahip");
  EXPECT_EQ(etiketi(ROL_ETIKET, "mutfak"), "Mutfak / Bar");
  EXPECT_EQ(etiketi(ROL_ETIKET, PANEL_ROLU), "Yönetim paneli");
  EXPECT_EQ(etiketi(ROL_ETIKET, "misafir"), "");

  // Labels and descriptions of group types list the same types in the same order.
  ASSERT_EQ(std::size(GRUP_TIP_AD), std::size(GRUP_TIP_ACIKLAMA));
  for (size_t i = 0; i < std::size(GRUP_TIP_AD); ++i) EXPECT_EQ(GRUP_TIP_AD[i].deger, GRUP_TIP_ACIKLAMA[i].deger);
  EXPECT_EQ(GRUP_TIP_AD[0].deger, "salon");  // the default choice comes first

  // Without courier features no group gets the courier duty.
  ASSERT_FALSE(KURYE_GORUNUR);
  ASSERT_EQ(POS_GOREV_SECIM.size(), 3u);
  for (const auto& g : POS_GOREV_SECIM) EXPECT_NE(g.deger, "kurye");
  EXPECT_EQ(std::size(POS_GOREV_SECENEKLER), 4u);
}

}  // namespace
}  // namespace tabvela::data::yetki
