#include "app/data/yerel/bozuk_dosya.h"

#include <gtest/gtest.h>

#include <map>

#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {
namespace {

// A store that applies each write at once: the file as a map of blocks.
struct Dosya {
  int64_t boy = 0;
  std::map<uint32_t, std::string> bloklar;
};
class AniDepo : public SayfaDeposu {
 public:
  explicit AniDepo(std::shared_ptr<Dosya> d) : d_(std::move(d)) {}
  void yaz(SayfaYazimi y, std::function<void(bool)> bitti) override {
    d_->boy = y.dosyaBoyu;
    for (auto& [n, b] : y.bloklar) d_->bloklar[n] = std::move(b);
    bitti(true);
  }

 private:
  std::shared_ptr<Dosya> d_;
};

const std::string ISLETME = "b-1";

// A till's file with two sales still queued and one refusal nobody has seen.
std::shared_ptr<Dosya> kasaDosyasi(int64_t& tabsSayfasi) {
  auto d = std::make_shared<Dosya>();
  bellekVfsKur(std::make_unique<AniDepo>(d));
  auto db = Veritabani::ac("tabvela.db", BELLEK_VFS);
  for (const char* id : {"t-1", "t-2"})
    db->execute("INSERT INTO tabs (id, business_id, durum) VALUES (?, ?, 'acik')", {std::string(id), ISLETME});
  db->yakalamadan([](Islem& i) {
    i.execute("INSERT INTO senkron_reddi (id, business_id, tablo, op, kayit_id, hata_kod, hata_mesaj, created_at)"
              " VALUES ('red:9', ?, 'payments', 'PUT', 'p-9', '23505', 'çakışma', '2026-12-16 10:00:00')",
              {ISLETME});
  });
  tabsSayfasi = *db->getAll("SELECT rootpage AS n FROM sqlite_master WHERE name = 'tabs'")[0].sayi("n");
  db.reset();
  bellekVfsSifirla();
  return d;
}

struct Acilis {
  int yedekSayisi = 0;
  std::shared_ptr<Dosya> yeni = std::make_shared<Dosya>();
  std::unique_ptr<Veritabani> db;
  std::string hata;
};

// Loads `d` as the stored file and opens it the way the page does.
Acilis ac(const Dosya& d, bool yedekOlur = true) {
  Acilis a;
  bellekVfsKur(std::make_unique<AniDepo>(std::make_shared<Dosya>()));
  bellekVfsYukle(d.boy, {d.bloklar.begin(), d.bloklar.end()});
  yerelDosyayiAc([&](std::function<void(bool)> bitti) { ++a.yedekSayisi, bitti(yedekOlur); },
                 [&] { return std::make_unique<AniDepo>(a.yeni); },
                 [&](std::unique_ptr<Veritabani> db, std::string hata) { a.db = std::move(db), a.hata = std::move(hata); });
  return a;
}

int64_t say(Veritabani& db, const std::string& sql) { return *db.getAll(sql)[0].sayi("n"); }

class BozukDosya : public ::testing::Test {
 protected:
  void TearDown() override { bellekVfsSifirla(); }
};

TEST_F(BozukDosya, ASoundOrEmptyFileOpensAsItIs) {
  int64_t sayfa = 0;
  const auto d = kasaDosyasi(sayfa);
  for (const Dosya& dosya : {*d, Dosya{}}) {
    auto a = ac(dosya);
    ASSERT_TRUE(a.db) << a.hata;
    EXPECT_EQ(a.yedekSayisi, 0);
    EXPECT_EQ(say(*a.db, "SELECT count(*) AS n FROM _yukleme_kuyrugu"), dosya.boy ? 2 : 0);
    EXPECT_EQ(say(*a.db, "SELECT count(*) AS n FROM senkron_reddi"), dosya.boy ? 1 : 0);
    a.db.reset();
    bellekVfsSifirla();
  }
}

// Which page is damaged decides what can still be read; whatever is read
// reaches the inbox, the fresh file is sound, and the raw pages were kept
// before anything was reset.
TEST_F(BozukDosya, ADamagedFileIsKeptAsideAndItsQueueReachesTheInbox) {
  int64_t tabsSayfasi = 0;
  const auto saglam = kasaDosyasi(tabsSayfasi);
  struct Durum {
    const char* ad;
    uint32_t blok;
    int64_t kurtarilanKuyruk, kurtarilanRed;
  } durumlar[] = {
      {"a table's page", static_cast<uint32_t>(tabsSayfasi - 1), 2, 1},
      {"the file header", 0, 0, 0},
  };
  for (const auto& dm : durumlar) {
    SCOPED_TRACE(dm.ad);
    Dosya bozuk = *saglam;
    ASSERT_TRUE(bozuk.bloklar.count(dm.blok));
    bozuk.bloklar[dm.blok] = std::string(BLOK_BOYU, '\xA5');
    auto a = ac(bozuk);
    ASSERT_TRUE(a.db) << a.hata;
    EXPECT_EQ(a.yedekSayisi, 1);
    auto& db = *a.db;
    EXPECT_EQ(db.getAll("PRAGMA quick_check")[0].metin("quick_check"), std::optional<std::string>("ok"));
    EXPECT_EQ(say(db, "SELECT count(*) AS n FROM _yukleme_kuyrugu"), 0);
    EXPECT_EQ(say(db, "SELECT count(*) AS n FROM tabs"), 0);
    EXPECT_EQ(say(db, "SELECT count(*) AS n FROM senkron_reddi WHERE hata_kod = 'XX001' AND tablo = 'tabs'"
                      " AND op = 'PUT' AND business_id = 'b-1' AND kayit_id IN ('t-1', 't-2')"),
              dm.kurtarilanKuyruk);
    EXPECT_EQ(say(db, "SELECT count(*) AS n FROM senkron_reddi WHERE id = 'red:9' AND hata_kod = '23505'"),
              dm.kurtarilanRed);
    EXPECT_GT(a.yeni->boy, 0) << "the fresh file goes to the new store";
    a.db.reset();
    bellekVfsSifirla();
  }
}

TEST_F(BozukDosya, WithoutABackupTheDamagedFileIsNotTouched) {
  int64_t sayfa = 0;
  Dosya bozuk = *kasaDosyasi(sayfa);
  bozuk.bloklar[static_cast<uint32_t>(sayfa - 1)] = std::string(BLOK_BOYU, '\0');
  auto a = ac(bozuk, false);
  EXPECT_FALSE(a.db);
  EXPECT_NE(a.hata.find("yedeği alınamadı"), std::string::npos) << a.hata;
  EXPECT_EQ(a.yeni->boy, 0) << "no fresh file was started";
  EXPECT_FALSE(dosyayiDenetle("tabvela.db", BELLEK_VFS).saglam) << "the damaged pages are still there";
}

}  // namespace
}  // namespace tabvela::data
