// The durability contract of the in-memory database: whatever was confirmed
// durable survives a crash at any moment, the stored file is always a
// consistent database, and nothing is confirmed before the store has it.
#include "app/data/yerel/bellek_vfs.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "app/data/yerel/veritabani.h"
#include "app/data/yerel/yerel_db.h"

#include <sqlite3.h>

namespace tabvela::data {
namespace {

// A store that applies writes atomically, but only when the test says so,
// and can be told to fail the next one. Its idle moments come when the test
// calls them (and only when it listens for them).
class TestDeposu : public SayfaDeposu {
 public:
  struct Ortak {
    int64_t boy = 0;
    std::map<uint32_t, std::string> bloklar, parcalar;
    std::deque<std::pair<SayfaYazimi, std::function<void(bool)>>> bekleyen;
    int yazimSayisi = 0;
    bool bostaDinle = false;
    std::vector<std::function<void()>> bostaIstekleri;
  };
  explicit TestDeposu(std::shared_ptr<Ortak> o) : o_(std::move(o)) {}
  void yaz(SayfaYazimi y, std::function<void(bool)> bitti) override {
    o_->bekleyen.emplace_back(std::move(y), std::move(bitti));
  }
  void bostaIste(std::function<void()> f) override {
    if (o_->bostaDinle) o_->bostaIstekleri.push_back(std::move(f));
  }
  static void uygula(Ortak& o, bool basarili = true) {
    auto [y, bitti] = std::move(o.bekleyen.front());
    o.bekleyen.pop_front();
    if (basarili) {
      ++o.yazimSayisi;
      o.boy = y.dosyaBoyu;
      for (auto& [n, p] : y.parcalar) {
        o.parcalar[n] = p;
        o.bloklar.erase(o.bloklar.lower_bound(n * PARCA_BLOGU), o.bloklar.lower_bound((n + 1) * PARCA_BLOGU));
      }
      for (auto& [n, b] : y.bloklar) o.bloklar[n] = b;
      const auto otesi = [&](auto& m, int64_t birim) {
        for (auto it = m.begin(); it != m.end();)
          it = static_cast<int64_t>(it->first) * birim >= o.boy ? m.erase(it) : std::next(it);
      };
      otesi(o.bloklar, static_cast<int64_t>(BLOK_BOYU));
      otesi(o.parcalar, static_cast<int64_t>(PARCA_BOYU));
    }
    bitti(basarili);
  }
  // The idle moments asked for so far, each writes what it finds.
  static void bostaGecir(Ortak& o) {
    auto istekler = std::move(o.bostaIstekleri);
    o.bostaIstekleri.clear();
    for (auto& f : istekler) f();
  }

 private:
  std::shared_ptr<Ortak> o_;
};

class BellekVfs : public ::testing::Test {
 protected:
  void SetUp() override { ac(); }
  void TearDown() override {
    db_.reset();
    bellekVfsSifirla();
  }
  void ac() {
    bellekVfsKur(std::make_unique<TestDeposu>(depo_));
    db_ = Veritabani::ac("tabvela.db", BELLEK_VFS);
    while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);  // schema creation
  }
  // The process dies: memory is gone, only the store's blocks remain.
  void coktu() {
    db_.reset();
    bellekVfsSifirla();
    std::vector<std::pair<uint32_t, std::string>> b(depo_->bloklar.begin(), depo_->bloklar.end());
    std::vector<std::pair<uint32_t, std::string>> p(depo_->parcalar.begin(), depo_->parcalar.end());
    depo_->bekleyen.clear();
    depo_->bostaIstekleri.clear();
    bellekVfsYukle(depo_->boy, b, p);
    ac();
  }
  int64_t adisyonSayisi() { return *db_->getAll("SELECT count(*) AS n FROM tabs")[0].sayi("n"); }
  void butunlukTamam() { EXPECT_EQ(db_->getAll("PRAGMA integrity_check")[0].metin("integrity_check"), "ok"); }

  std::shared_ptr<TestDeposu::Ortak> depo_ = std::make_shared<TestDeposu::Ortak>();
  std::unique_ptr<Veritabani> db_;
};

TEST_F(BellekVfs, ACommitIsDurableOnlyOnceTheStoreConfirmsIt) {
  db_->execute("INSERT INTO tabs (id, business_id, acildi_at) VALUES ('t1', 'b1', datetime('now'))");
  const uint64_t no = sonTaahhut();
  bool kalici = false;
  kaliciOlunca(no, [&] { kalici = true; });
  EXPECT_FALSE(kalici);
  EXPECT_LT(sonKalici(), no);
  ASSERT_EQ(depo_->bekleyen.size(), 1u);
  TestDeposu::uygula(*depo_);
  EXPECT_TRUE(kalici);
  EXPECT_EQ(sonKalici(), no);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 1);
  EXPECT_EQ(db_->getAll("SELECT acildi_at FROM tabs")[0].metin("acildi_at")->size(), 19u);  // the engine's clock works
  butunlukTamam();
}

TEST_F(BellekVfs, CrashAtEveryPointKeepsExactlyTheConfirmedCommits) {
  // Crash after k of n commits were confirmed, for every k: the reopened
  // database holds exactly those and is intact.
  constexpr int N = 6;
  for (int k = 0; k <= N; ++k) {
    TearDown();
    depo_ = std::make_shared<TestDeposu::Ortak>();
    ac();
    int onaylanan = 0;
    for (int i = 0; i < N; ++i) {
      db_->writeTransaction([&](Islem& t) {
        t.execute("INSERT INTO tabs (id, business_id, not_) VALUES (?, 'b1', ?)",
                  {"t" + std::to_string(i), std::string(3000, static_cast<char>('a' + i))});
        t.execute("INSERT INTO order_items (id, tab_id) VALUES (?, ?)", {"k" + std::to_string(i), "t" + std::to_string(i)});
      });
      if (i < k) {
        TestDeposu::uygula(*depo_);
        ++onaylanan;
      }
      // Later commits wait behind the first unconfirmed write, merged.
    }
    coktu();
    EXPECT_EQ(adisyonSayisi(), onaylanan) << "k=" << k;
    EXPECT_EQ(*db_->getAll("SELECT count(*) AS n FROM order_items")[0].sayi("n"), onaylanan) << "k=" << k;
    butunlukTamam();
  }
}

TEST_F(BellekVfs, CommitsDuringAWriteAreMergedAndSentInOrder) {
  db_->execute("INSERT INTO tabs (id) VALUES ('t1')");
  db_->execute("INSERT INTO tabs (id) VALUES ('t2')");
  db_->execute("INSERT INTO tabs (id) VALUES ('t3')");
  const uint64_t son = sonTaahhut();
  ASSERT_EQ(depo_->bekleyen.size(), 1u);  // one in flight, the rest wait
  TestDeposu::uygula(*depo_);
  ASSERT_EQ(depo_->bekleyen.size(), 1u);  // t2 and t3 as one write
  EXPECT_EQ(depo_->bekleyen.front().first.taahhutNo, son);
  TestDeposu::uygula(*depo_);
  EXPECT_EQ(sonKalici(), son);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 3);
}

TEST_F(BellekVfs, AFailedWriteIsNotConfirmedAndIsRetried) {
  db_->execute("INSERT INTO tabs (id) VALUES ('t1')");
  const uint64_t no = sonTaahhut();
  TestDeposu::uygula(*depo_, false);
  EXPECT_LT(sonKalici(), no);
  EXPECT_TRUE(depo_->bekleyen.empty());
  yeniden();
  ASSERT_EQ(depo_->bekleyen.size(), 1u);
  TestDeposu::uygula(*depo_);
  EXPECT_EQ(sonKalici(), no);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 1);
  butunlukTamam();
}

TEST_F(BellekVfs, ARolledBackTransactionNeverReachesTheStore) {
  const int once = depo_->yazimSayisi;
  EXPECT_THROW(db_->writeTransaction([](Islem& t) {
    t.execute("INSERT INTO tabs (id) VALUES ('t1')");
    throw std::runtime_error("vazgeç");
  }), std::runtime_error);
  while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);
  EXPECT_EQ(depo_->yazimSayisi, once);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 0);
}

TEST_F(BellekVfs, ShrinkingTheFileDropsStoredBlocksBeyondIt) {
  db_->writeTransaction([](Islem& t) {
    for (int i = 0; i < 50; ++i) t.execute("INSERT INTO tabs (id, not_) VALUES (?, ?)", {std::to_string(i), std::string(2000, 'x')});
  });
  TestDeposu::uygula(*depo_);
  const auto buyuk = depo_->bloklar.size();
  db_->execute("DELETE FROM tabs");
  TestDeposu::uygula(*depo_);
  db_->yakalamadan([](Islem& t) { t.execute("DELETE FROM _yukleme_kuyrugu"); });
  TestDeposu::uygula(*depo_);
  char* hata = nullptr;
  ASSERT_EQ(sqlite3_exec(db_->ham(), "VACUUM", nullptr, nullptr, &hata), SQLITE_OK) << (hata ? hata : "");
  // The size a truncation leaves travels with the next commit; until then the
  // stored file is only longer than needed, which the engine ignores.
  db_->execute("INSERT INTO tables_ (id) VALUES ('m1')");
  while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);
  EXPECT_LT(depo_->bloklar.size(), buyuk);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 0);
  EXPECT_EQ(db_->getAll("SELECT id FROM tables_").size(), 1u);
  butunlukTamam();
}

// A stored record may reach past the file's end (a chunk or block kept from
// before the file shrank): only the file's bytes load, so what lies past the
// end still reads as zeros once the file grows over it.
TEST_F(BellekVfs, RecordsReachingPastTheEndLoadOnlyTheFilesBytes) {
  db_.reset();
  const struct {
    const char* ad;
    std::vector<std::pair<uint32_t, std::string>> bloklar, parcalar;
  } durumlar[] = {
      {"chunk", {}, {{0, std::string(3 * BLOK_BOYU, 'x')}}},
      {"block apart", {{1, std::string(BLOK_BOYU, 'y')}}, {}},
  };
  constexpr int64_t BOY = BLOK_BOYU + 100;
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    bellekVfsSifirla();
    bellekVfsKur(std::make_unique<TestDeposu>(depo_));
    bellekVfsYukle(BOY, d.bloklar, d.parcalar);
    sqlite3_vfs* vfs = sqlite3_vfs_find(BELLEK_VFS);
    std::vector<char> yer(static_cast<size_t>(vfs->szOsFile));
    auto* f = reinterpret_cast<sqlite3_file*>(yer.data());
    int cikis = 0;
    ASSERT_EQ(vfs->xOpen(vfs, "tabvela.db", f, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, &cikis), SQLITE_OK);
    sqlite3_int64 boy = 0;
    f->pMethods->xFileSize(f, &boy);
    EXPECT_EQ(boy, BOY);
    const char son = 'z';
    f->pMethods->xWrite(f, &son, 1, 3 * BLOK_BOYU - 1);  // grows over the old tail
    std::string okunan(2 * BLOK_BOYU - 101, '?');
    ASSERT_EQ(f->pMethods->xRead(f, okunan.data(), static_cast<int>(okunan.size()), BOY), SQLITE_OK);
    EXPECT_EQ(okunan, std::string(okunan.size(), '\0'));
    f->pMethods->xClose(f);
  }
}

// The store keeps chunks and the blocks written since apart: blocks piled up
// in a chunk are written whole in an idle moment, never while a commit waits,
// and a file stored as blocks only (as before chunks) loads and moves into
// chunks the same way. Every reload, at each stage, is the same database.
TEST_F(BellekVfs, PiledUpBlocksGoIntoTheirChunkWhenIdleAndEveryStageLoadsBack) {
  depo_->bostaDinle = true;
  coktu();  // opened again with a store that hears of idle moments
  const auto yaz = [&](int bas, int n) {
    for (int i = bas; i < bas + n; ++i) {
      db_->execute("INSERT INTO tabs (id, business_id, not_) VALUES (?, 'b1', ?)",
                   {"t" + std::to_string(i), std::string(3000, static_cast<char>('a' + i % 26))});
      while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);
    }
  };
  const auto ayriEnCok = [&] {
    std::map<uint32_t, size_t> say;
    for (const auto& [n, _] : depo_->bloklar) ++say[n / PARCA_BLOGU];
    size_t en = 0;
    for (const auto& [_, k] : say) en = std::max(en, k);
    return en;
  };
  const auto bostaYaz = [&] {
    for (int i = 0; i < 1000 && !depo_->bostaIstekleri.empty(); ++i) {
      TestDeposu::bostaGecir(*depo_);
      while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);
    }
  };
  yaz(0, 120);
  ASSERT_FALSE(depo_->bostaIstekleri.empty());
  bostaYaz();
  EXPECT_GE(depo_->parcalar.size(), 2u);
  EXPECT_LT(ayriEnCok(), PARCA_ESIGI);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 120);
  butunlukTamam();

  // A commit made while a chunk is on its way waits for it, then goes alone.
  yaz(120, 40);
  ASSERT_FALSE(depo_->bostaIstekleri.empty());
  TestDeposu::bostaGecir(*depo_);
  ASSERT_EQ(depo_->bekleyen.size(), 1u);
  ASSERT_FALSE(depo_->bekleyen.front().first.parcalar.empty());
  db_->execute("INSERT INTO tabs (id) VALUES ('son')");
  const uint64_t no = sonTaahhut();
  EXPECT_FALSE(parcaYaz()) << "nothing else goes while a write is in flight";
  TestDeposu::uygula(*depo_);
  EXPECT_LT(sonKalici(), no);
  ASSERT_EQ(depo_->bekleyen.size(), 1u);
  EXPECT_TRUE(depo_->bekleyen.front().first.parcalar.empty());
  TestDeposu::uygula(*depo_);
  EXPECT_EQ(sonKalici(), no);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 161);
  butunlukTamam();

  // The file as the store held it before chunks: every block apart.
  for (const auto& [n, p] : depo_->parcalar)
    for (size_t o = 0; o < p.size(); o += BLOK_BOYU)
      depo_->bloklar.try_emplace(static_cast<uint32_t>(n * PARCA_BLOGU + o / BLOK_BOYU), p.substr(o, BLOK_BOYU));
  depo_->parcalar.clear();
  coktu();
  EXPECT_EQ(adisyonSayisi(), 161);
  bostaYaz();
  EXPECT_LT(ayriEnCok(), PARCA_ESIGI);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 161);
  butunlukTamam();

  // Shrunk below some chunks: they go from the store, the rest loads back.
  db_->execute("DELETE FROM tabs");
  db_->yakalamadan([](Islem& t) { t.execute("DELETE FROM _yukleme_kuyrugu"); });
  char* hata = nullptr;
  ASSERT_EQ(sqlite3_exec(db_->ham(), "VACUUM", nullptr, nullptr, &hata), SQLITE_OK) << (hata ? hata : "");
  db_->execute("INSERT INTO tables_ (id) VALUES ('m1')");
  while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);
  bostaYaz();
  EXPECT_LE(depo_->parcalar.size() * PARCA_BOYU, static_cast<size_t>(depo_->boy) + PARCA_BOYU);
  coktu();
  EXPECT_EQ(adisyonSayisi(), 0);
  EXPECT_EQ(db_->getAll("SELECT id FROM tables_").size(), 1u);
  butunlukTamam();
}

// Print planning owed after a send runs once its commit is durable, and a
// restart runs what a closed tab still owed: never lost, never for a send
// that did not survive.
TEST_F(BellekVfs, WorkOwedAfterACommitRunsOnceDurableAndSurvivesARestart) {
  std::vector<std::string> planlanan;
  bool bozuk = false;
  baskiPlanlayiciAyarla([&](const std::string& b) {
    if (bozuk) throw std::runtime_error("yazıcı planı kurulamadı");
    planlanan.push_back(b);
  });
  const auto gonder = [&](const std::string& b) {
    yerelDb()->writeTransaction([&](Islem& t) {
      t.execute("INSERT INTO order_items (id, business_id) VALUES (?, ?)", {"k-" + b, b});
      baskiUzlastirIste(t, b);
    });
    baskiUzlastirCalistir(b);
  };
  const auto kayitlar = [&] { return yerelDb()->getAll("SELECT anahtar FROM _yan_etkiler").size(); };
  const auto yenidenBasla = [&] {
    yerelDbAyarla(nullptr);
    coktu();
    yerelDbAyarla(std::move(db_));
    bekleyenYanEtkileriCalistir();
  };
  yerelDbAyarla(std::move(db_));

  gonder("b1");
  EXPECT_TRUE(planlanan.empty()) << "not before the send is durable";
  TestDeposu::uygula(*depo_);
  EXPECT_EQ(planlanan, (std::vector<std::string>{"b1"}));
  while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);  // the record's removal
  EXPECT_EQ(kayitlar(), 0u);
  yenidenBasla();
  EXPECT_EQ(planlanan.size(), 1u) << "done work is not repeated after a restart";

  // The planning fails (or the tab closes before it ran): the next start runs it.
  bozuk = true;
  gonder("b2");
  TestDeposu::uygula(*depo_);
  EXPECT_EQ(kayitlar(), 1u);
  bozuk = false;
  yenidenBasla();
  EXPECT_EQ(planlanan, (std::vector<std::string>{"b1", "b2"}));
  while (!depo_->bekleyen.empty()) TestDeposu::uygula(*depo_);  // its record's removal

  // A send that never became durable left nothing to plan.
  gonder("b3");
  yenidenBasla();
  EXPECT_EQ(planlanan.size(), 2u);
  EXPECT_TRUE(yerelDb()->getAll("SELECT id FROM order_items WHERE business_id = 'b3'").empty());

  baskiPlanlayiciAyarla({});
  db_ = nullptr;
  yerelDbAyarla(nullptr);
}

}  // namespace
}  // namespace tabvela::data
