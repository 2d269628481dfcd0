// Backend answers in the shape the local reads give: a column list written as
// text ("id, tip='urun', aktif=1, acildi_at@") names the result columns in
// order, the default a missing value reads as and the times handed over in
// the local text form; flags come as 0/1, JSON values as their JSON text.
// Rows are ordered on the device with the local engine's rules, so a twin
// and its local read agree on ties of NULLs, numbers and text alike.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/yerel/deger.h"

namespace tabvela::data::cevrimici {

struct Kolon {
  std::string ad;
  Deger varsayilan;    // NULL: none
  bool zaman = false;    // converted to the local text form
  bool ondalik = false;  // a real number, also when the backend writes it without a fraction
};
// "a, b=0, c='x', d@, e:ondalik" → the columns; throws std::invalid_argument
// on a bad list.
std::vector<Kolon> kolonlar(std::string_view liste);
// The bare names joined for the backend's column list ("a,b,c,d").
std::string kolonAdlari(const std::vector<Kolon>& k);

// A JSON array of objects (the backend's rows) as local rows with exactly the
// given columns; a missing key reads as NULL and then as its default. With
// the local table named, numbers take the type its column stores them as
// (a real column keeps 2 as 2.0, an integer column 2.0 as 2, a text column
// 5 as "5"). Throws std::runtime_error when the text is no array.
Satirlar satirlaraCevir(const std::string& jsonMetni, const std::vector<Kolon>& k, std::string_view tablo = {});
Satirlar satirlaraCevir(const nlohmann::json& satirlar, const std::vector<Kolon>& k, std::string_view tablo = {});

// The rows with exactly the named columns, in that order (a name a row
// lacks reads as NULL).
Satirlar izdusum(const Satirlar& satirlar, const std::vector<std::string>& adlar);

// A time of a procedure's answer ("…T…[.ffffff]+00:00") in the form the
// table reads and the sync stream carry ("…T….mmmZ"); anything else unchanged.
std::string tabloZamanMetni(std::string_view zaman);

struct SiraAnahtari {
  std::string kolon;
  bool azalan = false;
  bool zaman = false;  // "created_at@": a stored time (the backend's are all one form)
};
// "sira, ad" / "oncelik desc, ad" / "created_at@" → the keys.
std::vector<SiraAnahtari> siraAnahtarlari(std::string_view liste);
// Stable sort with the local engine's order of values: NULL first, numbers
// by value, then text — in Turkish order as the declared reads' collation TR
// sorts it, a stored time's (`zaman`) by its bytes.
void yerelSirala(Satirlar& satirlar, const std::vector<SiraAnahtari>& anahtarlar);
int yerelKarsilastir(const Deger& a, const Deger& b, bool turkce = false);

// Local rows of a fixed column list (the derived reads build their rows so).
Satir satirYap(const std::vector<std::string>& adlar, std::vector<Deger> degerler);

}  // namespace tabvela::data::cevrimici
