/*
 * Decides from an amount and a local day whether a sale needs an invoice, and turns a stored
 * invoice request into a checked FaturaTalebi and back. Reading goes through jsonCoz, then alan
 * trims each field, and one failed check drops the whole request. Writing trims but does not cut,
 * so the length limits are applied on reading.
 */
#include "app/base/mali/fatura.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "app/base/mali/json_coz.h"
#include "app/base/metin.h"
#include "app/base/utf8.h"

namespace tabvela::mali {

using json = nlohmann::json;

namespace {

// Rows must stay in ascending order of gun, because faturaSiniri keeps the last row that matches.
struct Sinir {
  const char* gun;
  int64_t tutar;
};
// Each row keeps the source it was taken from; the sources are not shown.
constexpr std::array<Sinir, 2> SINIRLAR{{
    {"2025-01-01", 990'000},    // "GİB YN ÖKC Rehberi 2025"
    {"2026-01-01", 1'200'000},  // "588 VUK GT (DOĞRULANMALI)"
}};

// A number is taken as its JSON text, so 9006 and "9006" read alike; a missing field or another
// type gives empty text.
std::string alan(const json& j, const char* ad) {
  const auto it = j.find(ad);
  if (it == j.end()) return {};
  const std::string s = it->is_string() ? it->get<std::string>() : it->is_number() ? it->dump() : std::string();
  return std::string(base::kirp(s));
}

// The first n characters (code points) of a UTF-8 text.
std::string ilkKarakterler(const std::string& s, size_t n) {
  // i is a byte offset that utf8Oku moves on one character at a time, so the cut falls between
  // characters and not inside one.
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) base::utf8Oku(s, i);
  return s.substr(0, i);
}

}  // namespace

int64_t faturaSiniri(const std::string& gun) {
  int64_t t = SINIRLAR.front().tutar;
  // Days are compared as text, which equals date order because YYYY-MM-DD is zero-padded and runs
  // from year to day.
  for (const auto& s : SINIRLAR)
    if (gun >= s.gun) t = s.tutar;
  return t;
}

bool faturaGerekir(int64_t tutar, const std::string& gun) { return tutar > faturaSiniri(gun); }

bool vknTcknGecerli(const std::string& metin) {
  const std::string_view s = base::kirp(metin);
  return (s.size() == 10 || s.size() == 11) && std::all_of(s.begin(), s.end(), base::rakam);
}

std::optional<FaturaTalebi> faturaTalebiCoz(const std::string& metin) {
  const auto oku = jsonCoz(metin);
  if (!oku) return std::nullopt;
  const json& j = *oku;
  const std::string tur = alan(j, "belge_turu"), vkn = alan(j, "vkn_tckn"), unvan = alan(j, "unvan"),
                    no = alan(j, "seri_no");
  // This check must stay ahead of std::stoll below: with tur one of three known texts, the
  // conversion cannot throw.
  if ((tur != "9005" && tur != "9006" && tur != "9007") || !vknTcknGecerli(vkn) || unvan.empty() || no.empty())
    return std::nullopt;
  return FaturaTalebi{std::stoll(tur), vkn, ilkKarakterler(unvan, 100), ilkKarakterler(no, 40)};
}

std::string faturaTalebiYaz(const FaturaTalebi& t) {
  return json{{"belge_turu", t.belgeTuru},
              {"vkn_tckn", std::string(base::kirp(t.vknTckn))},
              {"unvan", std::string(base::kirp(t.unvan))},
              {"seri_no", std::string(base::kirp(t.seriNo))}}
      .dump();
}

std::string faturaBelgeAdi(int64_t tur) {
  if (tur == 9007) return "e-Arşiv fatura";
  if (tur == 9006) return "e-Fatura";
  if (tur == 9005) return "Kâğıt fatura";
  return std::to_string(tur);
}

}  // namespace tabvela::mali
