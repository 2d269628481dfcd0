// The local database: one SQLite connection with the data model's tables,
// change capture for upload, and table-level change notices for reactive
// reads. Single-threaded: the app's worker owns it.
#pragma once

#include <functional>
#include <memory>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/data/yerel/deger.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tabvela::data {

// A statement that failed; the message is SQLite's.
class YerelHata : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Statements run inside one write transaction.
class Islem {
 public:
  virtual ~Islem() = default;
  virtual void execute(const std::string& sql, const std::vector<Deger>& parametreler = {}) = 0;
  virtual Satirlar getAll(const std::string& sql, const std::vector<Deger>& parametreler = {}) = 0;
  // As execute, for a statement text that lives as long as the program
  // (built once, kept in static storage): it is found again by its address,
  // which matters for the sync stream's many thousand rows per statement.
  virtual void executeSabit(const std::string& sql, const std::vector<Deger>& parametreler) {
    execute(sql, parametreler);
  }
};

class Veritabani : public Islem {
 public:
  // Opens (or creates) the database at `yol` (":memory:" for tests) through
  // the VFS named `vfs` (the platform's when null), creates missing tables of
  // the data model and the capture triggers. Throws YerelHata when the engine
  // cannot start. The collation TR orders texts in Turkish order
  // (base::trSiraKarsilastir): `ORDER BY ad COLLATE TR`.
  static std::unique_ptr<Veritabani> ac(const std::string& yol, const char* vfs = nullptr);
  ~Veritabani() override;

  // One statement as its own transaction (captured for upload like any
  // local write).
  void execute(const std::string& sql, const std::vector<Deger>& parametreler = {}) override;
  Satirlar getAll(const std::string& sql, const std::vector<Deger>& parametreler = {}) override;
  void executeSabit(const std::string& sql, const std::vector<Deger>& parametreler) override;

  // Runs `govde` in one transaction: commits when it returns, rolls back and
  // rethrows when it throws. All of its writes become one upload transaction.
  void writeTransaction(const std::function<void(Islem&)>& govde);

  // Runs `govde` in one transaction whose writes are not captured: rows that
  // arrive from the backend.
  void yakalamadan(const std::function<void(Islem&)>& govde);
  // Inside a write transaction: the writes of `govde` are not captured, the
  // rest of the transaction is (the upload's bookkeeping, whose counter rows
  // go up but whose applied downloads do not).
  void yakalamadanKisim(const std::function<void()>& govde);

  // Called after every commit with the data-model tables it changed.
  using Dinleyici = std::function<void(const std::set<std::string>& tablolar)>;
  int dinle(Dinleyici d);
  void birak(int dinleyiciNo);

  // The data-model tables a statement reads (found by the engine while it
  // prepares the statement, views and subqueries included). Throws
  // YerelHata for a statement that does not prepare.
  std::set<std::string> okunanTablolar(const std::string& sql);

  // The durable-store commit number (sonTaahhut) of the newest local write
  // that changed something: what a render of it must wait for. Rows from the
  // backend do not count, so a long catch-up never holds the screen.
  uint64_t sonYerelTaahhut() const { return yerelTaahhut_; }

  // Deletes every row of every table, the upload queue included.
  void hepsiniSil();

  sqlite3* ham() { return db_; }

 private:
  explicit Veritabani(sqlite3* db);
  void islemde(bool yakala, const std::function<void(Islem&)>& govde);
  void calistir(const std::string& sql, const std::vector<Deger>& p, Satirlar* sonuc);
  sqlite3_stmt* hazirla(const std::string& sql);  // nullptr for a blank statement
  void kos(sqlite3_stmt* st, const std::vector<Deger>& p, Satirlar* sonuc);
  void duyur();
  bool saltOkunur(const std::string& sql);

  sqlite3* db_;
  // Prepared statements by their text: rows from the sync stream run the
  // same few statements many thousand times.
  std::map<std::string, sqlite3_stmt*, std::less<>> hazir_;
  // okunanTablolar by statement, noted by hazirla: every reactive read asks
  // when it mounts, and a prepare costs more than the read itself on most
  // screens.
  std::map<std::string, std::set<std::string>, std::less<>> okunanlar_;
  std::unordered_map<const std::string*, sqlite3_stmt*> sabit_;  // executeSabit's, by the text's address
  bool yakala_ = true;
  int64_t islemNo_ = 0;
  uint64_t yerelTaahhut_ = 0;
  bool islemde_ = false;
  std::set<std::string> degisen_;
  std::vector<std::pair<int, Dinleyici>> dinleyiciler_;
  int sonDinleyici_ = 0;

  friend struct VeritabaniErisim;
};

}  // namespace tabvela::data
