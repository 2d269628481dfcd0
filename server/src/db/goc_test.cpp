#include "server/src/db/goc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "server/src/db/test_vt.h"

namespace tabvela::sunucu::db {
namespace {
namespace fs = std::filesystem;

class Goc : public ::testing::Test {
 protected:
  void SetUp() override {
    klasor_ = fs::temp_directory_path() / ("tabvela-goc-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(klasor_);
  }
  void TearDown() override { fs::remove_all(klasor_); }
  void yaz(const std::string& ad, const std::string& sql) { std::ofstream(klasor_ / ad) << sql; }
  fs::path klasor_;
  TestVeritabani vt_;
};

TEST_F(Goc, AppliesInNumberOrderOnceAndRecordsEach) {
  TABVELA_PG_GEREKIR(vt_);
  yaz("0010_ikinci.sql", "INSERT INTO t VALUES (2);");
  yaz("0002_ilk.sql", "CREATE TABLE t (x int); INSERT INTO t VALUES (1);");
  yaz("notlar.txt", "not SQL");
  Baglanti b(vt_.conninfo());
  EXPECT_EQ(gocleriUygula(b, klasor_.string()), (std::vector<std::string>{"0002_ilk.sql", "0010_ikinci.sql"}));
  EXPECT_TRUE(gocleriUygula(b, klasor_.string()).empty());
  EXPECT_EQ(b.calistir("SELECT string_agg(x::text, ',' ORDER BY x) FROM t").metin(0, 0), "1,2");
  EXPECT_EQ(b.calistir("SELECT count(*) FROM schema_migrations").metin(0, 0), "2");
}

TEST_F(Goc, AFailingFileRollsBackAloneAndNamesItself) {
  TABVELA_PG_GEREKIR(vt_);
  yaz("0001_iyi.sql", "CREATE TABLE t (x int);");
  yaz("0002_bozuk.sql", "INSERT INTO t VALUES (1); INSERT INTO yok VALUES (1);");
  Baglanti b(vt_.conninfo());
  try {
    gocleriUygula(b, klasor_.string());
    FAIL() << "bozuk göç hata vermeliydi";
  } catch (const PgHatasi& e) {
    EXPECT_EQ(e.kod(), "42P01");
    EXPECT_NE(std::string(e.what()).find("0002_bozuk.sql"), std::string::npos);
  }
  EXPECT_EQ(b.calistir("SELECT count(*) FROM t").metin(0, 0), "0");  // the half of 0002 is gone
  EXPECT_EQ(b.calistir("SELECT string_agg(ad, ',') FROM schema_migrations").metin(0, 0), "0001_iyi.sql");
  // Mended, it applies on the next start.
  yaz("0002_bozuk.sql", "INSERT INTO t VALUES (1);");
  EXPECT_EQ(gocleriUygula(b, klasor_.string()), std::vector<std::string>{"0002_bozuk.sql"});
}

TEST_F(Goc, RefusesBadFolderBeforeApplyingAnything) {
  struct Durum { const char* a; const char* b; };
  for (const auto& d : {Durum{"0001_a.sql", "0001_b.sql"}, Durum{"0001_a.sql", "adsiz.sql"}}) {
    fs::remove_all(klasor_);
    fs::create_directories(klasor_);
    yaz(d.a, "SELECT 1;");
    yaz(d.b, "SELECT 1;");
    EXPECT_THROW(gocleriListele(klasor_.string()), std::runtime_error) << d.b;
  }
  EXPECT_THROW(gocleriListele((klasor_ / "yok").string()), std::runtime_error);
}

TEST_F(Goc, ProjectMigrationsApplyToAnEmptyDatabase) {
  TABVELA_PG_GEREKIR(vt_);
  Baglanti b(vt_.conninfo());
  EXPECT_FALSE(gocleriUygula(b, TABVELA_GOC_KLASORU).empty());
  EXPECT_TRUE(gocleriUygula(b, TABVELA_GOC_KLASORU).empty());
  // A business's table without a (business_id, id) index makes every batch
  // of its first sync read all of the business's rows: such a table's
  // migration calls tabvela_isletme_dizinleri().
  auto r = b.calistir(
      "SELECT c.table_name FROM information_schema.columns c JOIN information_schema.tables t"
      " ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'"
      " WHERE c.table_schema = 'public' AND c.column_name = 'business_id'"
      " AND EXISTS (SELECT 1 FROM information_schema.columns i WHERE i.table_schema = 'public'"
      "             AND i.table_name = c.table_name AND i.column_name = 'id')"
      " AND NOT EXISTS (SELECT 1 FROM pg_index x JOIN pg_attribute a1 ON a1.attrelid = x.indrelid AND a1.attnum = x.indkey[0]"
      "                 JOIN pg_attribute a2 ON a2.attrelid = x.indrelid AND a2.attnum = x.indkey[1]"
      "                 WHERE x.indrelid = ('public.' || quote_ident(c.table_name))::regclass"
      "                 AND a1.attname = 'business_id' AND a2.attname = 'id')"
      " ORDER BY 1");
  std::vector<std::string> eksik;
  for (int i = 0; i < r.satirSayisi(); ++i) eksik.push_back(r.metin(i, 0));
  EXPECT_EQ(eksik, std::vector<std::string>{});
}

}  // namespace
}  // namespace tabvela::sunucu::db
