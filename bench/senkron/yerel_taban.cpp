// Baseline of the sync benchmark: native SQLite inserting the same rows
// (read from the same stream file beforehand) with one prepared statement,
// one transaction per batch, into a file with a rollback journal.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "kullanım: %s <akis.ndjson> <veritabani>\n", argv[0]);
    return 2;
  }
  std::vector<std::vector<nlohmann::json>> partiler;
  std::ifstream f(argv[1]);
  for (std::string s; std::getline(f, s);) {
    const auto j = nlohmann::json::parse(s, nullptr, false);
    if (!j.is_object() || !j.contains("yaz")) continue;
    partiler.emplace_back();
    for (const auto& r : j["yaz"]["order_items"]) partiler.back().push_back(r);
  }
  std::remove(argv[2]);
  sqlite3* db = nullptr;
  sqlite3_open(argv[2], &db);
  sqlite3_exec(db,
               "CREATE TABLE order_items (id TEXT PRIMARY KEY, business_id TEXT, tab_id TEXT, product_id TEXT, urun_ad TEXT,"
               " durum TEXT, created_at TEXT, birim_fiyat INTEGER, kdv_orani INTEGER, miktar REAL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT OR REPLACE INTO order_items (id, business_id, tab_id, product_id, urun_ad, durum, created_at,"
                     " birim_fiyat, kdv_orani, miktar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  const auto bas = std::chrono::steady_clock::now();
  int64_t n = 0;
  for (const auto& p : partiler) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& r : p) {
      int i = 1;
      for (const char* k : {"id", "business_id", "tab_id", "product_id", "urun_ad", "durum", "created_at"}) {
        const std::string v = r[k].get<std::string>();
        sqlite3_bind_text(st, i++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      }
      sqlite3_bind_int64(st, i++, r["birim_fiyat"].get<int64_t>());
      sqlite3_bind_int64(st, i++, r["kdv_orani"].get<int64_t>());
      sqlite3_bind_double(st, i++, r["miktar"].get<double>());
      sqlite3_step(st);
      sqlite3_reset(st);
      ++n;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
  sqlite3_finalize(st);
  sqlite3_close(db);
  std::printf("{\"satir\":%lld,\"ms\":%.1f}\n", static_cast<long long>(n), ms);
  return 0;
}
