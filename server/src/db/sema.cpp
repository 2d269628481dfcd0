#include "server/src/db/sema.h"

#include <stdexcept>

namespace tabvela::sunucu::db {

const Sutun* Tablo::sutun(std::string_view a) const {
  for (const auto& s : sutunlar)
    if (s.ad == a) return &s;
  return nullptr;
}

const Tablo* Sema::tablo(std::string_view a) const {
  for (const auto& t : tablolar_)
    if (t.ad == a) return &t;
  return nullptr;
}

Sema Sema::yukle(Baglanti& b) {
  auto r = b.calistir(
      "WITH t AS (SELECT ad, sira, true AS senkron FROM senkron_tablolari"
      "           UNION ALL SELECT 'geri_bildirim', 1000, false)"
      " SELECT t.ad, t.senkron, a.attname, format_type(a.atttypid, a.atttypmod),"
      "   has_column_privilege('tabvela_uye', a.attrelid, a.attnum, 'SELECT')"
      " FROM t JOIN pg_attribute a ON a.attrelid = ('public.' || quote_ident(t.ad))::regclass"
      " WHERE a.attnum > 0 AND NOT a.attisdropped"
      " ORDER BY t.sira, a.attname <> 'id', a.attnum");
  Sema s;
  for (int i = 0; i < r.satirSayisi(); ++i) {
    const std::string ad = r.metin(i, 0);
    if (s.tablolar_.empty() || s.tablolar_.back().ad != ad) {
      Tablo t;
      t.ad = ad;
      t.senkron = r.metin(i, 1) == "t";
      t.isletmeli = ad != "businesses";
      s.tablolar_.push_back(std::move(t));
    }
    const std::string tur = r.metin(i, 3);
    SutunTuru st = SutunTuru::metin;
    if (tur == "bigint" || tur == "integer") st = SutunTuru::tamsayi;
    else if (tur == "double precision") st = SutunTuru::ondalik;
    else if (tur.rfind("timestamp", 0) == 0) st = SutunTuru::zaman;
    else if (tur == "jsonb" || tur == "json") st = SutunTuru::json;
    else if (tur == "uuid") st = SutunTuru::metin;
    s.tablolar_.back().sutunlar.push_back({r.metin(i, 2), st, r.metin(i, 4) == "t"});
  }
  if (s.tablolar_.empty()) throw std::runtime_error("şema boş: göçler uygulanmamış");
  return s;
}

std::string ciktiIfadesi(const Sutun& s, bool jsonMetin) {
  const std::string ad = "\"" + s.ad + "\"";  // names come from the catalogue, never from a request
  switch (s.tur) {
    case SutunTuru::zaman:
      return "to_char(" + ad + " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS " + ad;
    case SutunTuru::json:
      return jsonMetin ? ad + "::text AS " + ad : ad;
    case SutunTuru::metin:
      return ad + "::text AS " + ad;
    default:
      return ad;
  }
}

const char* sqlTuru(SutunTuru t) {
  switch (t) {
    case SutunTuru::tamsayi: return "bigint";
    case SutunTuru::ondalik: return "double precision";
    case SutunTuru::zaman: return "timestamptz";
    case SutunTuru::json: return "jsonb";
    default: return "text";
  }
}

}  // namespace tabvela::sunucu::db
