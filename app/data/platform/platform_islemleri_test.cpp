#include <gtest/gtest.h>

#include <tuple>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/platform/platform_islemleri.h"
#include "app/data/platform/platform_kalemleri.h"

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
  EXPECT_EQ(k[1].metin("prep_station"), "izgara");  // an option is made at its unit's station
  EXPECT_EQ(k[1].sayi("kdv_orani"), 10);             // unknown product: the default rate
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


TEST(PlatformKimligi, DependsOnlyOnTheKeyAndHasTheShapeOfAVersion8Uuid) {
  const struct {
    const char* anahtar;
    const char* kimlik;
  } durumlar[] = {
      {"platform|abc|gonderim", "cd758f43-e078-8162-ab87-80b057f472c8"},
      {"platform|abc|kalem|0|0", "d57ca394-ec05-8041-8434-7e7cc59ed047"},
      {"platform|abc|kalem|0|0|secenek|0", "3e2c0a08-3c90-8355-ba86-eabf2dff53ad"},
      {"", "e3b0c442-98fc-8c14-9afb-f4c8996fb924"},
  };
  for (const auto& d : durumlar) {
    const std::string k = platformKimlik(d.anahtar);
    EXPECT_EQ(k, d.kimlik) << d.anahtar;
    ASSERT_EQ(k.size(), 36u);
    EXPECT_EQ(k[14], '8') << d.anahtar;
    EXPECT_NE(std::string("89ab").find(k[19]), std::string::npos) << d.anahtar;
  }
}

// An order of one burger ×3 with two options and one plain tea: the options
// follow each unit, are made where the unit is made, and carry their own VAT.
TEST_F(PlatformIslemleri, AnOrdersLinesFollowItsUnitsAndOptionsWithIdsOfTheirPlace) {
  const std::string kalemler = R"([
    {"sira": 2, "product_id": "p-burger", "urun_ad": "Burger", "birim_fiyat": 20000, "miktar": 3, "not_": "az pişmiş",
     "cocuklar": [{"product_id": "p-sos", "urun_ad": "Sos", "birim_fiyat": 500},
                  {"product_id": null, "urun_ad": "Ekstra peynir", "birim_fiyat": 1500}]},
    {"sira": 5, "product_id": "p-cay", "urun_ad": "Çay", "birim_fiyat": 3000, "miktar": 1}])";
  const auto siparis = db().getAll("SELECT 'abc' AS id, 'b1' AS business_id, 't-p' AS tab_id, ? AS kalemler",
                                   {kalemler})[0];
  auto kaynak = bosCozumKaynak();
  kaynak.urunler["p-burger"] = {"p-burger", std::string("izgara"), 20, std::nullopt, std::nullopt, false};
  kaynak.urunler["p-sos"] = {"p-sos", std::string("yok"), 1, std::nullopt, std::nullopt, false};
  kaynak.urunler["p-cay"] = {"p-cay", std::string("yok"), 10, std::nullopt, std::nullopt, false};
  kaynak.merkez.merkezler["m-izgara"] = {"m-izgara", "Izgara", std::nullopt};
  kaynak.merkez.urunBag["p-burger"] = {{"m-izgara", false}};
  const auto s = platformKalemSatirlari(siparis, kaynak, true);
  ASSERT_EQ(s.size(), 10u);
  const std::string gonderim = platformKimlik("platform|abc|gonderim");
  for (int n = 0; n < 3; ++n) {
    const std::string birim = "platform|abc|kalem|2|" + std::to_string(n);
    const auto& u = s[n * 3];
    EXPECT_EQ(u.kalem.id, platformKimlik(birim));
    EXPECT_EQ(u.kalem.not_, "az pişmiş");
    EXPECT_FALSE(u.kalem.modifierParentId);
    EXPECT_EQ((std::tuple{u.cozum.prepStation, u.cozum.kdvOrani, u.cozum.merkezId, u.durum}),
              (std::tuple{std::string("izgara"), int64_t{20}, std::optional<std::string>("m-izgara"),
                          std::string("yeni")}));
    for (int b = 0; b < 2; ++b) {
      const auto& o = s[n * 3 + 1 + b];
      EXPECT_EQ(o.kalem.id, platformKimlik(birim + "|secenek|" + std::to_string(b)));
      EXPECT_EQ(o.kalem.modifierParentId, u.kalem.id);
      EXPECT_FALSE(o.kalem.not_);
      EXPECT_EQ((std::tuple{o.cozum.prepStation, o.cozum.merkezId, o.durum}),
                (std::tuple{u.cozum.prepStation, u.cozum.merkezId, u.durum}));
    }
    EXPECT_EQ(s[n * 3 + 1].cozum.kdvOrani, 1);   // the sauce's own rate
    EXPECT_EQ(s[n * 3 + 2].cozum.kdvOrani, 10);  // unmatched: the business default
  }
  EXPECT_EQ(s[9].kalem.id, platformKimlik("platform|abc|kalem|5|0"));
  EXPECT_EQ(s[9].durum, "teslim");  // no station: nothing for the kitchen
  for (const auto& r : s) EXPECT_EQ(r.kalem.gonderimId, gonderim);

  for (const char* bozuk : {"{", "{}", "\"[]\"", ""}) {
    const auto b = db().getAll("SELECT 'abc' AS id, 'b1' AS business_id, 't-p' AS tab_id, ? AS kalemler",
                               {std::string(bozuk)})[0];
    EXPECT_TRUE(platformKalemSatirlari(b, kaynak, true).empty()) << bozuk;
  }
}

}  // namespace
}  // namespace tabvela::data::platform
