// The table request language of the query string, parsed into a tree before
// anything touches SQL:
//   select=a,b | *            columns to return
//   <col>=[not.]<op>.<value>  op: eq neq lt lte gt gte is (null|true|false) in.(v1,"v,2")
//   or=(f1,f2,and(f3,f4))     any of; and=(...) all of; not.or / not.and negate
//   order=a.desc,b.asc.nullsfirst   limit=N   offset=N   on_conflict=id
// A value inside or/and/in may be double-quoted to hold ',', '(' or ')'.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tabvela::sunucu::rest {

struct Kosul {
  enum class Tur { karsilastirma, ve, veya };
  Tur tur = Tur::ve;
  bool degil = false;
  std::string sutun;                // karsilastirma
  std::string op;                   // eq neq lt lte gt gte is in
  std::vector<std::string> degerler;  // one value, or the list of in
  std::vector<Kosul> alt;           // ve / veya
};

struct Siralama {
  std::string sutun;
  bool azalan = false;
  std::optional<bool> nullIlk;
};

struct Sorgu {
  std::optional<std::vector<std::string>> sutunlar;  // nullopt: every column
  Kosul filtre;                                       // a ve of the top-level filters
  std::vector<Siralama> siralama;
  std::optional<long> limit, offset;
  std::optional<std::string> cakisma;  // on_conflict
};

// Parses the decoded query pairs; on failure returns nullopt and sets hata to
// a message naming the bad part.
std::optional<Sorgu> sorguCoz(const std::vector<std::pair<std::string, std::string>>& sorgu, std::string& hata);

}  // namespace tabvela::sunucu::rest
