#include "app/data/yerel/kuyruk.h"

#include "app/data/sema.h"

namespace tabvela::data {
namespace {

std::string q(std::string_view ad) { return "\"" + std::string(ad) + "\""; }

// JSON object of the columns for which `kosul` holds, built by SQLite so the
// captured values keep their stored types.
std::string kolonNesnesi(const Tablo& t, const std::string& kosulKalibi) {
  std::string s = "(SELECT json_group_object(k, v) FROM (";
  bool ilk = true;
  for (const auto& k : t.kolonlar) {
    if (!ilk) s += " UNION ALL ";
    ilk = false;
    std::string kosul = kosulKalibi;
    for (size_t i; (i = kosul.find('$')) != std::string::npos;) kosul.replace(i, 1, q(k.ad));
    s += "SELECT '" + std::string(k.ad) + "' AS k, NEW." + q(k.ad) + " AS v WHERE " + kosul;
  }
  return s + "))";
}

GirdiTuru turOku(const std::string& s) {
  if (s == "PUT") return GirdiTuru::PUT;
  if (s == "PATCH") return GirdiTuru::PATCH;
  return GirdiTuru::DELETE;
}

bool bekleyenVar(Islem& i, const std::string& tablo, const std::string& id) {
  return !i.getAll("SELECT 1 FROM _yukleme_kuyrugu WHERE tablo = ? AND kayit_id = ? LIMIT 1", {tablo, id}).empty();
}

void satirYaz(Islem& i, const Tablo& t, const std::string& id, const std::optional<std::string>& json) {
  if (!json) {
    i.execute("DELETE FROM " + q(t.ad) + " WHERE id = ?", {id});
    return;
  }
  std::string kolonlar = "id", secim = "?2", guncelle;
  for (const auto& k : t.kolonlar) {
    kolonlar += ", " + q(k.ad);
    // json_extract keeps an object or array as its JSON text and reads
    // true/false as 1/0, which is how the local tables store them.
    secim += ", json_extract(?1, '$.\"" + std::string(k.ad) + "\"')";
    guncelle += std::string(guncelle.empty() ? "" : ", ") + q(k.ad) + " = excluded." + q(k.ad);
  }
  std::string sql = "INSERT INTO " + q(t.ad) + " (" + kolonlar + ") SELECT " + secim + " WHERE json_valid(?1)";
  sql += guncelle.empty() ? " ON CONFLICT(id) DO NOTHING" : " ON CONFLICT(id) DO UPDATE SET " + guncelle;
  i.execute(sql, {*json, id});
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

std::vector<std::string> yakalamaSemasi() {
  std::vector<std::string> s = {
      "CREATE TABLE IF NOT EXISTS _yukleme_kuyrugu (sira INTEGER PRIMARY KEY AUTOINCREMENT, islem INTEGER NOT NULL,"
      " tablo TEXT NOT NULL, op TEXT NOT NULL, kayit_id TEXT NOT NULL, veri TEXT)",
      "CREATE INDEX IF NOT EXISTS _yukleme_kuyrugu_kayit ON _yukleme_kuyrugu (tablo, kayit_id)",
      "CREATE TABLE IF NOT EXISTS _ertelenen_indirme (tablo TEXT NOT NULL, kayit_id TEXT NOT NULL, satir TEXT,"
      " PRIMARY KEY (tablo, kayit_id))",
      // Where the sync stream stands: its resume token and whether a full copy arrived.
      "CREATE TABLE IF NOT EXISTS _senkron_durumu (anahtar TEXT PRIMARY KEY, deger TEXT)",
  };
  for (const auto& t : AppSchema()) {
    if (t.yerelMi) continue;
    const std::string ad(t.ad);
    std::string degisti;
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

std::optional<YuklemeIslemi> siradakiIslem(Veritabani& db) {
  const auto ilk = db.getAll("SELECT islem FROM _yukleme_kuyrugu ORDER BY sira LIMIT 1");
  if (ilk.empty()) return std::nullopt;
  YuklemeIslemi y{*ilk[0].sayi("islem"), {}};
  for (const auto& r : db.getAll(
           "SELECT sira, op, tablo, kayit_id, veri FROM _yukleme_kuyrugu WHERE islem = ? ORDER BY sira", {y.no}))
    y.girdiler.push_back({*r.sayi("sira"), turOku(*r.metin("op")), *r.metin("tablo"), *r.metin("kayit_id"), r.metin("veri")});
  return y;
}

void islemiTamamla(Veritabani& db, int64_t no) {
  db.yakalamadan([&](Islem& i) {
    i.execute("DELETE FROM _yukleme_kuyrugu WHERE islem = ?", {no});
    for (const auto& r : i.getAll("SELECT tablo, kayit_id, satir FROM _ertelenen_indirme")) {
      const std::string tablo = *r.metin("tablo"), id = *r.metin("kayit_id");
      if (bekleyenVar(i, tablo, id)) continue;
      if (const Tablo* t = tabloBul(tablo)) satirYaz(i, *t, id, r.metin("satir"));
      i.execute("DELETE FROM _ertelenen_indirme WHERE tablo = ? AND kayit_id = ?", {tablo, id});
    }
  });
}

int64_t bekleyenIslemSayisi(Veritabani& db) {
  return *db.getAll("SELECT count(DISTINCT islem) AS n FROM _yukleme_kuyrugu").at(0).sayi("n");
}

void kuyrukHaricSil(Veritabani& db, const std::string& korunan) {
  db.yakalamadan([&](Islem& i) {
    for (const auto& t : AppSchema()) i.execute("DELETE FROM " + q(t.ad) + " WHERE 1");  // notices, as in hepsiniSil
    i.execute("DELETE FROM _ertelenen_indirme");
    i.execute("DELETE FROM _senkron_durumu WHERE anahtar IS NOT ?", {korunan});
  });
}

void indirilenleriUygula(Veritabani& db, const std::vector<IndirilenSatir>& satirlar) {
  db.yakalamadan([&](Islem& i) { indirilenleriUygula(i, satirlar); });
}

void indirilenleriUygula(Islem& i, const std::vector<IndirilenSatir>& satirlar) {
  {
    for (const auto& s : satirlar) {
      const Tablo* t = tabloBul(s.tablo);
      if (!t || t->yerelMi) continue;
      if (bekleyenVar(i, s.tablo, s.id)) {
        i.execute("INSERT INTO _ertelenen_indirme (tablo, kayit_id, satir) VALUES (?, ?, ?)"
                  " ON CONFLICT (tablo, kayit_id) DO UPDATE SET satir = excluded.satir",
                  {s.tablo, s.id, s.satirJson ? Deger(*s.satirJson) : Deger()});
        continue;
      }
      satirYaz(i, *t, s.id, s.satirJson);
    }
  }
}

}  // namespace tabvela::data
