#include "app/data/katalog/el_okumalari.h"

#include <functional>

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::katalog {

using namespace okuma;  // the fixture

namespace {

TEST_F(OkumaTabani, MostSoldProductsCountLiveLines) {
  struct K { const char* urun; int adet; const char* durum; };
  const K kalemler[] = {{"p1", 3, "yeni"}, {"p2", 5, "teslim"}, {"p3", 4, "iptal"}, {"p4", 1, "teslim"}};
  int n = 0;
  for (const auto& k : kalemler)
    for (int i = 0; i < k.adet; ++i)
      ekle("order_items", {{"id", M(("k" + std::to_string(n++)).c_str())}, {"business_id", M("b1")},
                           {"product_id", M(k.urun)}, {"durum", M(k.durum)}});
  ekle("order_items", {{"id", M("adsiz")}, {"business_id", M("b1")}, {"durum", M("yeni")}});
  EXPECT_EQ(useTopProductIdsSonucu(oku(useTopProductIdsSorgusu("b1", 2))), (std::vector<std::string>{"p2", "p1"}));
  EXPECT_EQ(useTopProductIdsSonucu(oku(useTopProductIdsSorgusu("b1"))), (std::vector<std::string>{"p2", "p1", "p4"}));
}

// Limits of one product set at different times; lines sold around them,
// some written locally, some arrived from the backend in ISO form.
TEST_F(OkumaTabani, SaleLimitInForceCountsOnlyLinesSoldSinceItsStart) {
  auto sinir = [&](const char* id, const char* urun, Deger deger, const char* baslangic) {
    ekle("satis_sinirlari", {{"id", M(id)}, {"business_id", M("b1")}, {"product_id", M(urun)}, {"sinir", deger},
                             {"baslangic", M(baslangic)}});
  };
  sinir("s1", "p1", I(10), "2026-12-15 08:00:00");
  sinir("s2", "p1", I(5), "2026-12-15T10:00:00.000Z");  // the newer one
  sinir("s3", "p2", I(3), "2026-12-15 09:00:00");
  sinir("s4", "p2", I(4), "2026-12-15T09:00:00Z");      // same start: the larger id wins
  sinir("s5", "p3", BOS, "2026-12-15 12:00:00");        // no value: no limit
  sinir("s6", "p4", I(2), "2026-12-15 08:00:00");
  sinir("s7", "p4", BOS, "2026-12-15 09:00:00");        // removed later: the older limit is gone
  sinir("s8", "p5", BOS, "2026-12-15 08:00:00");
  sinir("s9", "p5", I(6), "2026-12-15 09:00:00");       // set again after a removal
  int n = 0;
  auto kalem = [&](const char* urun, double miktar, const char* zaman, const char* durum = "yeni") {
    ekle("order_items", {{"id", M(("k" + std::to_string(n++)).c_str())}, {"business_id", M("b1")},
                         {"product_id", M(urun)}, {"miktar", miktar}, {"durum", M(durum)}, {"created_at", M(zaman)}});
  };
  kalem("p1", 1, "2026-12-15 09:59:59");        // before the newer start
  kalem("p1", 1, "2026-12-15 10:00:00");        // at the start
  kalem("p1", 0.5, "2026-12-15T11:00:00Z");
  kalem("p1", 1, "2026-12-15 11:30:00", "iptal");
  kalem("p2", 5, "2026-12-15T09:30:00Z");       // oversold
  db_->execute("UPDATE order_items SET deleted_at = 'x' WHERE id = 'k3'");
  const auto s = useSatisSinirlariSonucu(oku(useSatisSinirlariSorgusu("b1")));
  ASSERT_EQ(s.size(), 3u);
  EXPECT_FALSE(s.contains("p4"));
  EXPECT_EQ(s.at("p5").sinir, 6);
  EXPECT_EQ(s.at("p1").sinir, 5);
  EXPECT_DOUBLE_EQ(s.at("p1").kalan, 3.5);
  EXPECT_EQ(s.at("p2").sinir, 4);
  EXPECT_DOUBLE_EQ(s.at("p2").kalan, -1);
}

}  // namespace
}  // namespace tabvela::data::katalog
