/*
 * Checks the request language from raw query string to finished SQL text, without a database.
 * kuyruk runs a string through decoding, sorguCoz and okumaSql, and reduces the outcome to one
 * comparable string: the end of the inner statement or a refusal code. The first test feeds it a
 * table of cases, and the other two look for fragments in select and write statements built on the
 * same hand-made table.
 */
#include <gtest/gtest.h>

#include "server/src/http/mesaj.h"
#include "server/src/rest/istek_dili.h"
#include "server/src/rest/sql_yap.h"

namespace tabvela::sunucu::rest {
namespace {
using db::SutunTuru;

// The column types decide the casts the cases expect, such as ::bigint for kisi_sayisi and
// ::timestamptz for acildi_at. A name not listed here, like yok, must be refused.
db::Tablo tablo() {
  db::Tablo t;
  t.ad = "tabs";
  t.sutunlar = {{"id", SutunTuru::metin},         {"business_id", SutunTuru::metin}, {"durum", SutunTuru::metin},
                {"kisi_sayisi", SutunTuru::tamsayi}, {"acildi_at", SutunTuru::zaman}, {"fatura_talebi", SutunTuru::json}};
  return t;
}

struct Durum {
  const char* sorgu;
  const char* nerede;  // expected WHERE/ORDER/LIMIT tail of the inner select, or the error code
  std::vector<std::optional<std::string>> parametreler;
};

// The inner statement after FROM "tabs", or "!<code>" when it is refused.
std::string kuyruk(const std::string& sorgu, std::vector<std::optional<std::string>>& p) {
  // A string can be refused at three stages: bad percent-encoding gives !escape, a parse failure
  // gives !42601, written here because sorguCoz returns only a message, and the SQL builder
  // supplies its own code. `p` is filled only on success.
  std::vector<std::pair<std::string, std::string>> ciftler;
  if (!http::sorguAyir(sorgu, ciftler)) return "!escape";
  std::string hata;
  auto q = sorguCoz(ciftler, hata);
  if (!q) return "!42601";
  try {
    const auto t = tablo();
    auto s = okumaSql(t, *q);
    p = s.parametreler;
    const std::string bas = "FROM \"tabs\"";
    const auto i = s.metin.find(bas);
    // Searching from the end finds the close of the wrapping subselect, whatever parentheses the
    // filter itself contains.
    const auto son = s.metin.rfind(") _satir");
    return s.metin.substr(i + bas.size(), son - i - bas.size());
  } catch (const SorguHatasi& e) {
    return "!" + e.kod();
  }
}

TEST(IstekDili, FiltersOrderAndLimitBecomeParameterisedSql) {
  // Some cases show which stage does the work. durum=is.true parses but gets !42804, as durum is a
  // text column, while kisi_sayisi takes true and false as 1 and 0. The select with ')' fails in
  // listeBol on the unmatched parenthesis, before any column lookup. The last in case decodes to
  // "a\"}", is unquoted to a"} and is escaped again for the array literal.
  const Durum durumlar[] = {
      {"", "", {}},
      {"durum=eq.acik", " WHERE (\"durum\" = $1::text)", {"acik"}},
      {"kisi_sayisi=gte.2&kisi_sayisi=lt.5", " WHERE (\"kisi_sayisi\" >= $1::bigint AND \"kisi_sayisi\" < $2::bigint)",
       {"2", "5"}},
      {"durum=neq.kapali", " WHERE (\"durum\" <> $1::text)", {"kapali"}},
      {"acildi_at=lte.2026-01-02%2003:04:05", " WHERE (\"acildi_at\" <= $1::timestamptz)", {"2026-01-02 03:04:05"}},
      {"durum=is.null", " WHERE (\"durum\" IS NULL)", {}},
      {"durum=not.is.null", " WHERE (NOT (\"durum\" IS NULL))", {}},
      {"kisi_sayisi=is.true", " WHERE (\"kisi_sayisi\" IS NOT DISTINCT FROM 1)", {}},
      {"kisi_sayisi=eq.false", " WHERE (\"kisi_sayisi\" = $1::bigint)", {"0"}},
      {"id=in.(a,b,%22c,d%22)", " WHERE (\"id\" = ANY ($1::text[]))", {"{\"a\",\"b\",\"c,d\"}"}},
      {"id=in.()", " WHERE (false)", {}},
      {"or=(durum.eq.acik,and(kisi_sayisi.gt.1,durum.is.null))",
       " WHERE ((\"durum\" = $1::text OR (\"kisi_sayisi\" > $2::bigint AND \"durum\" IS NULL)))", {"acik", "1"}},
      {"not.or=(durum.eq.a,durum.eq.b)", " WHERE (NOT ((\"durum\" = $1::text OR \"durum\" = $2::text)))", {"a", "b"}},
      {"or=(durum.eq.%22a,b%22,id.not.eq.x)", " WHERE ((\"durum\" = $1::text OR NOT (\"id\" = $2::text)))",
       {"a,b", "x"}},
      {"order=acildi_at.desc.nullslast,id&limit=10&offset=20",
       " ORDER BY \"acildi_at\" DESC NULLS LAST, \"id\" ASC LIMIT 10 OFFSET 20", {}},
      {"fatura_talebi=eq.%7B%7D", " WHERE (\"fatura_talebi\" = $1::jsonb)", {"{}"}},
      // Whatever a value holds, it stays a parameter.
      {"durum=eq.x'%3B%20DROP%20TABLE%20tabs%3B--", " WHERE (\"durum\" = $1::text)", {"x'; DROP TABLE tabs;--"}},
      {"id=in.(%22a%5C%22%7D%22)", " WHERE (\"id\" = ANY ($1::text[]))", {"{\"a\\\"}\"}"}},
      // Names that try SQL are not columns.
      {"durum%3BDROP%20TABLE%20tabs=eq.1", "!42703", {}},
      {"select=id,durum)%20FROM%20auth_users--", "!42601", {}},
      {"select=id,durum--", "!42703", {}},
      {"order=id%3Bdelete", "!42703", {}},
      {"%22id%22=eq.1", "!42703", {}},
      {"yok=eq.1", "!42703", {}},
      // Malformed requests.
      {"durum=acik", "!42601", {}},
      {"durum=like.a", "!42601", {}},
      {"durum=is.bos", "!42601", {}},
      {"id=in.a,b", "!42601", {}},
      {"or=durum.eq.a", "!42601", {}},
      {"or=(durum.eq.a", "!42601", {}},
      {"limit=-1", "!42601", {}},
      {"limit=1;", "!42601", {}},
      {"order=id.yukari", "!42601", {}},
      {"durum=eq.%zz", "!escape", {}},
      {"durum=is.true", "!42804", {}},
  };
  for (const auto& d : durumlar) {
    std::vector<std::optional<std::string>> p;
    EXPECT_EQ(kuyruk(d.sorgu, p), d.nerede) << d.sorgu;
    // Must follow the line above, whose kuyruk call fills p. Refused cases have no parameters to
    // compare, and an empty `nerede` is fine here because its first character is the terminator.
    if (d.nerede[0] != '!') EXPECT_EQ(p, d.parametreler) << d.sorgu;
  }
}

TEST(IstekDili, SelectListsOnlyCatalogueColumnsAndFormatsTimes) {
  std::string hata;
  auto q = sorguCoz({{"select", "id,acildi_at,fatura_talebi"}}, hata);
  // Stops the test before q is dereferenced if parsing failed.
  ASSERT_TRUE(q) << hata;
  const auto s = okumaSql(tablo(), *q);
  EXPECT_NE(s.metin.find("to_char(\"acildi_at\" AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') AS \"acildi_at\""),
            std::string::npos)
      << s.metin;
  // durum is in the table but was not requested, so its name may not appear anywhere in the
  // statement.
  EXPECT_EQ(s.metin.find("durum"), std::string::npos);
}

TEST(IstekDili, WritesUseTheBodyAsOneParameterAndUpsertOnlyOnId) {
  std::string hata;
  auto q = sorguCoz({}, hata);
  const auto t = tablo();
  auto birlestir = eklemeSql(t, *q, {"id", "durum"}, "[]", Cakisma::birlestir);
  // id is the conflict key and so is left out of the SET list, although it is among the inserted
  // columns.
  EXPECT_NE(birlestir.metin.find("ON CONFLICT (id) DO UPDATE SET \"durum\" = EXCLUDED.\"durum\""), std::string::npos);
  // Two columns are written, yet the JSON body stays a single parameter.
  EXPECT_EQ(birlestir.parametreler.size(), 1u);
  auto yoksay = eklemeSql(t, *q, {"id", "durum"}, "[]", Cakisma::yoksay);
  EXPECT_NE(yoksay.metin.find("ON CONFLICT (id) DO NOTHING"), std::string::npos);
  // An unknown column must be refused even when no conflict handling is asked for.
  EXPECT_THROW(eklemeSql(t, *q, {"id", "yok"}, "[]", Cakisma::yok), SorguHatasi);
  // durum is a real column and parses as a conflict target; the refusal has to come from
  // eklemeSql.
  auto baska = sorguCoz({{"on_conflict", "durum"}}, hata);
  EXPECT_THROW(eklemeSql(t, *baska, {"id"}, "[]", Cakisma::birlestir), SorguHatasi);
  // With no columns to set and no filter in q, the builder must throw rather than return a
  // statement.
  EXPECT_THROW(guncellemeSql(t, *q, {}, "{}"), SorguHatasi);
}

}  // namespace
}  // namespace tabvela::sunucu::rest
