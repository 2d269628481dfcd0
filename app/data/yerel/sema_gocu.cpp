#include "app/data/yerel/sema_gocu.h"

#include <set>
#include <string>
#include <vector>

#include "app/data/sema.h"
#include "app/data/yerel/kuyruk.h"

namespace tabvela::data {
namespace {

const char* turAdi(KolonTuru t) {
  return t == KolonTuru::Metin ? "TEXT" : t == KolonTuru::Tamsayi ? "INTEGER" : "REAL";
}

// Indexes of the local file only: a till keeps years of lines, and a bill's
// lines are read by their bill on every screen that shows it.
const std::vector<std::string>& okumaDizinleri() {
  static const std::vector<std::string> d = {
      "CREATE INDEX IF NOT EXISTS _dz_order_items_tab ON order_items (tab_id)",
  };
  return d;
}

// Every statement that shapes the file, in the order they run.
const std::vector<std::string>& semaDeyimleri() {
  static const std::vector<std::string> d = [] {
    std::vector<std::string> s;
    for (const auto& t : AppSchema()) s.push_back(tabloOlusturSql(t));
    for (auto& y : yakalamaSemasi()) s.push_back(std::move(y));
    for (const auto& y : okumaDizinleri()) s.push_back(y);
    return s;
  }();
  return d;
}

// The object a statement makes ("CREATE … IF NOT EXISTS <name> …",
// unquoted), or "" for a statement of another form.
std::string yaptigi(const std::string& s) {
  static constexpr std::string_view ISARET = "IF NOT EXISTS ";
  const auto i = s.find(ISARET);
  if (s.rfind("CREATE ", 0) != 0 || i == std::string::npos) return {};
  auto bas = i + ISARET.size();
  if (bas < s.size() && s[bas] == '"') {
    const auto son = s.find('"', bas + 1);
    return son == std::string::npos ? std::string() : s.substr(bas + 1, son - bas - 1);
  }
  const auto son = s.find_first_of(" (", bas);
  return s.substr(bas, son == std::string::npos ? std::string::npos : son - bas);
}

}  // namespace

int32_t yerelSemaSurumu() {
  static const int32_t surum = [] {
    uint32_t h = 2166136261u;  // FNV-1a over the statements, each ended by a NUL
    for (const auto& s : semaDeyimleri()) {
      for (unsigned char c : s) h = (h ^ c) * 16777619u;
      h = (h ^ 0u) * 16777619u;
    }
    const auto v = static_cast<int32_t>(h & 0x7FFFFFFFu);
    return v == 0 ? 1 : v;
  }();
  return surum;
}

int32_t dosyaSemaSurumu(Veritabani& db) {
  return static_cast<int32_t>(db.getAll("PRAGMA user_version").at(0).sayi("user_version").value_or(0));
}

bool semayiGuncelle(Veritabani& db) {
  const bool eski = dosyaSemaSurumu(db) != yerelSemaSurumu();
  db.yakalamadan([&](Islem& i) {
    if (!eski) {
      // Current already; what is missing (a trigger someone dropped) is made
      // again. Only those statements run: the whole list costs a start
      // hundreds of statements for nothing.
      std::set<std::string> var;
      for (const auto& r : i.getAll("SELECT name FROM sqlite_master")) var.insert(r.metin("name").value_or(""));
      for (const auto& s : semaDeyimleri()) {
        const std::string ad = yaptigi(s);
        if (ad.empty() || !var.count(ad)) i.execute(s);
      }
      return;
    }
    for (const auto& t : AppSchema()) {
      i.execute(tabloOlusturSql(t));
      std::set<std::string> var;
      for (const auto& r : i.getAll("SELECT name FROM pragma_table_info(?)", {std::string(t.ad)}))
        var.insert(*r.metin("name"));
      for (const auto& k : t.kolonlar)
        if (!var.count(std::string(k.ad)))
          i.execute("ALTER TABLE \"" + std::string(t.ad) + "\" ADD COLUMN \"" + std::string(k.ad) + "\" " + turAdi(k.tur));
    }
    // A trigger of an older release captures the columns of that release:
    // all of them are made anew from this one's statements.
    for (const auto& r : i.getAll("SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 4) = '_yk_'"))
      i.execute("DROP TRIGGER \"" + *r.metin("name") + "\"");
    for (const auto& s : yakalamaSemasi()) i.execute(s);
    for (const auto& s : okumaDizinleri()) i.execute(s);
    i.execute("PRAGMA user_version = " + std::to_string(yerelSemaSurumu()));
  });
  return eski;
}

}  // namespace tabvela::data
