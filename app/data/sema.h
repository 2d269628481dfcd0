// The shared data model: every table of the local database with its columns,
// in declared order within each type. Every table also has the implicit text
// primary key `id` (not listed). Columns carry no constraints and may be
// null; flags are 0/1 integers, money is integer kuruş, times are text.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tabvela::data {

enum class KolonTuru { Metin, Tamsayi, Ondalik };

struct Kolon {
  std::string_view ad;
  KolonTuru tur;
};

struct Tablo {
  std::string_view ad;
  std::span<const Kolon> kolonlar;
  bool yerelMi;  // local only: never uploaded, never downloaded

  const Kolon* kolon(std::string_view ad) const;  // nullptr when absent
};

// The 88 synced tables and the one local-only table.
std::span<const Tablo> AppSchema();
const Tablo* tabloBul(std::string_view ad);

}  // namespace tabvela::data

namespace tabvela::data {

// "CREATE TABLE IF NOT EXISTS <ad> (id TEXT PRIMARY KEY NOT NULL, ...)" for
// the local database; names are quoted so columns like `not_` or `at` need no
// care from callers.
std::string tabloOlusturSql(const Tablo& t);

}  // namespace tabvela::data
