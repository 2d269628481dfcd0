// Turns a parsed table request into one parameterised statement: identifiers
// only from the schema catalogue (quoted), every value a $n parameter cast to
// its column's type. Unknown columns throw SorguHatasi("42703").
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/src/db/sema.h"
#include "server/src/rest/istek_dili.h"

namespace tabvela::sunucu::rest {

class SorguHatasi : public std::runtime_error {
 public:
  SorguHatasi(std::string kod, const std::string& m) : std::runtime_error(m), kod_(std::move(kod)) {}
  const std::string& kod() const { return kod_; }

 private:
  std::string kod_;
};

struct SqlIfade {
  std::string metin;
  std::vector<std::optional<std::string>> parametreler;
};

enum class Cakisma { yok, birlestir, yoksay };

// The checked column list of a select (every column when nullopt).
std::vector<const db::Sutun*> sutunlariSec(const db::Tablo& t, const std::optional<std::vector<std::string>>& ad);

// SELECT of the rows as one JSON array text.
SqlIfade okumaSql(const db::Tablo& t, const Sorgu& q);
// SELECT count(*) under the same filters.
SqlIfade sayimSql(const db::Tablo& t, const Sorgu& q);
// INSERT of the rows of satirlarJson (a JSON array of objects that only use the
// given columns) with an optional upsert on id; returns the rows as a JSON array.
SqlIfade eklemeSql(const db::Tablo& t, const Sorgu& q, const std::vector<std::string>& sutunlar,
                   std::string satirlarJson, Cakisma c);
// UPDATE of the filtered rows with the values of degerJson (one JSON object).
SqlIfade guncellemeSql(const db::Tablo& t, const Sorgu& q, const std::vector<std::string>& sutunlar,
                       std::string degerJson);
SqlIfade silmeSql(const db::Tablo& t, const Sorgu& q);
// Run before an insert that ignores rows already there: refuses (TVIST) when
// a row of satirlarJson names an id the caller can see whose stored value of
// a sent column differs. Stamps (columns ending in "_at"), the id, the
// business and columns the caller may not read are not compared. Empty
// metin when nothing is to compare.
SqlIfade tekrarFarkiSql(const db::Tablo& t, const std::vector<std::string>& sutunlar, std::string satirlarJson);

}  // namespace tabvela::sunucu::rest
