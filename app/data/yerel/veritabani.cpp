/*
 * Runs SQL over one SQLite connection and tells listeners which data-model tables a commit
 * touched. Statements are prepared by hazirla, cached by calistir or executeSabit and stepped by
 * kos. A write made outside a transaction is wrapped by islemde, which also sets the capture flag
 * and the transaction number that SQL reads through _yakala() and _islem_no(). While a transaction
 * runs, the update hook gathers table names in degisen_; after the commit duyur hands them out,
 * and a rollback drops them.
 */
#include "app/data/yerel/veritabani.h"

#include <sqlite3.h>

#include "app/base/metin.h"
#include "app/data/sema.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/kuyruk.h"
#include "app/data/yerel/sema_gocu.h"

namespace tabvela::data {
namespace {

// Texts are bound without a copy: the caller's values outlive the statement's
// run, and kos clears the bindings before it returns.
void bagla(sqlite3_stmt* st, const std::vector<Deger>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    // SQLite numbers parameters from 1, so p[0] goes to parameter 1.
    const int n = static_cast<int>(i) + 1;
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          // The last branch takes whatever is not null, integer or double, so a new alternative of
          // Deger must have data() and size() or get its own branch.
          if constexpr (std::is_same_v<T, std::monostate>) sqlite3_bind_null(st, n);
          else if constexpr (std::is_same_v<T, int64_t>) sqlite3_bind_int64(st, n, v);
          else if constexpr (std::is_same_v<T, double>) sqlite3_bind_double(st, n, v);
          else sqlite3_bind_text(st, n, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        },
        p[i]);
  }
}

Deger sutun(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: return sqlite3_column_double(st, i);
    case SQLITE_NULL: return std::monostate{};
    default: {
      // The text call comes before the byte count: it may convert the value to UTF-8, and the
      // count must be that of the converted text. The explicit length keeps text with zero bytes
      // inside whole.
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i)));
    }
  }
}

}  // namespace

// Plain functions that SQLite can call back, grouped in a friend so that they reach the private
// state. The user pointer is the Veritabani itself, which closes the connection in its destructor
// before its members go.
struct VeritabaniErisim {
  static void yakalaFn(sqlite3_context* c, int, sqlite3_value**) {
    auto* v = static_cast<Veritabani*>(sqlite3_user_data(c));
    sqlite3_result_int(c, v->yakala_ ? 1 : 0);
  }
  static void islemNoFn(sqlite3_context* c, int, sqlite3_value**) {
    auto* v = static_cast<Veritabani*>(sqlite3_user_data(c));
    sqlite3_result_int64(c, v->islemNo_);
  }
  // The collation TR: the Turkish order of names (base::trSiraKarsilastir).
  static int trSirasi(void*, int na, const void* a, int nb, const void* b) {
    return base::trSiraKarsilastir(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                   std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
  }
  // Called once per changed row, before it is known whether the transaction commits; that is why
  // islemde empties degisen_ on a rollback. A thousand rows of one table leave one name in the
  // set.
  static void degisti(void* u, int, const char*, const char* tablo, sqlite3_int64) {
    auto* v = static_cast<Veritabani*>(u);
    // Internal tables are not part of what screens read.
    if (tablo[0] != '_' && std::string_view(tablo).rfind("sqlite_", 0) != 0) v->degisen_.insert(tablo);
  }
};

std::unique_ptr<Veritabani> Veritabani::ac(const std::string& yol, const char* vfs) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(yol.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the handle is closed. Without a
    // handle the text comes from the result code, and closing null does nothing.
    const std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw YerelHata("yerel veritabanı açılamadı: " + m);
  }
  // From here the object owns the handle, so a later throw closes it. The callbacks keep v.get(),
  // which stays valid because returning moves only the pointer, not the object.
  std::unique_ptr<Veritabani> v(new Veritabani(db));
  sqlite3_create_function(db, "_yakala", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, v.get(), VeritabaniErisim::yakalaFn,
                          nullptr, nullptr);
  sqlite3_create_function(db, "_islem_no", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, v.get(), VeritabaniErisim::islemNoFn,
                          nullptr, nullptr);
  sqlite3_create_collation_v2(db, "TR", SQLITE_UTF8, nullptr, VeritabaniErisim::trSirasi, nullptr);
  sqlite3_update_hook(db, VeritabaniErisim::degisti, v.get());
  if (vfs) {
    // The in-memory file is made durable at each commit: the journal only
    // has to undo within this process.
    v->calistir("PRAGMA journal_mode = MEMORY", {}, nullptr);
    v->calistir("PRAGMA synchronous = FULL", {}, nullptr);
  }
  // Runs after the functions and the collation are registered, so schema statements and triggers
  // that name them can be resolved.
  semayiGuncelle(*v);
  v->degisen_.clear();
  // Numbering goes on from the highest transaction still queued: with 7 in the queue the next
  // write gets 8, and with an empty queue it gets 1. A reused number would merge a new write with
  // a waiting one.
  const auto r = v->getAll("SELECT coalesce(max(islem), 0) AS n FROM _yukleme_kuyrugu");
  v->islemNo_ = r.at(0).sayi("n").value_or(0);
  return v;
}

Veritabani::Veritabani(sqlite3* db) : db_(db) {}
Veritabani::~Veritabani() {
  // Both caches own their statements and share none, so each is finalized once, before the
  // connection closes.
  for (auto& [_, st] : hazir_) sqlite3_finalize(st);
  for (auto& [_, st] : sabit_) sqlite3_finalize(st);
  sqlite3_close_v2(db_);
}

sqlite3_stmt* Veritabani::hazirla(const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  const char* kalan = nullptr;
  // The tables it reads are noted while it prepares (okunanTablolar): a
  // reactive read then asks for them without preparing it a second time.
  // The authorizer is set for this prepare only: SQLite calls it again when
  // it re-prepares after a schema change, and the set would be gone by then.
  const bool topla = okunanlar_.find(sql) == okunanlar_.end();
  std::set<std::string> tablolar;
  if (topla)
    sqlite3_set_authorizer(
        db_,
        [](void* u, int kod, const char* a, const char*, const char*, const char*) {
          // Leaves out the same internal names as the update hook, so the tables a read notes can
          // be matched with those a commit reports.
          if (kod == SQLITE_READ && a && a[0] != '_' && std::string_view(a).rfind("sqlite_", 0) != 0)
            static_cast<std::set<std::string>*>(u)->insert(a);
          return SQLITE_OK;
        },
        &tablolar);
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, &kalan);
  // Removed before the error below can throw, because the callback points at a set local to this
  // call.
  if (topla) sqlite3_set_authorizer(db_, nullptr, nullptr);
  if (rc != SQLITE_OK) throw YerelHata(sqlite3_errmsg(db_));
  // Noted only after a successful prepare, so a failing text never leaves a partial set. Dropping
  // the whole map costs only a new prepare in okunanTablolar.
  if (topla) {
    if (okunanlar_.size() >= 1024) okunanlar_.clear();  // texts built with a varying count of values
    okunanlar_.emplace(sql, std::move(tablolar));
  }
  if (!st) return nullptr;  // blank statement
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> yeni(st, sqlite3_finalize);
  // What follows the first statement may only be blanks and semicolons: "SELECT 1; " passes,
  // "SELECT 1; SELECT 2" throws, and so does a trailing comment. The guard above finalizes the
  // statement in that case.
  if (kalan && *kalan) {
    for (const char* c = kalan; *c; ++c)
      if (!std::isspace(static_cast<unsigned char>(*c)) && *c != ';')
        throw YerelHata("tek çağrıda tek SQL deyimi çalıştırılır");
  }
  return yeni.release();
}

void Veritabani::calistir(const std::string& sql, const std::vector<Deger>& p, Satirlar* sonuc) {
  sqlite3_stmt* st = nullptr;
  if (auto it = hazir_.find(sql); it != hazir_.end()) {
    st = it->second;
  } else {
    st = hazirla(sql);
    if (!st) return;
    // The full cache is emptied before the new statement goes in, so st itself survives. None of
    // the old ones is mid-run, since kos resets a statement on every way out.
    if (hazir_.size() >= 256) {
      for (auto& [_, eski] : hazir_) sqlite3_finalize(eski);
      hazir_.clear();
    }
    hazir_.emplace(sql, st);
  }
  kos(st, p, sonuc);
}

void Veritabani::kos(sqlite3_stmt* st, const std::vector<Deger>& p, Satirlar* sonuc) {
  // Back to a fresh state whatever happens, ready for the next call.
  std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> tut(st, [](sqlite3_stmt* s) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  });
  // SQLite would run a statement with unbound parameters as if they were NULL, so two values for
  // three parameters must fail here instead.
  if (static_cast<size_t>(sqlite3_bind_parameter_count(st)) != p.size())
    throw YerelHata("parametre sayısı tutmuyor: beklenen " + std::to_string(sqlite3_bind_parameter_count(st)) +
                    ", verilen " + std::to_string(p.size()));
  bagla(st, p);
  std::shared_ptr<std::vector<std::string>> kolonlar;
  for (;;) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw YerelHata(sqlite3_errmsg(db_));
    if (!sonuc) continue;
    const int n = sqlite3_column_count(st);
    // The names are built at the first row and shared by all rows of the result; an empty result
    // builds none.
    if (!kolonlar) {
      kolonlar = std::make_shared<std::vector<std::string>>();
      for (int i = 0; i < n; ++i) kolonlar->push_back(sqlite3_column_name(st, i));
    }
    std::vector<Deger> d;
    d.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) d.push_back(sutun(st, i));
    sonuc->emplace_back(kolonlar, std::move(d));
  }
}

bool Veritabani::saltOkunur(const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
    throw YerelHata(sqlite3_errmsg(db_));
  // A blank text has no statement and counts as read-only. Only the first statement is judged
  // here; hazirla rejects a second one.
  const bool salt = !st || sqlite3_stmt_readonly(st);
  sqlite3_finalize(st);
  return salt;
}

void Veritabani::execute(const std::string& sql, const std::vector<Deger>& p) {
  // Inside a transaction the statement joins it and takes over its capture state. The Islem given
  // to a transaction body is this same object, so its calls arrive here.
  if (islemde_) return calistir(sql, p, nullptr);
  islemde(true, [&](Islem&) { calistir(sql, p, nullptr); });
}

void Veritabani::executeSabit(const std::string& sql, const std::vector<Deger>& p) {
  const auto calis = [&] {
    // The key is the address, so the same text held in two strings gets two statements, and a
    // string that dies must not be used.
    auto [it, yeni] = sabit_.try_emplace(&sql, nullptr);
    if (yeni) {
      try {
        it->second = hazirla(sql);
      } catch (...) {
        // The placeholder has to go, or the next call would find nullptr and skip the statement as
        // a blank one.
        sabit_.erase(it);
        throw;
      }
    }
    if (it->second) kos(it->second, p, nullptr);
  };
  if (islemde_) return calis();
  islemde(true, [&](Islem&) { calis(); });
}

Satirlar Veritabani::getAll(const std::string& sql, const std::vector<Deger>& p) {
  Satirlar s;
  // Outside a transaction a statement that returns rows but also writes, such as INSERT with
  // RETURNING, gets its own captured transaction.
  if (islemde_ || saltOkunur(sql)) {
    calistir(sql, p, &s);
    return s;
  }
  islemde(true, [&](Islem&) { calistir(sql, p, &s); });
  return s;
}

void Veritabani::writeTransaction(const std::function<void(Islem&)>& govde) { islemde(true, govde); }
void Veritabani::yakalamadan(const std::function<void(Islem&)>& govde) { islemde(false, govde); }

void Veritabani::yakalamadanKisim(const std::function<void()>& govde) {
  if (!islemde_) throw YerelHata("yakalamadanKisim yalnız bir yazma işleminin içinde çalışır");
  // The former value is restored, not true: inside yakalamadan, or nested in another such part,
  // capture has to stay off afterwards.
  const bool once = yakala_;
  yakala_ = false;
  try {
    govde();
  } catch (...) {
    yakala_ = once;
    throw;
  }
  yakala_ = once;
}

void Veritabani::islemde(bool yakala, const std::function<void(Islem&)>& govde) {
  if (islemde_) throw YerelHata("iç içe yazma işlemi açılamaz");
  // Stands before the try: when it fails there is no transaction to roll back and no state to
  // restore.
  calistir("BEGIN IMMEDIATE", {}, nullptr);
  const auto degisiklik = sqlite3_total_changes64(db_);
  islemde_ = true;
  yakala_ = yakala;
  // Counts rolled-back and uncaptured transactions too, so queued numbers grow but may have gaps.
  ++islemNo_;
  degisen_.clear();
  try {
    govde(*this);
    calistir("COMMIT", {}, nullptr);
  } catch (...) {
    // The result is ignored, as SQLite may have rolled back by itself already, and the first error
    // is the one to rethrow.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    islemde_ = false;
    yakala_ = true;
    degisen_.clear();
    throw;
  }
  // The state is back to idle before duyur, so a listener can open a transaction of its own.
  islemde_ = false;
  yakala_ = true;
  if (yakala && sqlite3_total_changes64(db_) != degisiklik) yerelTaahhut_ = sonTaahhut();
  duyur();
}

void Veritabani::duyur() {
  if (degisen_.empty()) return;
  // Taken out before the calls, because a listener that writes makes islemde clear degisen_.
  const auto tablolar = std::move(degisen_);
  degisen_.clear();
  const auto kopya = dinleyiciler_;  // a listener may unsubscribe while called
  for (const auto& [no, d] : kopya) d(tablolar);
}

int Veritabani::dinle(Dinleyici d) {
  dinleyiciler_.emplace_back(++sonDinleyici_, std::move(d));
  return sonDinleyici_;
}

void Veritabani::birak(int no) {
  std::erase_if(dinleyiciler_, [no](const auto& p) { return p.first == no; });
}

std::set<std::string> Veritabani::okunanTablolar(const std::string& sql) {
  if (auto it = okunanlar_.find(sql); it != okunanlar_.end()) return it->second;
  // The text is not in the map at this point, so hazirla notes it and the lookup below finds it. A
  // blank text yields an empty set.
  sqlite3_finalize(hazirla(sql));  // notes them, or throws
  return okunanlar_.at(sql);
}

void Veritabani::hepsiniSil() {
  // Uncaptured, or the deletes would themselves be recorded for upload. One transaction empties
  // the data and the queue together or not at all.
  yakalamadan([&](Islem& i) {
    // With a WHERE clause: SQLite's truncation would skip the change
    // notices, and reactive reads must see the tables empty.
    for (const auto& t : AppSchema()) i.execute("DELETE FROM \"" + std::string(t.ad) + "\" WHERE 1");
    i.execute("DELETE FROM _yukleme_kuyrugu");
    i.execute("DELETE FROM _ertelenen_indirme");
    i.execute("DELETE FROM _senkron_durumu");
    i.execute("DELETE FROM _yan_etkiler");
  });
}

}  // namespace tabvela::data
