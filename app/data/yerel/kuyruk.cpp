/*
 * Builds the SQL that queues local row changes for upload, and writes the rows that come from the
 * backend. The triggers made by yakalamaSemasi fill _yukleme_kuyrugu; siradakiIslem reads its
 * oldest transaction and islemiTamamla removes it. A downloaded row goes straight to its table
 * unless the queue still holds a change of that row; then it waits in _ertelenen_indirme, one copy
 * per row, until islemiTamamla finds nothing pending for it. Row writes must run in a transaction
 * opened by yakalamadan, or the triggers would queue the backend's rows for upload again.
 */
#include "app/data/yerel/kuyruk.h"

#include <vector>

#include "app/base/uuid.h"
#include "app/data/sema.h"

namespace tabvela::data {
namespace {

// Quotes a schema name as an SQL identifier. A double quote inside the name is not doubled, so
// names must hold none.
std::string q(std::string_view ad) { return "\"" + std::string(ad) + "\""; }

// JSON object of the columns for which `kosul` holds, built by SQLite so the
// captured values keep their stored types.
std::string kolonNesnesi(const Tablo& t, const std::string& kosulKalibi) {
  // One SELECT per column, joined by UNION ALL, yields a key/value row only where its condition
  // holds. When no column qualifies the aggregate still gives {}, not NULL.
  std::string s = "(SELECT json_group_object(k, v) FROM (";
  bool ilk = true;
  for (const auto& k : t.kolonlar) {
    if (!ilk) s += " UNION ALL ";
    ilk = false;
    std::string kosul = kosulKalibi;
    // Each $ in the pattern becomes the quoted column: for durum, "OLD.$ IS NOT NEW.$" turns into
    // OLD."durum" IS NOT NEW."durum". A column name containing $ would keep this loop from ending.
    for (size_t i; (i = kosul.find('$')) != std::string::npos;) kosul.replace(i, 1, q(k.ad));
    s += "SELECT '" + std::string(k.ad) + "' AS k, NEW." + q(k.ad) + " AS v WHERE " + kosul;
  }
  return s + "))";
}

bool bekleyenVar(Islem& i, const std::string& tablo, const std::string& id) {
  return !i.getAll("SELECT 1 FROM _yukleme_kuyrugu WHERE tablo = ? AND kayit_id = ? LIMIT 1", {tablo, id}).empty();
}

// The statements that write a downloaded row into its table, made once per
// table: rows of the stream run them many thousand times.
struct YazmaDeyimleri {
  std::string json;     // ?1 the row as JSON, ?2 its id
  std::string deger;    // ?1 the id, then the columns in order
  std::string ertele;   // the same values kept as a JSON row for later
};

// `t` must be an element of AppSchema() itself, not a copy: its distance from the first element
// picks the cache slot. The vector is sized once and never grows, so returned references stay
// valid.
const YazmaDeyimleri& deyimler(const Tablo& t) {
  static std::vector<YazmaDeyimleri> hepsi(AppSchema().size());
  YazmaDeyimleri& d = hepsi[static_cast<size_t>(&t - AppSchema().data())];
  // The json statement is never empty once built, so it doubles as the mark of a filled slot.
  if (!d.json.empty()) return d;
  // For a first column durum these grow to: id, "durum" for the names, ?2, json_extract(?1,
  // '$."durum"') for the JSON form, and ?1, ?2 for the values. The id is ?2 in the first form but
  // ?1 in the others.
  std::string kolonlar = "id", secim = "?2", yer = "?1", nesne, guncelle;
  int n = 1;
  for (const auto& k : t.kolonlar) {
    kolonlar += ", " + q(k.ad);
    // json_extract keeps an object or array as its JSON text and reads
    // true/false as 1/0, which is how the local tables store them.
    secim += ", json_extract(?1, '$.\"" + std::string(k.ad) + "\"')";
    yer += ", ?" + std::to_string(++n);
    nesne += std::string(nesne.empty() ? "" : ", ") + "'" + std::string(k.ad) + "', ?" + std::to_string(n);
    guncelle += std::string(guncelle.empty() ? "" : ", ") + q(k.ad) + " = excluded." + q(k.ad);
  }
  // A table with no column besides its id has nothing to update, and DO UPDATE SET with an empty
  // list would not parse.
  const std::string cakisma = guncelle.empty() ? " ON CONFLICT(id) DO NOTHING" : " ON CONFLICT(id) DO UPDATE SET " + guncelle;
  // Text that is not valid JSON selects no row, so nothing is written and no error is raised. A
  // key absent from the JSON extracts as NULL and overwrites the column with NULL: the row must be
  // complete, not a patch.
  d.json = "INSERT INTO " + q(t.ad) + " (" + kolonlar + ") SELECT " + secim + " WHERE json_valid(?1)" + cakisma;
  d.deger = "INSERT INTO " + q(t.ad) + " (" + kolonlar + ") VALUES (" + yer + ")" + cakisma;
  // Values already read are kept as text columns of a JSON object: read back
  // with json_extract they give the same stored values.
  d.ertele = "INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) VALUES ('" + std::string(t.ad) +
             "', ?1, json_object(" + nesne + "))"
             " ON CONFLICT (tablo, kayit_id) DO UPDATE SET satir = excluded.satir";
  return d;
}

void satirYaz(Islem& i, const Tablo& t, const std::string& id, const std::optional<std::string>& json) {
  if (!json) {
    i.execute("DELETE FROM " + q(t.ad) + " WHERE id = ?", {id});
    return;
  }
  i.execute(deyimler(t).json, {*json, id});
}

}  // namespace

const char* girdiTuruAdi(GirdiTuru t) {
  switch (t) {
    case GirdiTuru::PUT: return "PUT";
    case GirdiTuru::PATCH: return "PATCH";
    case GirdiTuru::DELETE: return "DELETE";
  }
  return "";
}

GirdiTuru girdiTuruOku(const std::string& s) {
  if (s == "PUT") return GirdiTuru::PUT;
  if (s == "PATCH") return GirdiTuru::PATCH;
  return GirdiTuru::DELETE;
}

std::vector<std::string> yakalamaSemasi() {
  std::vector<std::string> s = {
      "CREATE TABLE IF NOT EXISTS _yukleme_kuyrugu (sira INTEGER PRIMARY KEY AUTOINCREMENT, islem INTEGER NOT NULL,"
      " tablo TEXT NOT NULL, op TEXT NOT NULL, kayit_id TEXT NOT NULL, veri TEXT)",
      "CREATE INDEX IF NOT EXISTS _yukleme_kuyrugu_kayit ON _yukleme_kuyrugu (tablo, kayit_id)",
      "CREATE TABLE IF NOT EXISTS _ertelenen_indirme (tablo TEXT NOT NULL, kayit_id TEXT NOT NULL, satir TEXT,"
      " PRIMARY KEY (tablo, kayit_id))",
      // Where the sync stream stands: its resume token and whether a full copy arrived.
      "CREATE TABLE IF NOT EXISTS _senkron_durumu (anahtar TEXT PRIMARY KEY, deger TEXT)",
      // Work owed after a durable commit (print planning), recorded with it.
      "CREATE TABLE IF NOT EXISTS _yan_etkiler (tur TEXT NOT NULL, anahtar TEXT NOT NULL, PRIMARY KEY (tur, anahtar))",
  };
  // The _yk_ prefix of the trigger names matters: semayiGuncelle finds the triggers to drop and
  // remake by it.
  for (const auto& t : AppSchema()) {
    if (t.yerelMi) continue;
    const std::string ad(t.ad);
    std::string degisti;
    // IS NOT compares NULLs as values, so NULL to 5 counts as a change and NULL to NULL does not;
    // with <> the first would be missed. An update that changes no column therefore queues
    // nothing.
    for (const auto& k : t.kolonlar) degisti += std::string(degisti.empty() ? "" : " OR ") + "OLD." + q(k.ad) + " IS NOT NEW." + q(k.ad);
    s.push_back("CREATE TRIGGER IF NOT EXISTS " + q("_yk_" + ad + "_ekle") + " AFTER INSERT ON " + q(ad) +
                " WHEN _yakala() BEGIN INSERT INTO _yukleme_kuyrugu (islem, tablo, op, kayit_id, veri) VALUES"
                " (_islem_no(), '" + ad + "', 'PUT', NEW.id, " + kolonNesnesi(t, "NEW.$ IS NOT NULL") + "); END");
    s.push_back("CREATE TRIGGER IF NOT EXISTS " + q("_yk_" + ad + "_guncelle") + " AFTER UPDATE ON " + q(ad) +
                " WHEN _yakala() AND (" + degisti + ") BEGIN INSERT INTO _yukleme_kuyrugu (islem, tablo, op, kayit_id, veri)"
                " VALUES (_islem_no(), '" + ad + "', 'PATCH', NEW.id, " + kolonNesnesi(t, "OLD.$ IS NOT NEW.$") +
                "); END");
    s.push_back("CREATE TRIGGER IF NOT EXISTS " + q("_yk_" + ad + "_sil") + " AFTER DELETE ON " + q(ad) +
                " WHEN _yakala() BEGIN INSERT INTO _yukleme_kuyrugu (islem, tablo, op, kayit_id, veri) VALUES"
                " (_islem_no(), '" + ad + "', 'DELETE', OLD.id, NULL); END");
    // Ids are the identity the backend knows a row by; they never change.
    s.push_back("CREATE TRIGGER IF NOT EXISTS " + q("_yk_" + ad + "_kimlik") + " BEFORE UPDATE OF id ON " + q(ad) +
                " WHEN OLD.id IS NOT NEW.id BEGIN SELECT RAISE(ABORT, 'kayıt kimliği değiştirilemez'); END");
  }
  return s;
}

// The lowest sira picks the transaction, then all its entries are read in the order they were
// made. Nothing is removed, so a failed upload gets the same transaction again.
std::optional<YuklemeIslemi> siradakiIslem(Veritabani& db) {
  const auto ilk = db.getAll("SELECT islem FROM _yukleme_kuyrugu ORDER BY sira LIMIT 1");
  if (ilk.empty()) return std::nullopt;
  YuklemeIslemi y{*ilk[0].sayi("islem"), {}};
  for (const auto& r : db.getAll(
           "SELECT sira, op, tablo, kayit_id, veri FROM _yukleme_kuyrugu WHERE islem = ? ORDER BY sira", {y.no}))
    y.girdiler.push_back({*r.sayi("sira"), girdiTuruOku(*r.metin("op")), *r.metin("tablo"), *r.metin("kayit_id"), r.metin("veri")});
  return y;
}

void islemiTamamla(Veritabani& db, int64_t no) {
  db.yakalamadan([&](Islem& i) { islemiTamamla(i, no); });
}

void islemiTamamla(Islem& i, int64_t no) {
  // The entries must go before the loop: bekleyenVar would otherwise still find them and hold back
  // the very rows this transaction was blocking.
  i.execute("DELETE FROM _yukleme_kuyrugu WHERE islem = ?", {no});
  for (const auto& r : i.getAll("SELECT tablo, kayit_id, satir FROM _ertelenen_indirme")) {
    const std::string tablo = *r.metin("tablo"), id = *r.metin("kayit_id");
    if (bekleyenVar(i, tablo, id)) continue;
    // A NULL satir is a held deletion and removes the row. A held copy whose table the schema no
    // longer knows is dropped unwritten.
    if (const Tablo* t = tabloBul(tablo)) satirYaz(i, *t, id, r.metin("satir"));
    i.execute("DELETE FROM _ertelenen_indirme WHERE tablo = ? AND kayit_id = ?", {tablo, id});
  }
}

std::optional<int64_t> akisSirasi(Islem& t) {
  const auto r = t.getAll("SELECT CAST(deger AS INTEGER) AS n FROM _senkron_durumu WHERE anahtar = 'sira'");
  return r.empty() ? std::nullopt : r[0].sayi("n");
}

// Call it before islemiTamamla in the same transaction, so the copy is in place when the held rows
// are applied.
void sunucuKopyasiniBirak(Islem& i, const std::string& tablo, const std::string& id, const std::string& satirJson,
                          int64_t sira) {
  const Tablo* t = tabloBul(tablo);
  if (!t || t->yerelMi) return;
  // With the stream at 120, a write at 118 or 120 leaves the held copy alone, while one at 125
  // replaces it. No recorded position counts as not reached.
  if (const auto akis = akisSirasi(i); akis && *akis >= sira) return;
  i.execute("INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) VALUES (?, ?, ?)"
            " ON CONFLICT (tablo, kayit_id) DO UPDATE SET satir = excluded.satir",
            {tablo, id, satirJson});
}

void sunucuHalineDondur(Islem& i, const std::string& tablo, const std::string& id,
                        const std::optional<std::string>& satirJson) {
  const Tablo* t = tabloBul(tablo);
  if (!t || t->yerelMi) return;
  // DO NOTHING, unlike the DO UPDATE in sunucuKopyasiniBirak, lets an existing held copy win. An
  // absent satirJson is stored as NULL, which later deletes the row.
  i.execute("INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) VALUES (?, ?, ?)"
            " ON CONFLICT (tablo, kayit_id) DO NOTHING",
            {tablo, id, satirJson ? Deger(*satirJson) : Deger()});
}

int64_t bekleyenIslemSayisi(Veritabani& db) {
  return *db.getAll("SELECT count(DISTINCT islem) AS n FROM _yukleme_kuyrugu").at(0).sayi("n");
}

std::string yuklemeKimligi(Veritabani& db) {
  const auto r = db.getAll("SELECT deger FROM _senkron_durumu WHERE anahtar = 'yukleme'");
  if (!r.empty() && r[0].metin("deger")) return *r[0].metin("deger");
  const std::string yeni = base::uuid();
  db.yakalamadan([&](Islem& i) {
    i.execute("INSERT INTO _senkron_durumu (anahtar, deger) VALUES ('yukleme', ?) ON CONFLICT (anahtar) DO NOTHING", {yeni});
  });
  // Read back rather than returning `yeni`: if another writer stored an id first, DO NOTHING kept
  // that one and it is the id to use.
  return *db.getAll("SELECT deger FROM _senkron_durumu WHERE anahtar = 'yukleme'").at(0).metin("deger");
}

void kuyrukHaricSil(Veritabani& db, const std::string& korunan) {
  db.yakalamadan([&](Islem& i) {
    for (const auto& t : AppSchema())
      if (t.ad != "senkron_reddi") i.execute("DELETE FROM " + q(t.ad) + " WHERE 1");  // notices, as in hepsiniSil
    i.execute("DELETE FROM _ertelenen_indirme");
    i.execute("DELETE FROM _senkron_durumu WHERE anahtar IS NOT ? AND anahtar IS NOT 'yukleme'", {korunan});
  });
}

void indirilenleriUygula(Veritabani& db, const std::vector<IndirilenSatir>& satirlar) {
  db.yakalamadan([&](Islem& i) { indirilenleriUygula(i, satirlar); });
}

void indirilenleriUygula(Islem& i, const std::vector<IndirilenSatir>& satirlar) {
  // Nothing local can join the queue during this transaction: when it is
  // empty now, no row needs to be checked for pending changes.
  const bool bekleyenOlabilir = !i.getAll("SELECT 1 FROM _yukleme_kuyrugu LIMIT 1").empty();
  const Tablo* t = nullptr;
  for (const auto& s : satirlar) {
    // A null `t` is looked up again for the next row, so a run of an unknown table is skipped row
    // by row.
    if (!t || t->ad != s.tablo) t = tabloBul(s.tablo);  // rows come in runs of one table
    if (!t || t->yerelMi) continue;
    const bool okunmus = !s.degerler.empty();
    // Values are bound by position, so the count must be exact: a table of 3 columns needs 4
    // values, the id first.
    if (okunmus && s.degerler.size() != t->kolonlar.size() + 1) throw YerelHata("indirilen satırın değer sayısı tutmuyor");
    if (bekleyenOlabilir && bekleyenVar(i, s.tablo, s.id)) {
      // Either form replaces an earlier held copy of the row, so only the latest download is
      // applied in the end.
      if (okunmus) i.executeSabit(deyimler(*t).ertele, s.degerler);
      else
        i.execute("INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) VALUES (?, ?, ?)"
                  " ON CONFLICT (tablo, kayit_id) DO UPDATE SET satir = excluded.satir",
                  {s.tablo, s.id, s.satirJson ? Deger(*s.satirJson) : Deger()});
      continue;
    }
    if (okunmus) i.executeSabit(deyimler(*t).deger, s.degerler);
    else satirYaz(i, *t, s.id, s.satirJson);
  }
}

}  // namespace tabvela::data
