/*
 * Turns decoded query pairs into a Sorgu tree without building SQL or knowing any table, so column
 * names leave here unchecked. sorguCoz handles each pair by its name, and a name that is no
 * keyword is taken as a column filter. Groups go through grupCoz and uyeCoz, which call each other
 * for nested lists, and end in karsilastirmaCoz for single comparisons. listeBol does the
 * splitting for lists of all kinds. The first error stops the parse, with its message in `hata`.
 */
#include "server/src/rest/istek_dili.h"

#include <set>
#include <string_view>

namespace tabvela::sunucu::rest {
namespace {

// 'not' is absent because karsilastirmaCoz strips it as a prefix before the lookup.
const std::set<std::string, std::less<>> OPLAR = {"eq", "neq", "lt", "lte", "gt", "gte", "is", "in"};

// Splits a list at top-level commas, honouring double quotes and parentheses.
bool listeBol(std::string_view s, std::vector<std::string>& parcalar, bool tirnakSoy) {
  // With tirnakSoy set, a,"b,c" gives a and b,c; without it the second part keeps its quotes and
  // backslashes so that a later pass can still read them. On failure `parcalar` may already hold
  // some parts.
  std::string cur;
  int derinlik = 0;
  bool tirnak = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (tirnak) {
      // Inside quotes a backslash takes the next character literally, so \" does not end the
      // quoted text.
      if (c == '\\' && i + 1 < s.size()) {
        if (!tirnakSoy) cur += c;
        cur += s[++i];
      } else if (c == '"') {
        tirnak = false;
        if (!tirnakSoy) cur += c;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '"') {
      tirnak = true;
      if (!tirnakSoy) cur += c;
    } else if (c == '(') {
      ++derinlik;
      cur += c;
    } else if (c == ')') {
      // Catches a closing parenthesis that comes before its opening one, which a check of the
      // final depth alone would miss in a)(b.
      if (--derinlik < 0) return false;
      cur += c;
    } else if (c == ',' && derinlik == 0) {
      parcalar.push_back(std::move(cur));
      // A moved-from string has no specified content, so it is emptied before the next part.
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (tirnak || derinlik != 0) return false;
  // The last part has no comma after it and is added even when empty: "a," gives two parts and an
  // empty input gives one.
  parcalar.push_back(std::move(cur));
  return true;
}

std::string tirnakSoy(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    std::string o;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
      // The bound keeps a backslash just before the closing quote from skipping onto that quote;
      // such a backslash stays in the value.
      if (v[i] == '\\' && i + 2 < v.size()) ++i;
      o += v[i];
    }
    return o;
  }
  return std::string(v);
}

// Expects a fresh Kosul: degil is only ever set to true here and degerler is appended to. One
// 'not.' is removed, so not.not.eq.a fails with 'not' as an unknown operator.
bool karsilastirmaCoz(std::string sutun, std::string_view ifade, Kosul& k, std::string& hata) {
  k.tur = Kosul::Tur::karsilastirma;
  k.sutun = std::move(sutun);
  if (ifade.rfind("not.", 0) == 0) {
    k.degil = true;
    ifade.remove_prefix(4);
  }
  // Only the first dot separates, so eq.1.5 has the value 1.5.
  const auto nokta = ifade.find('.');
  if (nokta == std::string_view::npos) {
    hata = "filtre \"" + k.sutun + "\": işleç.değer bekleniyordu";
    return false;
  }
  k.op = std::string(ifade.substr(0, nokta));
  if (!OPLAR.count(k.op)) {
    hata = "bilinmeyen işleç \"" + k.op + "\"";
    return false;
  }
  const std::string_view deger = ifade.substr(nokta + 1);
  if (k.op == "in") {
    if (deger.size() < 2 || deger.front() != '(' || deger.back() != ')') {
      hata = "in listesi (a,b) biçiminde olmalı";
      return false;
    }
    const auto ic = deger.substr(1, deger.size() - 2);
    // in.() must leave degerler empty, but listeBol would turn the empty text into one empty
    // value.
    if (!ic.empty() && !listeBol(ic, k.degerler, true)) {
      hata = "in listesi okunamadı";
      return false;
    }
    return true;
  }
  if (k.op == "is" && deger != "null" && deger != "true" && deger != "false") {
    hata = "is yalnız null, true ya da false alır";
    return false;
  }
  // Quotes come off only now, because grupCoz keeps them while splitting: durum.eq."a,b" arrives
  // whole and gives a,b.
  k.degerler.push_back(tirnakSoy(deger));
  return true;
}

bool grupCoz(std::string_view ifade, Kosul::Tur tur, bool degil, Kosul& k, std::string& hata);

// One member of an or/and list: "col.op.value", "col.not.op.value", "or(...)", "not.and(...)".
bool uyeCoz(std::string_view u, Kosul& k, std::string& hata) {
  bool degil = false;
  std::string_view g = u;
  // 'not.' counts as a negation only in front of a group; not.eq.1 is a comparison on a column
  // named not.
  if (g.rfind("not.", 0) == 0 && (g.substr(4).rfind("or(", 0) == 0 || g.substr(4).rfind("and(", 0) == 0)) {
    degil = true;
    g.remove_prefix(4);
  }
  // Cuts off the word but leaves the parenthesis, which grupCoz checks for.
  if (g.rfind("or(", 0) == 0) return grupCoz(g.substr(2), Kosul::Tur::veya, degil, k, hata);
  if (g.rfind("and(", 0) == 0) return grupCoz(g.substr(3), Kosul::Tur::ve, degil, k, hata);
  const auto nokta = u.find('.');
  if (nokta == std::string_view::npos) {
    hata = "koşul okunamadı: \"" + std::string(u) + "\"";
    return false;
  }
  return karsilastirmaCoz(std::string(u.substr(0, nokta)), u.substr(nokta + 1), k, hata);
}

bool grupCoz(std::string_view ifade, Kosul::Tur tur, bool degil, Kosul& k, std::string& hata) {
  k.tur = tur;
  k.degil = degil;
  if (ifade.size() < 2 || ifade.front() != '(' || ifade.back() != ')') {
    hata = "or/and listesi (a.eq.1,b.eq.2) biçiminde olmalı";
    return false;
  }
  std::vector<std::string> uyeler;
  // Quotes are kept so that commas and parentheses inside them survive nested splits. An empty ()
  // yields one empty member, which uyeCoz refuses.
  if (!listeBol(ifade.substr(1, ifade.size() - 2), uyeler, false)) {
    hata = "or/and listesi okunamadı";
    return false;
  }
  for (const auto& u : uyeler) {
    Kosul a;
    if (!uyeCoz(u, a, hata)) return false;
    k.alt.push_back(std::move(a));
  }
  return true;
}

bool sayiCoz(const std::string& s, long& v) {
  // Twelve digits fit a 64-bit long, so stol cannot overflow there. Signs and spaces fail the
  // digit test.
  if (s.empty() || s.size() > 12) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  v = std::stol(s);
  return true;
}

}  // namespace

// Filters and order entries add up over repeated names, while a repeated limit, offset or
// on_conflict keeps the last one. A column named like a keyword can be filtered only inside a
// group, as in and=(limit.eq.1).
std::optional<Sorgu> sorguCoz(const std::vector<std::pair<std::string, std::string>>& sorgu, std::string& hata) {
  Sorgu q;
  for (const auto& [ad, deger] : sorgu) {
    if (ad == "select") {
      if (deger == "*" || deger.empty()) continue;
      std::vector<std::string> s;
      if (!listeBol(deger, s, true)) {
        hata = "select listesi okunamadı";
        return std::nullopt;
      }
      for (auto& c : s)
        if (c.empty()) {
          hata = "select listesinde boş sütun";
          return std::nullopt;
        }
      q.sutunlar = std::move(s);
    } else if (ad == "order") {
      std::vector<std::string> s;
      if (!listeBol(deger, s, true)) {
        hata = "order listesi okunamadı";
        return std::nullopt;
      }
      for (const auto& p : s) {
        Siralama o;
        std::vector<std::string> alan;
        size_t b = 0;
        // Splits at dots, so acildi_at.desc.nullslast gives the column and two direction words;
        // the piece after the last dot is added below.
        for (size_t e; (e = p.find('.', b)) != std::string::npos; b = e + 1) alan.push_back(p.substr(b, e - b));
        alan.push_back(p.substr(b));
        o.sutun = alan[0];
        for (size_t i = 1; i < alan.size(); ++i) {
          // nullIlk stays unset unless one of the null words appears, which keeps "not stated"
          // apart from false.
          if (alan[i] == "asc") o.azalan = false;
          else if (alan[i] == "desc") o.azalan = true;
          else if (alan[i] == "nullsfirst") o.nullIlk = true;
          else if (alan[i] == "nullslast") o.nullIlk = false;
          else {
            hata = "order: bilinmeyen yön \"" + alan[i] + "\"";
            return std::nullopt;
          }
        }
        q.siralama.push_back(std::move(o));
      }
    } else if (ad == "limit" || ad == "offset") {
      long v;
      if (!sayiCoz(deger, v)) {
        hata = ad + " negatif olmayan bir tam sayı olmalı";
        return std::nullopt;
      }
      (ad == "limit" ? q.limit : q.offset) = v;
    } else if (ad == "on_conflict") {
      q.cakisma = deger;
    } else if (ad == "or" || ad == "and" || ad == "not.or" || ad == "not.and") {
      Kosul k;
      const bool degil = ad.rfind("not.", 0) == 0;
      // Of the four names admitted here, only 'or' and 'not.or' contain "or".
      const auto tur = ad.find("or") != std::string::npos ? Kosul::Tur::veya : Kosul::Tur::ve;
      if (!grupCoz(deger, tur, degil, k, hata)) return std::nullopt;
      q.filtre.alt.push_back(std::move(k));
    } else if (ad == "columns") {
      continue;  // the column set of an insert comes from its body
    } else {
      // A misspelt keyword lands here too: limt=5 is read as a column filter and fails for want of
      // an operator.
      Kosul k;
      if (!karsilastirmaCoz(ad, deger, k, hata)) return std::nullopt;
      q.filtre.alt.push_back(std::move(k));
    }
  }
  return q;
}

}  // namespace tabvela::sunucu::rest
