/*
 * Builds SQL text and its bound values side by side: a helper appends a value to the list and
 * returns the $n that goes into the text, so the order of the calls fixes the numbering.
 * Statements that carry rows bind them first, as $1, and an update's filter values follow from $2.
 * Statements that return rows collect them into one JSON array text, [] when there are none.
 * Execution is left to the caller.
 */
#include "server/src/rest/sql_yap.h"

namespace tabvela::sunucu::rest {
namespace {

using db::SutunTuru;

std::string tirnakla(const std::string& ad) { return "\"" + ad + "\""; }  // catalogue names only

const db::Sutun& sutunBul(const db::Tablo& t, const std::string& ad) {
  const auto* s = t.sutun(ad);
  if (!s) throw SorguHatasi("42703", "column " + t.ad + "." + ad + " does not exist");
  return *s;
}

// A request value as the parameter text of its column: flags may come as true/false.
std::string degerMetni(const db::Sutun& s, const std::string& v) {
  if (s.tur == SutunTuru::tamsayi) {
    if (v == "true") return "1";
    if (v == "false") return "0";
  }
  return v;
}

// The number is the list size after the push because PostgreSQL counts parameters from 1: the
// first value of an empty list gets $1.
std::string parametre(SqlIfade& q, std::optional<std::string> v) {
  q.parametreler.push_back(std::move(v));
  return "$" + std::to_string(q.parametreler.size());
}

// Writes a PostgreSQL array literal with every element quoted, so a comma, a brace, an empty
// string or the word NULL stays plain data: a,b and c"d become {"a,b","c\"d"}.
std::string diziMetni(const db::Sutun& s, const std::vector<std::string>& d) {
  std::string o = "{";
  for (size_t i = 0; i < d.size(); ++i) {
    if (i) o += ',';
    o += '"';
    for (char c : degerMetni(s, d[i])) {
      if (c == '"' || c == '\\') o += '\\';
      o += c;
    }
    o += '"';
  }
  return o + "}";
}

std::string kosulSql(const db::Tablo& t, const Kosul& k, SqlIfade& q) {
  std::string o;
  if (k.tur == Kosul::Tur::karsilastirma) {
    const auto& s = sutunBul(t, k.sutun);
    const std::string c = tirnakla(s.ad);
    const std::string tur = db::sqlTuru(s.tur);
    if (k.op == "is") {
      const auto& v = k.degerler[0];
      // IS NOT DISTINCT FROM gives false for a null flag where = would give null, so the negated
      // form keeps those rows.
      if (v == "null") o = c + " IS NULL";
      else if (s.tur == SutunTuru::tamsayi) o = c + " IS NOT DISTINCT FROM " + (v == "true" ? "1" : "0");
      else throw SorguHatasi("42804", "is." + v + " yalnız bayrak sütunlarında kullanılır: " + s.ad);
    } else if (k.op == "in") {
      // An empty list matches no row, and its negation matches every row. A longer list still uses
      // one parameter, because it travels as a single array.
      if (k.degerler.empty()) o = "false";
      else o = c + " = ANY (" + parametre(q, diziMetni(s, k.degerler)) + "::" + tur + "[])";
    } else {
      static const std::pair<const char*, const char*> ISLEC[] = {{"eq", "="}, {"neq", "<>"}, {"lt", "<"},
                                                                   {"lte", "<="}, {"gt", ">"}, {"gte", ">="}};
      const char* sql = nullptr;
      for (const auto& [a, b] : ISLEC)
        if (k.op == a) sql = b;
      // The cast has PostgreSQL read the text as the column's type, so gt.10 compares numbers and
      // not strings, and eq.iki on an integer column fails with 22P02.
      o = c + " " + sql + " " + parametre(q, degerMetni(s, k.degerler[0])) + "::" + tur;
    }
  } else {
    if (k.alt.empty()) {
      o = k.tur == Kosul::Tur::ve ? "true" : "false";
    } else {
      for (size_t i = 0; i < k.alt.size(); ++i) {
        if (i) o += k.tur == Kosul::Tur::ve ? " AND " : " OR ";
        o += kosulSql(t, k.alt[i], q);
      }
    }
    o = "(" + o + ")";
  }
  return k.degil ? "NOT (" + o + ")" : o;
}

// No filter means no WHERE at all, so an update or delete then reaches every row the database lets
// the caller change.
std::string nerede(const db::Tablo& t, const Sorgu& s, SqlIfade& q) {
  return s.filtre.alt.empty() ? std::string() : " WHERE " + kosulSql(t, s.filtre, q);
}

std::string donenler(const db::Tablo& t, const Sorgu& s) {
  std::string o;
  for (const auto* c : sutunlariSec(t, s.sutunlar)) {
    if (!o.empty()) o += ", ";
    o += db::ciktiIfadesi(*c, false);
  }
  return o;
}

// The INSERT names id as its conflict target in fixed text, so another target is refused here
// instead of being ignored.
void cakismaDenetle(const Sorgu& s) {
  if (s.cakisma && *s.cakisma != "id") throw SorguHatasi("42P10", "on_conflict yalnız id olabilir");
}

}  // namespace

std::vector<const db::Sutun*> sutunlariSec(const db::Tablo& t, const std::optional<std::vector<std::string>>& ad) {
  std::vector<const db::Sutun*> o;
  if (!ad) {
    for (const auto& s : t.sutunlar)
      if (s.okunur) o.push_back(&s);
    return o;
  }
  for (const auto& a : *ad) o.push_back(&sutunBul(t, a));
  return o;
}

SqlIfade okumaSql(const db::Tablo& t, const Sorgu& s) {
  SqlIfade q;
  std::string m = "SELECT " + donenler(t, s) + " FROM " + tirnakla(t.ad) + nerede(t, s, q);
  if (!s.siralama.empty()) {
    m += " ORDER BY ";
    for (size_t i = 0; i < s.siralama.size(); ++i) {
      const auto& o = s.siralama[i];
      if (i) m += ", ";
      m += tirnakla(sutunBul(t, o.sutun).ad) + (o.azalan ? " DESC" : " ASC");
      if (o.nullIlk) m += *o.nullIlk ? " NULLS FIRST" : " NULLS LAST";
    }
  }
  if (s.limit) m += " LIMIT " + std::to_string(*s.limit);
  if (s.offset) m += " OFFSET " + std::to_string(*s.offset);
  q.metin = "SELECT coalesce(json_agg(_satir), '[]')::text FROM (" + m + ") _satir";
  return q;
}

// Leaves out limit and offset so that the count is the total behind a page: 42 matches with
// limit=10 still count as 42.
SqlIfade sayimSql(const db::Tablo& t, const Sorgu& s) {
  SqlIfade q;
  q.metin = "SELECT count(*) FROM " + tirnakla(t.ad) + nerede(t, s, q);
  return q;
}

SqlIfade eklemeSql(const db::Tablo& t, const Sorgu& s, const std::vector<std::string>& sutunlar,
                   std::string satirlarJson, Cakisma c) {
  cakismaDenetle(s);
  SqlIfade q;
  std::string liste;
  for (const auto& a : sutunlar) liste += (liste.empty() ? "" : ", ") + tirnakla(sutunBul(t, a).ad);
  const std::string p = parametre(q, std::move(satirlarJson));
  // One list serves as target and source, which keeps the positions aligned. A row that lacks a
  // column sent by another row gets NULL there, not the column's default.
  q.metin = "INSERT INTO " + tirnakla(t.ad) + " (" + liste + ") SELECT " + liste +
            " FROM jsonb_populate_recordset(NULL::" + tirnakla(t.ad) + ", " + p + "::jsonb)";
  if (c == Cakisma::yoksay) {
    q.metin += " ON CONFLICT (id) DO NOTHING";
  } else if (c == Cakisma::birlestir) {
    std::string set;
    // id is the conflict key and is not rewritten. Columns that were not sent keep their stored
    // values, and with only id sent nothing remains to set, so the row is skipped.
    for (const auto& a : sutunlar)
      if (a != "id") set += (set.empty() ? "" : ", ") + tirnakla(a) + " = EXCLUDED." + tirnakla(a);
    q.metin += set.empty() ? " ON CONFLICT (id) DO NOTHING" : " ON CONFLICT (id) DO UPDATE SET " + set;
  }
  q.metin = "WITH _satir AS (" + q.metin + " RETURNING " + donenler(t, s) + ") SELECT coalesce(json_agg(_satir), '[]')::text FROM _satir";
  return q;
}

SqlIfade guncellemeSql(const db::Tablo& t, const Sorgu& s, const std::vector<std::string>& sutunlar,
                       std::string degerJson) {
  // An empty SET list is not valid SQL, so a body such as {} is refused before a statement is
  // built.
  if (sutunlar.empty()) throw SorguHatasi("42601", "güncellenecek sütun yok");
  SqlIfade q;
  std::string liste;
  for (const auto& a : sutunlar) liste += (liste.empty() ? "" : ", ") + tirnakla(sutunBul(t, a).ad);
  const std::string p = parametre(q, std::move(degerJson));
  const std::string w = nerede(t, s, q);
  q.metin = "WITH _satir AS (UPDATE " + tirnakla(t.ad) + " SET (" + liste + ") = (SELECT " + liste +
            " FROM jsonb_populate_record(NULL::" + tirnakla(t.ad) + ", " + p + "::jsonb))" + w + " RETURNING " +
            donenler(t, s) + ") SELECT coalesce(json_agg(_satir), '[]')::text FROM _satir";
  return q;
}

SqlIfade tekrarFarkiSql(const db::Tablo& t, const std::vector<std::string>& sutunlar, std::string satirlarJson) {
  SqlIfade q;
  std::string g, x;
  for (const auto& a : sutunlar) {
    const auto& s = sutunBul(t, a);
    const bool damga = s.ad.size() > 3 && s.ad.compare(s.ad.size() - 3, 3, "_at") == 0;
    if (s.ad == "id" || s.ad == "business_id" || damga || !s.okunur) continue;
    g += (g.empty() ? "" : ", ") + std::string("g.") + tirnakla(s.ad);
    x += (x.empty() ? "" : ", ") + std::string("x.") + tirnakla(s.ad);
  }
  // Returns before binding anything, so text and parameters are both empty and the caller can skip
  // the statement.
  if (g.empty() || !t.sutun("id")) return q;
  const std::string p = parametre(q, std::move(satirlarJson));
  // IS DISTINCT FROM counts two nulls as equal and null against a value as different; <> would
  // give null and miss that change. Rows whose id is not stored yet drop out of the join.
  q.metin = "SELECT tabvela_istek_farki(count(*)) FROM jsonb_populate_recordset(NULL::" + tirnakla(t.ad) + ", " + p +
            "::jsonb) g JOIN " + tirnakla(t.ad) + " x ON x.id = g.id WHERE ROW(" + g + ") IS DISTINCT FROM ROW(" + x + ")";
  return q;
}

SqlIfade silmeSql(const db::Tablo& t, const Sorgu& s) {
  SqlIfade q;
  const std::string w = nerede(t, s, q);
  q.metin = "WITH _satir AS (DELETE FROM " + tirnakla(t.ad) + w + " RETURNING " + donenler(t, s) +
            ") SELECT coalesce(json_agg(_satir), '[]')::text FROM _satir";
  return q;
}

}  // namespace tabvela::sunucu::rest
