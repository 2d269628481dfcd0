// A file written by an earlier release opens under this one: its rows and
// its unsent changes stay, the columns and tables added since appear, and
// what is written now is captured with the new columns.
#include "app/data/yerel/sema_gocu.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>

#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {
namespace {

namespace fs = std::filesystem;

// The file as an earlier release left it: `products` without `kritik_stok`
// and `barkod`, a capture trigger that knows only the columns of then, no
// `senkron_red_sayac`, one product and one unsent change of it.
void oncekiSurumuYaz(const std::string& yol) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(yol.c_str(), &db), SQLITE_OK);
  const char* sql =
      "CREATE TABLE products (id TEXT PRIMARY KEY NOT NULL, business_id TEXT, ad TEXT, fiyat INTEGER);"
      "CREATE TABLE _yukleme_kuyrugu (sira INTEGER PRIMARY KEY AUTOINCREMENT, islem INTEGER NOT NULL,"
      " tablo TEXT NOT NULL, op TEXT NOT NULL, kayit_id TEXT NOT NULL, veri TEXT);"
      "CREATE TRIGGER _yk_products_ekle AFTER INSERT ON products BEGIN INSERT INTO _yukleme_kuyrugu"
      " (islem, tablo, op, kayit_id, veri) VALUES (7, 'products', 'PUT', NEW.id, json_object('ad', NEW.ad)); END;"
      "INSERT INTO products (id, business_id, ad, fiyat) VALUES ('p1', 'b1', 'Çay', 2500);";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(SemaGocu, AFileOfThePreviousSchemaIsMigratedAtOpenKeepingRowsAndQueue) {
  const fs::path klasor = fs::temp_directory_path() / ("tabvela-goc-" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  const std::string yol = (klasor / "tabvela.db").string();
  oncekiSurumuYaz(yol);
  {
    auto db = Veritabani::ac(yol);
    EXPECT_EQ(dosyaSemaSurumu(*db), yerelSemaSurumu());
    // The old row and its unsent change are still there.
    const auto p = db->getAll("SELECT ad, fiyat, kritik_stok FROM products WHERE id = 'p1'");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].metin("ad"), "Çay");
    EXPECT_EQ(p[0].sayi("fiyat"), 2500);
    ASSERT_EQ(bekleyenIslemSayisi(*db), 1);
    EXPECT_EQ(siradakiIslem(*db)->girdiler.at(0).kayitId, "p1");

    // A write of this release keeps and uploads the new columns.
    db->execute("INSERT INTO products (id, business_id, ad, barkod, kritik_stok) VALUES ('p2', 'b1', 'Su', '869', 2.5)");
    const auto veri = db->getAll("SELECT json_extract(veri, '$.barkod') AS b, json_extract(veri, '$.kritik_stok') AS k"
                                 " FROM _yukleme_kuyrugu WHERE kayit_id = 'p2'");
    ASSERT_EQ(veri.size(), 1u);
    EXPECT_EQ(veri[0].metin("b"), "869");
    EXPECT_EQ(std::get<double>(veri[0]["k"]), 2.5);
    // A table added since is there, with its capture.
    db->execute("INSERT INTO senkron_red_sayac (id, business_id, tablo) VALUES ('s1', 'b1', 'tabs')");
    EXPECT_EQ(bekleyenIslemSayisi(*db), 3);
  }
  {
    // Opened again: already current, nothing to do, nothing lost.
    auto db = Veritabani::ac(yol);
    EXPECT_FALSE(semayiGuncelle(*db));
    EXPECT_EQ(db->getAll("SELECT id FROM products ORDER BY id").size(), 2u);
    EXPECT_EQ(bekleyenIslemSayisi(*db), 3);
    db->execute("DROP TRIGGER \"_yk_products_ekle\"");
  }
  {
    // A capture trigger gone from a current file is made again at open.
    auto db = Veritabani::ac(yol);
    EXPECT_EQ(db->getAll("SELECT name FROM sqlite_master WHERE name = '_yk_products_ekle'").size(), 1u);
    db->execute("INSERT INTO products (id, business_id, ad) VALUES ('p3', 'b1', 'Ayran')");
    EXPECT_EQ(bekleyenIslemSayisi(*db), 4);
  }
  fs::remove_all(klasor);
}

}  // namespace
}  // namespace tabvela::data
