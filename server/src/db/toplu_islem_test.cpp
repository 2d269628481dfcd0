#include "server/src/db/toplu_islem.h"

#include <gtest/gtest.h>

#include "server/src/db/test_vt.h"

namespace tabvela::sunucu::db {
namespace {

// What a transaction in batches leaves behind: which rows are committed,
// and a connection outside any transaction, whatever step failed.
TEST(TopluIslem, CommitsWithItsLastBatchAndRollsBackOnAnyFailure) {
  TestVeritabani vt;
  TABVELA_PG_GEREKIR(vt);
  Baglanti b(vt.conninfo());
  b.betikCalistir("CREATE TABLE t (x int)");
  enum Tur { toplu, son, bitir };
  struct Adim {
    Tur tur;
    const char* sql;
  };
  const char* ekle1 = "INSERT INTO t VALUES (1)";
  const char* ekle2 = "INSERT INTO t VALUES (2)";
  const char* hatali = "SELECT 1 / 0";
  struct Durum {
    const char* ad;
    std::vector<Adim> adimlar;
    const char* kalan;  // the committed rows afterwards
  };
  const Durum durumlar[] = {
      {"batches, then the commit alone", {{toplu, ekle1}, {toplu, ekle2}, {bitir, ""}}, "1,2"},
      {"the commit with the last batch", {{toplu, ekle1}, {son, ekle2}, {bitir, ""}}, "1,2"},
      {"one batch that opens and commits", {{son, ekle1}}, "1"},
      {"left without a commit", {{toplu, ekle1}, {toplu, ekle2}}, ""},
      {"the first batch fails", {{toplu, hatali}, {toplu, ekle1}, {bitir, ""}}, ""},
      {"a later batch fails", {{toplu, ekle1}, {toplu, hatali}, {bitir, ""}}, ""},
      {"the last batch fails", {{toplu, ekle1}, {son, hatali}}, ""},
      {"a batch after the commit opens the next", {{son, ekle1}, {toplu, ekle2}}, "1"},
  };
  for (const auto& d : durumlar) {
    b.betikCalistir("TRUNCATE t");
    {
      TopluIslem is(b, "BEGIN ISOLATION LEVEL REPEATABLE READ");
      try {
        for (const auto& a : d.adimlar) {
          if (a.tur == bitir) is.bitir();
          else if (a.tur == son) is.sonToplu({{a.sql, {}}});
          else is.toplu({{a.sql, {}}});
        }
      } catch (const PgHatasi& e) {
        EXPECT_EQ(e.kod(), "22012") << d.ad;
      }
    }
    EXPECT_TRUE(b.saglam()) << d.ad;
    EXPECT_EQ(b.calistir("SELECT coalesce(string_agg(x::text, ',' ORDER BY x), '') FROM t").metin(0, 0), d.kalan)
        << d.ad;
  }
  // The BEGIN it was given is the one that runs, and the batch that carries
  // it sees inside the transaction.
  {
    TopluIslem is(b, "BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
    EXPECT_EQ(is.toplu({{"SHOW transaction_isolation", {}}})[0].metin(0, 0), "repeatable read");
    EXPECT_THROW(is.sonToplu({{ekle1, {}}}), PgHatasi) << "read only";
  }
  EXPECT_TRUE(b.saglam());
}

// The runner's own rule beside it: a transaction the caller opened stays
// the caller's, even when a batch inside it fails.
TEST(TopluIslem, APipelinedBatchLeavesTheCallersTransactionToTheCaller) {
  TestVeritabani vt;
  TABVELA_PG_GEREKIR(vt);
  Baglanti b(vt.conninfo());
  b.betikCalistir("CREATE TABLE t (x int)");
  b.betikCalistir("BEGIN");
  b.topluCalistir({{"INSERT INTO t VALUES (1)", {}}});
  EXPECT_FALSE(b.saglam()) << "still in the caller's transaction";
  EXPECT_THROW(b.topluCalistir({{"SELECT 1 / 0", {}}}), PgHatasi);
  EXPECT_FALSE(b.saglam()) << "aborted, but the caller's to end";
  b.betikCalistir("ROLLBACK");
  EXPECT_TRUE(b.saglam());
  EXPECT_EQ(b.calistir("SELECT count(*) FROM t").metin(0, 0), "0");
}

}  // namespace
}  // namespace tabvela::sunucu::db
