#include "app/data/platform/okumalar.h"

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::platform {
namespace {

using namespace okuma;

class Platformlar : public OkumaTabani {
 protected:
  void SetUp() override {
    ekle("platform_baglantilari", {{"id", M("pb1")}, {"business_id", M("b1")}, {"ad", M("Yemek")},
                                   {"hazirlik_suresi_dk", I(25)}});
    ekle("platform_baglantilari", {{"id", M("pb2")}, {"business_id", M("b1")}, {"ad", M("Ada")}});
    ekle("platform_baglantilari", {{"id", M("pb3")}, {"business_id", M("b1")}, {"ad", M("Eski")}, {"deleted_at", M("x")}});
    ekle("tabs", {{"id", M("t1")}, {"business_id", M("b1")}, {"durum", M("acik")}});
    ekle("tabs", {{"id", M("t2")}, {"business_id", M("b1")}, {"durum", M("kapali")}});
    ekle("platform_siparisleri", {{"id", M("s1")}, {"business_id", M("b1")}, {"baglanti_id", M("pb1")}, {"tab_id", M("t1")}});
    ekle("platform_siparisleri", {{"id", M("s2")}, {"business_id", M("b1")}, {"baglanti_id", M("pb1")}, {"tab_id", M("t2")}});
    for (const char* k : {"k1", "k2"})
      ekle("order_items", {{"id", M(k)}, {"business_id", M("b1")}, {"tab_id", M("t1")}});
  }
  void komut(const char* id, Kolonlar kolonlar) {
    ekle("platform_komutlari", {{"id", M(id)}, {"business_id", M("b1")}});
    for (const auto& [k, v] : kolonlar)
      db_->execute("UPDATE platform_komutlari SET " + std::string(k) + " = ? WHERE id = ?", {v, M(id)});
  }
};

TEST_F(Platformlar, OrdersOfOpenBillsWithTheirNewestCommand) {
  komut("c1", {{"platform_siparis_id", M("s1")}, {"tur", M("kabul")}, {"durum", M("tamam")},
               {"created_at", M("2026-12-15T10:00:00Z")}});
  komut("c2", {{"platform_siparis_id", M("s1")}, {"tur", M("hazir")}, {"durum", M("hata")}, {"son_hata", M("zaman aşımı")},
               {"created_at", M("2026-12-15 10:30:00")}});
  const auto r = oku(usePlatformSiparisleriSorgusu("b1"));
  ASSERT_EQ(idler(r), std::vector<std::string>{"s1"});
  EXPECT_EQ(r[0].sayi("hazirlik_suresi_dk"), 25);
  EXPECT_EQ(r[0].sayi("kalem_sayisi"), 2);
  EXPECT_EQ(r[0].metin("son_komut_tur"), "hazir");
  EXPECT_EQ(r[0].metin("son_komut_hata"), "zaman aşımı");
}

TEST_F(Platformlar, ConnectionsByNameWithTheirNewestStoreCommand) {
  komut("m1", {{"baglanti_id", M("pb1")}, {"tur", M("magaza_kapat")}, {"durum", M("tamam")},
               {"created_at", M("2026-12-15 09:00:00")}});
  komut("m2", {{"baglanti_id", M("pb1")}, {"tur", M("magaza_ac")}, {"durum", M("bekliyor")},
               {"created_at", M("2026-12-15T09:30:00Z")}});
  komut("m3", {{"baglanti_id", M("pb1")}, {"tur", M("kabul")}, {"created_at", M("2026-12-15 11:00:00")}});
  const auto r = oku(usePlatformBaglantilariSorgusu("b1"));
  ASSERT_EQ(idler(r), (std::vector<std::string>{"pb2", "pb1"}));
  EXPECT_EQ(r[0].metin("magaza_komut_tur"), std::nullopt);
  EXPECT_EQ(r[1].metin("magaza_komut_tur"), "magaza_ac");
  EXPECT_EQ(r[1].metin("magaza_komut_durum"), "bekliyor");
}

TEST(PlatformKalemleri, ParsedItemsOrNone) {
  const auto liste = satirKur({{"kalemler", M(R"([{"sira":1,"product_id":"p1","urun_ad":"Pide","birim_fiyat":15000,
      "miktar":2,"not_":"acısız","cocuklar":[{"product_id":null,"urun_ad":"Ayran","birim_fiyat":2000}]},
      {"sira":2,"product_id":null,"urun_ad":"Eşleşmeyen","birim_fiyat":500,"miktar":1,"not_":null}, 5])")}});
  const std::vector<PlatformSiparisKalemi> beklenen{
      {1, "p1", "Pide", 15000, 2, "acısız", {{std::nullopt, "Ayran", 2000}}},
      {2, std::nullopt, "Eşleşmeyen", 500, 1, std::nullopt, {}},
  };
  EXPECT_EQ(platformKalemleri(liste), beklenen);
  for (const Deger& d : {M(R"({"sira":1})"), M("bozuk"), BOS, I(3)})
    EXPECT_TRUE(platformKalemleri(satirKur({{"kalemler", d}})).empty());
}

}  // namespace
}  // namespace tabvela::data::platform
