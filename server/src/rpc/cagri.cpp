/*
 * Serves one call of a stored function in schema rpc. The name, the body and the caller are
 * checked in that order, then the catalogue supplies the function's oid, return type and input
 * parameters. Each body member is matched to one of those parameters and becomes a bound text
 * value with a cast, while the names and types are written into the SQL text itself. The finished
 * statement runs through rest::uyeOlarak as the caller.
 */
#include "server/src/rpc/cagri.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/src/auth/kimlik.h"
#include "server/src/http/json_kapisi.h"
#include "server/src/rest/uye_islemi.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;

// Gives the text PostgreSQL will cast to the parameter's type. JSON null becomes SQL NULL, a
// string goes without its quotes, and true for a bigint becomes "1" because the integer types do
// not read "true". Other values keep their JSON form, such as [1,2].
std::optional<std::string> parametreMetni(const json& v, const std::string& tur) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean() && (tur == "bigint" || tur == "integer")) return v.get<bool>() ? "1" : "0";
  return v.dump();
}

// The most entries one list of a procedure's parameters may hold: the
// largest list a procedure takes (a menu import's rows). Longer lists, such
// as 200,000 ids, only make the backend work for nothing.
constexpr size_t LISTE_EN_COK = 10000;

// Whether any list in the value is longer; a JSON parameter given as text is
// read as the procedure will read it. Depth is bounded by the body's check.
bool listeUzun(const json& v, const std::string& tur) {
  // Text that does not parse counts as not long and is left to the cast. Inner values are passed
  // with an empty type, so strings nested inside are not parsed again.
  if (v.is_string() && (tur == "jsonb" || tur == "json")) {
    auto ic = http::jsonOku(v.get<std::string>());
    return ic && listeUzun(*ic, "");
  }
  // 10,000 entries pass and 10,001 do not. An object's own member count is not limited, but its
  // values are walked.
  if (v.is_array() && v.size() > LISTE_EN_COK) return true;
  if (v.is_structured())
    for (const auto& e : v)
      if (listeUzun(e, "")) return true;
  return false;
}

}  // namespace

http::Yanit prosedurIstegi(const Baglam& b, const http::Istek& i, const std::string& ad) {
  if (i.yontem != "POST" && i.yontem != "GET") return http::hataYaniti(405, "405", "Yöntem desteklenmiyor");
  // The name is later placed inside quotes in the SQL, so no character that could end the quoting
  // may pass. The empty test must come before ad[0]; 63 is PostgreSQL's limit on identifier
  // length.
  const bool adGecerli = !ad.empty() && ad.size() <= 63 && !(ad[0] >= '0' && ad[0] <= '9') &&
                         std::all_of(ad.begin(), ad.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                         });
  if (!adGecerli) return http::hataYaniti(400, "42602", "Geçersiz prosedür adı.");
  std::string hata;
  auto okunan = http::jsonOku(i.govde.empty() ? "{}" : i.govde, &hata);
  if (!okunan) return http::hataYaniti(400, "22P02", "Parametreler okunamadı: " + hata);
  if (!okunan->is_object()) return http::hataYaniti(400, "22P02", "Parametreler bir JSON nesnesi olmalı.");
  const json govde = std::move(*okunan);
  auto& c = b.vt;
  const auto kim = auth::cagiran(b, *c, i);
  if (!kim) return http::hataYaniti(401, "bad_jwt", "Oturum geçersiz ya da süresi dolmuş.");
  try {
    auto f = c->calistir(
        "SELECT p.oid, p.proretset, format_type(p.prorettype, NULL), count(*) OVER ()"
        " FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace WHERE s.nspname = 'rpc' AND p.proname = $1",
        {ad});
    // An overloaded name is refused like an unknown one, since everything below relies on row 0
    // alone.
    if (f.satirSayisi() != 1)
      return http::hataYaniti(404, "42883", "function rpc." + ad + " does not exist" +
                                                (f.satirSayisi() > 1 ? " (birden çok tanım)" : ""));
    const std::string oid = f.metin(0, 0);
    // The catalogue leaves proallargtypes and proargmodes NULL when every parameter is plain
    // input, hence the two fallbacks. Keeping only modes i and b stops output columns from being
    // accepted as parameters.
    auto a = c->calistir(
        "SELECT x.n, format_type(x.t, NULL) FROM pg_proc p,"
        " LATERAL unnest(p.proargnames, coalesce(p.proallargtypes, p.proargtypes::oid[]),"
        "   coalesce(p.proargmodes, array_fill('i'::\"char\", ARRAY[p.pronargs]))) AS x (n, t, m)"
        " WHERE p.oid = $1::oid AND x.m IN ('i', 'b')",
        {oid});
    std::string argumanlar;
    std::vector<std::optional<std::string>> degerler;
    // A parameter absent from the body is not named in the call, so its SQL default applies.
    for (auto it = govde.begin(); it != govde.end(); ++it) {
      int bulunan = -1;
      for (int k = 0; k < a.satirSayisi(); ++k)
        if (a.deger(k, 0) == it.key()) bulunan = k;
      if (bulunan < 0)
        return http::hataYaniti(404, "42883", "function rpc." + ad + " has no parameter \"" + it.key() + "\"");
      const std::string tur = a.metin(bulunan, 1);
      if (listeUzun(*it, tur))
        return http::hataYaniti(400, "22023", "Bir listede en çok " + std::to_string(LISTE_EN_COK) +
                                                  " öğe olabilir: " + it.key());
      // The value is pushed first so that the new size is its placeholder number: the first member
      // gets $1, the second $2.
      degerler.push_back(parametreMetni(*it, tur));
      if (!argumanlar.empty()) argumanlar += ", ";
      // Names and types come from the catalogue row found above.
      argumanlar += "\"" + it.key() + "\" => $" + std::to_string(degerler.size()) + "::" + tur;
    }
    const std::string cagri = "rpc.\"" + ad + "\"(" + argumanlar + ")";
    const bool kume = f.metin(0, 1) == "t";
    const std::string donus = f.metin(0, 2);
    // An empty set must answer [] and a NULL value null, so both are coalesced; otherwise the text
    // read below would be SQL NULL.
    std::string sql = kume ? "SELECT coalesce(json_agg(_satir), '[]')::text FROM (SELECT * FROM " + cagri + ") _satir"
                    : donus == "void" ? "SELECT 'null' FROM (SELECT " + cagri + ") x"
                                      : "SELECT coalesce(to_json(" + cagri + ")::text, 'null')";
    return rest::uyeOlarak(*c, kim->kullanici, i.baslik("x-cihaz-id"), b.ayarlar.sorguSuresiMs, [&](db::Baglanti& c) {
      return http::jsonYaniti(200, c.calistir(sql, degerler).metin(0, 0));
    });
  } catch (const db::PgHatasi& e) {
    return rest::pgHataYaniti(e);
  }
}

}  // namespace tabvela::sunucu::rpc
