// The tables that outside requests may name, with their columns and types,
// read from the database after the migrations; every identifier in a request
// is checked against this catalogue before it reaches SQL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::db {

enum class SutunTuru { metin, tamsayi, ondalik, zaman, json };

struct Sutun {
  std::string ad;
  SutunTuru tur;
  // A member may read it (column privileges of tabvela_uye): a column that is
  // not readable is never sent, by REST unless named or by the sync stream,
  // but can still be written and, by whoever may, read through a procedure.
  bool okunur = true;
};

struct Tablo {
  std::string ad;
  std::vector<Sutun> sutunlar;  // "id" first
  bool senkron = false;         // streamed to devices
  bool isletmeli = true;        // has business_id (all but businesses)
  const Sutun* sutun(std::string_view ad) const;
};

class Sema {
 public:
  // Loads the synced tables (senkron_tablolari, in order) and the extra tables
  // open to REST (geri_bildirim).
  static Sema yukle(Baglanti& b);

  const Tablo* tablo(std::string_view ad) const;
  const std::vector<Tablo>& tablolar() const { return tablolar_; }

 private:
  std::vector<Tablo> tablolar_;
};

// SQL text of a column as it leaves the server: times as ISO text in UTC
// with "T" and "Z"; JSON columns as JSON, or as JSON text when jsonMetin.
std::string ciktiIfadesi(const Sutun& s, bool jsonMetin);
// The SQL type name of a column type ("bigint", "timestamptz", ...).
const char* sqlTuru(SutunTuru t);

}  // namespace tabvela::sunucu::db
