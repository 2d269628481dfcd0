// The catalogue procedures through the client against a real tabvela-sunucu:
// what each returns, and that a member without the cost right gets no costs
// rather than an error.
#include "app/data/katalog/islemler.h"

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/data/sunucu/backend.h"
#include "app/data/sunucu/test_sunucu.h"

namespace tabvela::data::katalog {
namespace {

using sunucu::bitmis;
using sunucu::girisYap;

TEST(KatalogIslemleri, CopyArchiveAndCostsThroughTheClient) {
  sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto a = s.t().kaydol("a@ornek.co", "A");
  const auto w = s.t().kaydol("w@ornek.co", "W");
  auto& v = s.t().yonetici();
  v.calistir("DELETE FROM business_members WHERE user_id = $1", {w.id});
  v.calistir("INSERT INTO kullanici_gruplari (id, business_id, ad, tip, yetkiler) VALUES ('g', $1, 'g', 'salon', "
             "'{\"menu_yonet\": true}')",
             {a.isletme});
  v.calistir("INSERT INTO business_members (business_id, user_id, rol, grup_id, ad) VALUES ($1, $2, 'garson', 'g', 'W')",
             {a.isletme, w.id});
  v.calistir("INSERT INTO products (id, business_id, ad, fiyat, aktif, maliyet) VALUES ('u1', $1, 'Çay', 3000, 1, 850),"
             " ('u2', $1, 'Su', 1500, 1, NULL)",
             {a.isletme});

  ASSERT_TRUE(girisYap("a@ornek.co"));
  const std::string yeni = bitmis(kopyalaUrun("k-1", "u1", "Çay (kopya)"));
  EXPECT_FALSE(yeni.empty());
  // The form's retry of the same copy gets the first one back.
  EXPECT_EQ(bitmis(kopyalaUrun("k-1", "u1", "Çay (kopya)")), yeni);
  EXPECT_EQ(v.calistir("SELECT count(*) FROM products WHERE business_id = $1", {a.isletme}).metin(0, 0), "3");
  EXPECT_EQ(bitmis(maliyetHaritasi(a.isletme, std::vector<std::string>{"u1", "u2", yeni})),
            (MaliyetHaritasi{{"u1", 850}, {"u2", std::nullopt}, {yeni, 850}}));
  EXPECT_TRUE(bitmis(maliyetHaritasi(a.isletme, std::vector<std::string>{})).empty());
  EXPECT_EQ(bitmis(arsivleUrunler({"u1", yeni})), 2);
  EXPECT_EQ(bitmis(arsivleUrunler({})), 0);
  EXPECT_EQ(bitmis(aktifeAlUrunler({"u1"})), 1);

  ASSERT_TRUE(girisYap("w@ornek.co"));
  EXPECT_TRUE(bitmis(maliyetHaritasi(a.isletme, std::nullopt)).empty()) << "a waiter sees no costs, and no error";
  EXPECT_EQ(bitmis(arsivleUrunler({"u2"})), 1) << "the menu key archives";
}

}  // namespace
}  // namespace tabvela::data::katalog
