#include "app/data/sema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>

namespace tabvela::data {
namespace {

TEST(AppSchema, ShapeOfTheDataModel) {
  const auto tablolar = AppSchema();
  EXPECT_EQ(tablolar.size(), 89u);
  std::set<std::string_view> adlar, yerel;
  std::set<std::string> ondalik;
  for (const auto& t : tablolar) {
    EXPECT_TRUE(adlar.insert(t.ad).second) << "iki kez: " << t.ad;
    if (t.yerelMi) yerel.insert(t.ad);
    std::set<std::string_view> kolonlar;
    for (const auto& k : t.kolonlar) {
      EXPECT_TRUE(kolonlar.insert(k.ad).second) << t.ad << "." << k.ad << " iki kez";
      EXPECT_NE(k.ad, "id") << t.ad;
      if (k.tur == KolonTuru::Ondalik) ondalik.insert(std::string(t.ad) + "." + std::string(k.ad));
    }
    // Every row is scoped by its business, except the business itself.
    EXPECT_EQ(t.kolon("business_id") != nullptr, t.ad != "businesses") << t.ad;
  }
  EXPECT_EQ(yerel, (std::set<std::string_view>{"senkron_reddi"}));
  // Only quantities that may be fractional are real; money never is.
  EXPECT_EQ(ondalik, (std::set<std::string>{"order_items.miktar", "urun_recete.miktar", "zayi.miktar",
                                                 "stok_hareket.delta", "stok_hareket.sayilan",
                                                 "products.kritik_stok"}));
  ASSERT_NE(tabloBul("tabs"), nullptr);
  EXPECT_EQ(tabloBul("tabs")->kolon("not_")->tur, KolonTuru::Metin);
  EXPECT_EQ(tabloBul("payments")->kolon("tutar")->tur, KolonTuru::Tamsayi);
  EXPECT_EQ(tabloBul("yok"), nullptr);
}

TEST(AppSchema, EveryTableCreatesInSqlite) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  for (const auto& t : AppSchema()) {
    char* hata = nullptr;
    EXPECT_EQ(sqlite3_exec(db, tabloOlusturSql(t).c_str(), nullptr, nullptr, &hata), SQLITE_OK)
        << t.ad << ": " << (hata ? hata : "");
    sqlite3_free(hata);
  }
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info('tables_')", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(tabloBul("tables_")->kolonlar.size()) + 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace
}  // namespace tabvela::data
