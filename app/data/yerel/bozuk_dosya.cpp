#include "app/data/yerel/bozuk_dosya.h"

#include <sqlite3.h>

#include "app/data/yerel/kuyruk.h"
#include "app/ui/acilis_izi.h"

namespace tabvela::data {
namespace {

std::optional<std::string> metin(sqlite3_stmt* st, int i) {
  const auto* p = sqlite3_column_text(st, i);
  if (!p) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(st, i)));
}

// Steps `sql` and hands each row to `satir` until the end or the first error
// (a damaged page): rows read before it are kept.
void satirlariOku(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& satir) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return sqlite3_finalize(st), void();
  while (sqlite3_step(st) == SQLITE_ROW) satir(st);
  sqlite3_finalize(st);
}

// The first line quick_check reports, or the error that stopped it.
std::string denetimSonucu(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return sqlite3_errmsg(db);
  }
  std::string s;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) s = metin(st, 0).value_or("");
  else s = sqlite3_errmsg(db);
  sqlite3_finalize(st);
  return s;
}

}  // namespace

DosyaDenetimi dosyayiDenetle(const std::string& yol, const char* vfs) {
  DosyaDenetimi d;
  sqlite3_vfs* v = sqlite3_vfs_find(vfs);
  int var = 0;
  if (v && v->xAccess(v, yol.c_str(), SQLITE_ACCESS_EXISTS, &var) == SQLITE_OK && !var) return d;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READONLY, vfs) != SQLITE_OK) {
    d.saglam = false;
    d.neden = db ? sqlite3_errmsg(db) : "açılamadı";
    sqlite3_close(db);
    return d;
  }
  const std::string sonuc = denetimSonucu(db);
  if (sonuc == "ok") return sqlite3_close(db), d;
  d.saglam = false;
  d.neden = sonuc;
  satirlariOku(db, "SELECT sira, tablo, op, kayit_id, veri FROM _yukleme_kuyrugu ORDER BY sira", [&](sqlite3_stmt* st) {
    const auto veri = metin(st, 4);
    d.kurtarilan.push_back({"bozuk:" + std::to_string(sqlite3_column_int64(st, 0)),
                            girdiTuruOku(metin(st, 2).value_or("")),
                            metin(st, 1).value_or(""), metin(st, 3).value_or(""), veri, isletmesi(veri),
                            BOZUK_DOSYA_KODU, BOZUK_DOSYA_METNI});
  });
  satirlariOku(db, "SELECT id, business_id, tablo, op, kayit_id, veri, hata_kod, hata_mesaj FROM senkron_reddi",
               [&](sqlite3_stmt* st) {
                 d.kurtarilan.push_back({metin(st, 0).value_or(""), girdiTuruOku(metin(st, 3).value_or("")),
                                         metin(st, 2).value_or(""), metin(st, 4).value_or(""), metin(st, 5),
                                         metin(st, 1), metin(st, 6).value_or(""), metin(st, 7).value_or("")});
               });
  sqlite3_close(db);
  return d;
}

void yerelDosyayiAc(const std::function<void(std::function<void(bool)>)>& yedekle,
                    std::function<std::unique_ptr<SayfaDeposu>()> yeniDepo,
                    std::function<void(std::unique_ptr<Veritabani>, std::string)> bitti, const std::string& yol) {
  auto denetim = std::make_shared<DosyaDenetimi>(dosyayiDenetle(yol, BELLEK_VFS));
  ui::acilisIzi("denetlendi");
  if (denetim->saglam) {
    try {
      auto db = Veritabani::ac(yol, BELLEK_VFS);
      ui::acilisIzi("acildi");
      return bitti(std::move(db), {});
    } catch (const std::exception& e) {
      return bitti(nullptr, e.what());
    }
  }
  yedekle([denetim, yeniDepo = std::move(yeniDepo), bitti = std::move(bitti), yol](bool yedeklendi) {
    if (!yedeklendi)
      return bitti(nullptr, "veritabanı dosyası bozuk (" + denetim->neden + ") ve yedeği alınamadı; dosyaya dokunulmadı");
    try {
      bellekVfsSifirla();
      bellekVfsKur(yeniDepo(), yol);
      auto db = Veritabani::ac(yol, BELLEK_VFS);
      redleriYaz(*db, denetim->kurtarilan, std::nullopt);
      bitti(std::move(db), {});
    } catch (const std::exception& e) {
      bitti(nullptr, e.what());
    }
  });
}

}  // namespace tabvela::data
