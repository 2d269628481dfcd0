#include <gtest/gtest.h>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/platform/platform_islemleri.h"

namespace tabvela::data::platform {
namespace {

using adisyon::ParaIslemleri;

// The line builder is the platform subsystem's: each case sets its own.
class PlatformIslemleri : public ParaIslemleri {
 protected:
  void TearDown() override {
    platformKalemUreticiAyarla({});
    ParaIslemleri::TearDown();
  }
};

TEST_F(PlatformIslemleri, PlatformLinesAreWrittenOnceIntoAnEmptyBill) {
  platformKalemUreticiAyarla([](const Satir&) {
    return std::vector<PlatformKalemi>{{"ps-1-0", std::string("p-burger"), "Burger", 20000, "g-1", std::nullopt, std::nullopt},
                                       {"ps-1-0-0", std::nullopt, "Ekstra peynir", 1500, "g-1", std::string("ps-1-0"), std::nullopt}};
  });
  adisyon::openPaketTab("b1", std::nullopt, "t-p", {"paket", "", "", "", ""});
  const auto siparis = db().getAll("SELECT 'b1' AS business_id, 't-p' AS tab_id")[0];
  auto kaynak = bosCozumKaynak();
  kaynak.urunler["p-burger"] = {"p-burger", std::string("izgara"), 20, std::nullopt, std::nullopt, false};
  EXPECT_EQ(platformKalemleriniYazYerel(siparis, kaynak, true), 2);
  EXPECT_EQ(platformKalemleriniYazYerel(siparis, kaynak, true), 2);  // nothing doubled
  const auto k = db().getAll("SELECT * FROM order_items WHERE tab_id = 't-p' ORDER BY rowid");
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].metin("prep_station"), "izgara");
  EXPECT_EQ(k[0].sayi("kdv_orani"), 20);
  EXPECT_EQ(k[0].metin("durum"), "yeni");
  EXPECT_EQ(k[1].metin("prep_station"), "mutfak");  // unknown product: the default station
  EXPECT_EQ(k[1].sayi("kdv_orani"), 10);
  EXPECT_EQ(k[1].metin("modifier_parent_id"), "ps-1-0");

  platformKomutYazYerel({"b1", "bg-1", "ps-1", "kabul", std::nullopt, std::string("u1"), "pk-1"});
  EXPECT_EQ(tum("platform_komutlari")[0].metin("parametre"), "{}");
  EXPECT_EQ(tum("platform_komutlari")[0].metin("durum"), "bekliyor");
  satisSiniriAyarla("b1", "p-burger", 5, std::string("u1"));
  EXPECT_EQ(tum("satis_sinirlari")[0].sayi("sinir"), 5);
  satisSiniriAyarla("b1", "p-burger", std::nullopt, std::string("u1"));
  ASSERT_EQ(tum("satis_sinirlari").size(), 2u);
  EXPECT_FALSE(tum("satis_sinirlari")[1].sayi("sinir")) << "a removal is a row without a limit";
}

}  // namespace
}  // namespace tabvela::data::platform
