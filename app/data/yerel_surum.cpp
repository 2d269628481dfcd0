/*
 * Starts a throwaway in-memory SQLite database, asks it for its version and returns the text,
 * throwing when the open or the query fails.
 */
#include "app/data/yerel_surum.h"

#include <sqlite3.h>

#include <stdexcept>

namespace tabvela::data {

std::string yerelMotorSurumu() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // Copied before the close, since SQLite owns the message text.
    std::string hata = db ? sqlite3_errmsg(db) : "bellek yetersiz";
    sqlite3_close(db);
    throw std::runtime_error("yerel veritabanı açılamadı: " + hata);
  }
  sqlite3_stmt* st = nullptr;
  std::string surum;
  if (sqlite3_prepare_v2(db, "SELECT sqlite_version()", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    // Copied here because finalizing the statement frees this text.
    surum = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (surum.empty()) throw std::runtime_error("yerel veritabanı sürümü okunamadı");
  return surum;
}

}  // namespace tabvela::data
