#include "app/screens/ayarlar/okc_kurallari.h"

#include <gtest/gtest.h>

namespace tabvela::screens::ayarlar {
namespace {

TEST(OkcKurallari, DepartmentsAndEachGroupsMapping) {
  EXPECT_EQ(kisimlarOku(std::string(R"({"kisimlar":[{"kisimNo":1,"ad":"Yiyecek","kdvBazPuan":1000},{"ad":"adsız"},)"
                                    R"({"kisimNo":2,"ad":"İçecek","kdvBazPuan":2000}]})")),
            (std::vector<OkcKisim>{{1, "Yiyecek", 1000}, {2, "İçecek", 2000}}));
  EXPECT_TRUE(kisimlarOku(std::string("bozuk")).empty());
  EXPECT_TRUE(kisimlarOku(std::nullopt).empty());

  const std::vector<OkcKisim> onYirmi = {{1, "Yiyecek", 1000}, {2, "İçecek", 2000}};
  const std::vector<OkcKisim> ikiOn = {{1, "Yiyecek", 1000}, {3, "Tatlı", 1000}};
  struct D {
    const char* ad;
    std::optional<double> oran;
    std::optional<int64_t> esli;
    int64_t farkli;
    const std::vector<OkcKisim>& kisimlar;
    GrupEslemesi beklenen;
  };
  const D durumlar[] = {
      {"one department of the rate", 10, {}, 0, onYirmi, {1, "KDV %10 · kendiliğinden K1 Yiyecek", ""}},
      {"two of the rate", 10, {}, 0, ikiOn, {{}, "KDV %10", "Aynı KDV'li birden çok kısım var — birini seçin."}},
      {"none of the rate", 1, {}, 0, onYirmi,
       {{}, "KDV %1", "Cihazda %1 KDV'li kısım yok — bu gruptaki satışlar ÖKC'ye gönderilemez."}},
      {"no tax profile", {}, {}, 0, onYirmi,
       {{}, "Vergi profili yok", "Cihazda %? KDV'li kısım yok — bu gruptaki satışlar ÖKC'ye gönderilemez."}},
      {"mapped by hand", 10, 3, 0, ikiOn, {{}, "KDV %10", ""}},
      {"products of another rate", 20, 2, 4, onYirmi,
       {{}, "KDV %20", "4 ürün grubun oranından farklı KDV'li; o ürünler bu kısma yazılamaz."}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(grupEslemesi(d.oran, d.esli, d.farkli, d.kisimlar), d.beklenen) << d.ad;
  EXPECT_TRUE(kisimUygun(10, {1, "", 1000}));
  EXPECT_FALSE(kisimUygun(10, {2, "", 2000}));
  EXPECT_FALSE(kisimUygun(std::nullopt, {1, "", 1000}));
  EXPECT_EQ(oranMetni(8.5), "%8,5");
}

TEST(OkcKurallari, ModeChanges) {
  const auto acikOdemeli = kipEngeli("kapali", "sanal", 1, std::nullopt);
  ASSERT_TRUE(acikOdemeli);
  EXPECT_EQ(acikOdemeli->baslik, "Önce bu tabvelaları kapatın");
  EXPECT_EQ(acikOdemeli->mesaj.rfind("1 açık tabvelada uygulamada alınmış ödeme var.", 0), 0u);
  EXPECT_EQ(kipEngeli("kapali", "sanal", 0, std::nullopt), std::nullopt);
  EXPECT_EQ(kipEngeli("sanal", "kapali", 3, std::string("sanal")), std::nullopt);
  EXPECT_EQ(kipEngeli("sanal", "canli", 0, std::string("sanal"))->baslik, "Canlı kip açılamaz");
  EXPECT_EQ(kipEngeli("sanal", "canli", 0, std::string("token")), std::nullopt);
  EXPECT_EQ(kipAdi("sanal"), "Sanal (test)");
  EXPECT_EQ(kipAdi("bilinmez"), "Kapalı");
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
