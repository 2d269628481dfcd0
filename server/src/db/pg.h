// A thin RAII layer over libpq: one connection, parameterised statements only.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace tabvela::sunucu::db {

// A failed statement or connection, carrying PostgreSQL's SQLSTATE when known.
class PgHatasi : public std::runtime_error {
 public:
  PgHatasi(std::string kod, const std::string& mesaj, std::string kisit = {})
      : std::runtime_error(mesaj), kod_(std::move(kod)), kisit_(std::move(kisit)) {}
  const std::string& kod() const { return kod_; }
  // The constraint the database named, "" when none did (a rule raised by our own SQL).
  const std::string& kisit() const { return kisit_; }

 private:
  std::string kod_;
  std::string kisit_;
};

// Rows of one statement's result, values as text (NULL as nullopt).
class Sonuc {
 public:
  explicit Sonuc(pg_result* r);
  int satirSayisi() const;
  std::optional<std::string> deger(int satir, int sutun) const;
  // Text of a non-null value; throws PgHatasi when it is NULL.
  std::string metin(int satir, int sutun) const;
  // The same without a copy, valid while this result lives.
  std::string_view metinGorunum(int satir, int sutun) const;

 private:
  std::shared_ptr<pg_result> r_;
};

// One statement of a batch: text and its $1.. parameters.
struct Komut {
  std::string sql;
  std::vector<std::optional<std::string>> parametreler;
};

class Baglanti {
 public:
  // Connects with a libpq conninfo string; throws PgHatasi("08006", ...) when
  // the database cannot be reached.
  explicit Baglanti(const std::string& conninfo);
  ~Baglanti();
  Baglanti(const Baglanti&) = delete;
  Baglanti& operator=(const Baglanti&) = delete;

  // Runs one statement with $1.. parameters sent separately from the text.
  Sonuc calistir(const std::string& sql, const std::vector<std::optional<std::string>>& parametreler = {});
  // Sends the statements in one round trip (pipeline) and returns their
  // results in order; the first failure is thrown after the batch is drained,
  // and a transaction the batch opened and left open is rolled back (one the
  // caller had open stays the caller's). Each text is
  // prepared once per connection and run as a prepared statement after that,
  // so repeated requests skip parsing and planning.
  std::vector<Sonuc> topluCalistir(const std::vector<Komut>& komutlar);
  // The same for a batch whose first statement opens a transaction (BEGIN
  // ...) that the caller goes on with and ends: left open when every
  // statement succeeded, rolled back like any other when one failed.
  std::vector<Sonuc> islemAcanToplu(const std::vector<Komut>& komutlar);
  // Runs a script of several statements (trusted SQL only: migrations).
  void betikCalistir(const std::string& sql);
  // True when the connection is up and outside any transaction, so it can be reused.
  bool saglam() const;
  // Waits up to ms milliseconds for a NOTIFY on a channel LISTENed to; true
  // when one came. The payloads of the notices taken are added to yukler.
  bool bildirimBekle(int ms, std::set<std::string>* yukler = nullptr);
  int soket() const;

 private:
  std::vector<Sonuc> toplu(const std::vector<Komut>& komutlar, bool acikBirak);

  pg_conn* c_ = nullptr;
  std::unordered_map<std::string, std::string> hazirlar_;  // statement text -> prepared name
  unsigned long hazirNo_ = 0;
};

}  // namespace tabvela::sunucu::db
