/*
 * Tests the upload queue, held downloads and the database wrapper they rest on, against real
 * SQLite. Most cases run in memory through the fixture, which also records the change notices; the
 * last uses a file, because it must close and reopen the database. They make local writes, then
 * look at what siradakiIslem returns or what the tables hold, and complete transactions with
 * islemiTamamla to see the held rows applied.
 */
#include "app/data/yerel/kuyruk.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tabvela::data {
namespace {

class Kuyruk : public ::testing::Test {
 protected:
  // Each test gets its own empty database. Tests that count notices clear duyurular_ first, so
  // that only their own writes are seen.
  void SetUp() override {
    db_ = Veritabani::ac(":memory:");
    db_->dinle([this](const std::set<std::string>& t) { duyurular_.push_back(t); });
  }
  std::vector<YuklemeGirdisi> tumGirdiler() {
    std::vector<YuklemeGirdisi> g;
    for (const auto& r : db_->getAll("SELECT op, tablo, kayit_id, veri FROM _yukleme_kuyrugu ORDER BY sira"))
      g.push_back({0, r.metin("op") == "PUT" ? GirdiTuru::PUT : r.metin("op") == "PATCH" ? GirdiTuru::PATCH : GirdiTuru::DELETE,
                   *r.metin("tablo"), *r.metin("kayit_id"), r.metin("veri")});
    return g;
  }
  std::unique_ptr<Veritabani> db_;
  std::vector<std::set<std::string>> duyurular_;
};

// Five statements in one transaction must give four entries, and the separate payments insert a
// second transaction.
TEST_F(Kuyruk, OneLocalTransactionBecomesOneUploadWithMinimalEntries) {
  db_->writeTransaction([](Islem& i) {
    i.execute("INSERT INTO tabs (id, business_id, durum, kisi_sayisi) VALUES ('t1', 'b1', 'acik', 2)");
    i.execute("INSERT INTO order_items (id, business_id, tab_id, miktar, secimler) VALUES ('k1', 'b1', 't1', 1.5, '[]')");
    // business_id is set to the value it already has, so the expected PATCH leaves it out;
    // kisi_sayisi went from 2 to NULL and must appear as an explicit null.
    i.execute("UPDATE tabs SET durum = 'kapali', kisi_sayisi = NULL, business_id = 'b1' WHERE id = 't1'");
    i.execute("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");  // changes nothing: not queued
    i.execute("DELETE FROM order_items WHERE id = 'k1'");
  });
  db_->execute("INSERT INTO senkron_reddi (id, tablo) VALUES ('r1', 'tabs')");  // local only
  db_->execute("INSERT INTO payments (id, business_id, tutar) VALUES ('p1', 'b1', 12550)");

  auto ilk = siradakiIslem(*db_);
  ASSERT_TRUE(ilk);
  ASSERT_EQ(ilk->girdiler.size(), 4u);
  struct D { GirdiTuru op; const char* tablo; const char* id; std::optional<std::string> veri; };
  // The keys follow the column order of the schema, not of the INSERT: secimler comes before
  // miktar here although the statement names it last. It is a JSON string, "[]", because the
  // column holds text.
  const D beklenen[] = {
      {GirdiTuru::PUT, "tabs", "t1", R"({"business_id":"b1","durum":"acik","kisi_sayisi":2})"},
      {GirdiTuru::PUT, "order_items", "k1", R"({"business_id":"b1","tab_id":"t1","secimler":"[]","miktar":1.5})"},
      {GirdiTuru::PATCH, "tabs", "t1", R"({"durum":"kapali","kisi_sayisi":null})"},
      {GirdiTuru::DELETE, "order_items", "k1", std::nullopt},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ilk->girdiler[i].op, beklenen[i].op) << i;
    EXPECT_EQ(ilk->girdiler[i].tablo, beklenen[i].tablo) << i;
    EXPECT_EQ(ilk->girdiler[i].kayitId, beklenen[i].id) << i;
    EXPECT_EQ(ilk->girdiler[i].veri, beklenen[i].veri) << i;
  }
  // Transactions are counted, not entries: five entries make 2. The senkron_reddi insert adds
  // none, as its table has no triggers.
  EXPECT_EQ(bekleyenIslemSayisi(*db_), 2);
  islemiTamamla(*db_, ilk->no);
  auto ikinci = siradakiIslem(*db_);
  ASSERT_TRUE(ikinci);
  EXPECT_GT(ikinci->no, ilk->no);
  ASSERT_EQ(ikinci->girdiler.size(), 1u);
  EXPECT_EQ(ikinci->girdiler[0].tablo, "payments");
  islemiTamamla(*db_, ikinci->no);
  EXPECT_FALSE(siradakiIslem(*db_));
}

TEST_F(Kuyruk, ARolledBackTransactionLeavesNoTraceAndNoNotice) {
  duyurular_.clear();
  // The exception must both undo the insert and reach the caller, and the queue entry made by the
  // trigger goes with the insert.
  EXPECT_THROW(db_->writeTransaction([](Islem& i) {
    i.execute("INSERT INTO tabs (id, business_id) VALUES ('t1', 'b1')");
    throw std::runtime_error("iptal");
  }), std::runtime_error);
  EXPECT_TRUE(db_->getAll("SELECT * FROM tabs").empty());
  EXPECT_FALSE(siradakiIslem(*db_));
  EXPECT_TRUE(duyurular_.empty());
  // A failing statement rolls back the statements before it.
  EXPECT_THROW(db_->writeTransaction([](Islem& i) {
    i.execute("INSERT INTO tabs (id) VALUES ('t2')");
    i.execute("INSERT INTO yok (id) VALUES ('x')");
  }), YerelHata);
  EXPECT_TRUE(db_->getAll("SELECT * FROM tabs").empty());
  // Opening a write transaction inside another on the same database is refused with an error.
  EXPECT_THROW(db_->writeTransaction([&](Islem&) { db_->writeTransaction([](Islem&) {}); }), YerelHata);
}

TEST_F(Kuyruk, NoticesNameTheChangedTablesAfterCommit) {
  duyurular_.clear();
  // Two tables changed in one transaction give one notice naming both, not one per statement.
  db_->writeTransaction([](Islem& i) {
    i.execute("INSERT INTO tabs (id) VALUES ('t1')");
    i.execute("INSERT INTO order_items (id, tab_id) VALUES ('k1', 't1')");
  });
  ASSERT_EQ(duyurular_.size(), 1u);
  EXPECT_EQ(duyurular_[0], (std::set<std::string>{"tabs", "order_items"}));
  db_->getAll("SELECT * FROM tabs");
  EXPECT_EQ(duyurular_.size(), 1u);  // reads say nothing
}

TEST_F(Kuyruk, TablesAStatementReadsAreFoundByTheEngine) {
  // One table is reached through a subquery, one directly and one through a join; all three must
  // be reported.
  EXPECT_EQ(db_->okunanTablolar("SELECT t.id, (SELECT count(*) FROM order_items k WHERE k.tab_id = t.id) FROM tabs t"
                                " LEFT JOIN tables_ m ON m.id = t.table_id WHERE t.business_id = ?"),
            (std::set<std::string>{"tabs", "order_items", "tables_"}));
  EXPECT_EQ(db_->okunanTablolar("SELECT 1"), std::set<std::string>{});
  EXPECT_THROW(db_->okunanTablolar("SELECT * FROM yok"), YerelHata);
  // Noted while a read runs first, and the same when asked again; a write
  // prepared in between leaves no authorizer behind.
  const std::string sql = "SELECT k.id FROM order_items k JOIN products p ON p.id = k.product_id";
  db_->getAll(sql);
  db_->execute("INSERT INTO tabs (id, business_id) VALUES ('t-9', 'b-1')");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(db_->okunanTablolar(sql), (std::set<std::string>{"order_items", "products"}));
}

TEST_F(Kuyruk, IdsCannotChangeAndStatementsAreChecked) {
  db_->execute("INSERT INTO tabs (id) VALUES ('t1')");
  // Stopped by the BEFORE UPDATE OF id trigger from yakalamaSemasi, whose RAISE(ABORT) surfaces as
  // YerelHata.
  EXPECT_THROW(db_->execute("UPDATE tabs SET id = 't2' WHERE id = 't1'"), YerelHata);
  EXPECT_THROW(db_->execute("SELECT ?", {}), YerelHata);
  // Two statements in one string are refused as a whole: the row counted below shows that the
  // leading DELETE had no effect either.
  EXPECT_THROW(db_->execute("DELETE FROM tabs; DROP TABLE tabs"), YerelHata);
  EXPECT_EQ(db_->getAll("SELECT id FROM tabs").size(), 1u);
}

TEST_F(Kuyruk, DownloadsApplyUncapturedAndNeverOverPendingChanges) {
  // One batch mixes rows that apply with ones to skip: an unknown column, an unknown table, a
  // local-only table and broken JSON. The bad ones must neither throw nor stop the others.
  indirilenleriUygula(*db_, {
      {"tabs", "t1", R"({"id":"t1","business_id":"b1","durum":"acik","fatura_talebi":{"vkn":"1"},"yok_kolon":5})"},
      {"products", "u1", R"({"business_id":"b1","ad":"Çay","aktif":true,"fiyat":2500})"},
      {"bilinmeyen", "x", R"({"a":1})"},
      {"senkron_reddi", "r", R"({"tablo":"x"})"},
      {"tabs", "bozuk", "{değil json"},
  });
  // The downloads changed tabs and products, yet nothing may be queued, or they would be uploaded
  // again.
  EXPECT_FALSE(siradakiIslem(*db_));
  auto t = db_->getAll("SELECT durum, fatura_talebi FROM tabs WHERE id = 't1'");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].metin("fatura_talebi"), R"({"vkn":"1"})");
  auto u = db_->getAll("SELECT aktif, fiyat FROM products WHERE id = 'u1'");
  // JSON true comes out of json_extract as the integer 1.
  EXPECT_EQ(u[0].sayi("aktif"), 1);
  EXPECT_EQ(u[0].sayi("fiyat"), 2500);
  EXPECT_TRUE(db_->getAll("SELECT * FROM senkron_reddi").empty());
  EXPECT_TRUE(db_->getAll("SELECT * FROM tabs WHERE id = 'bozuk'").empty());

  // A local edit is pending: the server's older copy must not undo it.
  db_->execute("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");
  // The local edit is still queued, so this copy is held and the table keeps "kapali".
  indirilenleriUygula(*db_, {{"tabs", "t1", R"({"business_id":"b1","durum":"acik"})"}});
  EXPECT_EQ(db_->getAll("SELECT durum FROM tabs WHERE id = 't1'")[0].metin("durum"), "kapali");
  // Once the change has gone up, the server's latest state wins.
  indirilenleriUygula(*db_, {{"tabs", "t1", R"({"business_id":"b1","durum":"odendi"})"}});
  // The second download replaced the held "acik" with "odendi". Completing the only pending
  // transaction frees t1, and the held copy is written in the same call.
  islemiTamamla(*db_, siradakiIslem(*db_)->no);
  EXPECT_EQ(db_->getAll("SELECT durum FROM tabs WHERE id = 't1'")[0].metin("durum"), "odendi");
  // Writing the held copy must not queue a new change, or upload and download would feed each
  // other.
  EXPECT_FALSE(siradakiIslem(*db_));

  // With nothing pending and no JSON, the row is deleted at once.
  indirilenleriUygula(*db_, {{"tabs", "t1", std::nullopt}});
  EXPECT_TRUE(db_->getAll("SELECT * FROM tabs WHERE id = 't1'").empty());
  EXPECT_FALSE(siradakiIslem(*db_));
}

TEST(KuyrukDosya, QueueSurvivesReopenAndNumberingContinues) {
  // The process id in the name keeps test runs going on at the same time apart; a file left by an
  // earlier run is removed first.
  const auto yol = std::filesystem::temp_directory_path() / ("tabvela-kuyruk-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(yol);
  int64_t ilkNo;
  {
    auto db = Veritabani::ac(yol.string());
    db->execute("INSERT INTO tabs (id) VALUES ('t1')");
    ilkNo = siradakiIslem(*db)->no;
  }
  {
    // The block above has ended and closed the first connection, so what is found here was read
    // from the file.
    auto db = Veritabani::ac(yol.string());
    db->execute("INSERT INTO tabs (id) VALUES ('t2')");
    EXPECT_EQ(siradakiIslem(*db)->no, ilkNo);
    islemiTamamla(*db, ilkNo);
    // If numbering began anew after reopening, t2's change would share ilkNo and the completion
    // above would have deleted it unsent.
    EXPECT_GT(siradakiIslem(*db)->no, ilkNo);
    db->yakalamadan([](Islem& t) { t.execute("INSERT INTO _senkron_durumu VALUES ('kontrol', 'k-9')"); });
    // Unlike kuyrukHaricSil, this also empties the upload queue: t2's change was still waiting in
    // it.
    db->hepsiniSil();
    EXPECT_FALSE(siradakiIslem(*db));
    EXPECT_TRUE(db->getAll("SELECT * FROM _senkron_durumu").empty());  // the next user starts a full snapshot
    EXPECT_TRUE(db->getAll("SELECT * FROM tabs").empty());
  }
  std::filesystem::remove(yol);
}

}  // namespace
}  // namespace tabvela::data
