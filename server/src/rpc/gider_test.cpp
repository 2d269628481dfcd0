// Expenses as any client may write them: a positive amount, a type and a
// payment kind of the business, and a cash-out turned into an expense once,
// at the cash-out's amount and in cash, counted once in the drawer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` with cash-outs h1 (250 ₺) and h2 (80 ₺, reversed by h2x) and a
// pay-in h3; `y` owns another business.
class Gider : public ::testing::Test {
 protected:
  // The movements are posted as owner a, like a client's own writes. Without a test database the
  // skip here also keeps the test body from running.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    y_ = t_.kaydol("y@ornek.co", "Y");
    b_ = a_.isletme;
    // Start of the drawer window queried later. It comes from the database clock and is taken
    // before any movement is written, so h1 to h3 fall inside.
    basla_ = tek("SELECT (now() - interval '1 second')::text");
    // Each movement is its own request and the order matters: h2x names h2, which must already
    // exist.
    for (const json& h : {json{{"id", "h1"}, {"tip", "cikar"}, {"tutar", 25000}, {"sebep_kod", "manav"}},
                          json{{"id", "h2"}, {"tip", "cikar"}, {"tutar", 8000}, {"sebep_kod", "manav"}},
                          json{{"id", "h2x"}, {"tip", "cikar"}, {"tutar", 8000}, {"iptal_of", "h2"}, {"iptal_sebep", "yanlış"}},
                          json{{"id", "h3"}, {"tip", "ekle"}, {"tutar", 1000}, {"sebep_kod", "bozuk_para"}}})
      EXPECT_EQ(kod(yaz("kasa_hareketleri", h)), "");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Returns the first column of the first row as text, which is why counts are compared with
  // strings such as "7".
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // The business is always b_, whoever sends the row. With ignore-duplicates, an id that is
  // already stored is skipped and the answer is still a success.
  http::Yanit yaz(const std::string& tablo, json satir, const http::TestKullanici* kim = nullptr) {
    satir["business_id"] = b_;
    return t_.istek("POST", "/rest/v1/" + tablo + "?on_conflict=id", json::array({satir}).dump(),
                    (kim ? kim : &a_)->erisim, "resolution=ignore-duplicates");
  }
  // Amounts are in hundredths of a lira, so 25000 is 250 ₺. The extra fields are merged last and
  // would replace a default of the same name.
  static json gider(const char* id, long tutar, const char* odeme, json ek = json::object()) {
    json g = {{"id", id}, {"tutar", tutar}, {"odeme_tipi", odeme}, {"gider_at", "2026-12-18T09:00:00Z"}};
    g.update(ek);
    return g;
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_;
  std::string b_, basla_;
};

// The cases run in order on one database and build on each other. A refused write leaves no row,
// so g2 can be tried five times with wrong values before the sixth is booked.
TEST_F(Gider, EveryWriteIsCheckedAndACashOutBecomesOneExpense) {
  // Type ids are built from the business id, so the other business's type can be named without a
  // lookup.
  const std::string tipBaska = y_.isletme + ":gt:fatura:su";
  // An empty kod means the write succeeds; otherwise it is the SQLSTATE expected in the answer.
  struct D {
    const char* ne;
    json satir;
    const char* kod;
  };
  const D durumlar[] = {
      {"an expense of 0", gider("g0", 0, "nakit"), "22023"},
      {"an unknown payment kind", gider("g0", 100, "bitcoin"), "22023"},
      {"another business's type", gider("g0", 100, "kart", {{"gider_tipi_id", tipBaska}}), "22023"},
      {"a type of the business", gider("g1", 4500, "kart", {{"gider_tipi_id", b_ + ":gt:fatura:su"}}), ""},
      {"a pay-in is no cash-out", gider("g2", 1000, "nakit", {{"kasa_hareket_id", "h3"}}), "22023"},
      {"a reversal is no cash-out", gider("g2", 8000, "nakit", {{"kasa_hareket_id", "h2x"}}), "22023"},
      {"a reversed cash-out", gider("g2", 8000, "nakit", {{"kasa_hareket_id", "h2"}}), "P0001"},
      {"another amount than the cash-out's", gider("g2", 20000, "nakit", {{"kasa_hareket_id", "h1"}}), "22023"},
      {"a cash-out paid by card", gider("g2", 25000, "kart", {{"kasa_hareket_id", "h1"}}), "22023"},
      {"the cash-out as a cash expense", gider("g2", 25000, "nakit", {{"kasa_hareket_id", "h1"}}), ""},
      {"the same attempt again", gider("g2", 25000, "nakit", {{"kasa_hareket_id", "h1"}}), ""},
      {"a second expense of the same cash-out", gider("g3", 25000, "nakit", {{"kasa_hareket_id", "h1"}}), "23505"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(yaz("giderler", d.satir)), d.kod) << d.ne;
  // g0 and g3 were refused, and the repeat of g2 added nothing.
  EXPECT_EQ(tek("SELECT string_agg(id, ',' ORDER BY id) FROM giderler"), "g1,g2");

  // A linked expense keeps the cash-out's amount and cash; its other fields change.
  const auto duzelt = [&](const char* id, json d) {
    // PATCH sends just the given fields, so each check below changes one column and leaves the
    // rest as stored.
    return t_.istek("PATCH", std::string("/rest/v1/giderler?id=eq.") + id, d.dump(), a_.erisim);
  };
  EXPECT_EQ(kod(duzelt("g2", {{"tutar", 24000}})), "22023");
  EXPECT_EQ(kod(duzelt("g2", {{"odeme_tipi", "havale"}})), "22023");
  // The nullptr is sent as JSON null, an attempt to unlink the expense from its cash-out.
  EXPECT_EQ(kod(duzelt("g2", {{"kasa_hareket_id", nullptr}})), "22023");
  EXPECT_EQ(kod(duzelt("g2", {{"aciklama", "manav, meyve"}})), "");
  // g1 has no cash-out, so this shows that the positive-amount rule holds on updates too.
  EXPECT_EQ(kod(duzelt("g1", {{"tutar", 0}})), "22023");
  // Deleted, the cash-out may be booked again; the old one then cannot come back.
  EXPECT_EQ(kod(duzelt("g2", {{"deleted_at", "2026-12-18T10:00:00Z"}})), "");
  // The same row got 23505 in the table above; it passes now because g2 no longer holds h1.
  EXPECT_EQ(kod(yaz("giderler", gider("g3", 25000, "nakit", {{"kasa_hareket_id", "h1"}}))), "");
  // Clearing deleted_at would leave g2 and g3 both live on h1.
  EXPECT_EQ(kod(duzelt("g2", {{"deleted_at", nullptr}})), "23505");

  // The drawer counts the cash-out once: as the movement, never as the expense.
  const auto y = t_.istek("POST", "/rest/v1/rpc/web_kasa_beklenen",
                          json{{"p_business_id", b_}, {"p_start", basla_},
                               {"p_end", tek("SELECT (now() + interval '1 minute')::text")}, {"p_cekmece", nullptr}}
                              .dump(),
                          a_.erisim);
  ASSERT_EQ(kod(y), "") << y.govde;
  // The procedure returns a set, so the answer is an array and the totals are in its first row.
  const auto r = json::parse(y.govde)[0];
  // Only h1 remains: the 8000 of h2 was reversed by h2x and appears in neither total.
  EXPECT_EQ(r["nakit_cikar"], 25000);
  EXPECT_EQ(r["nakit_ekle"], 1000);
  // Counting g3 here as well would take 50000 out of the drawer for a single cash-out of 25000.
  EXPECT_EQ(r["nakit_gider"], 0) << "g1 is by card, g3 is the cash-out's";
}

TEST_F(Gider, EveryBusinessHasItsGroupsAndTypesAreUniqueByNameInAGroup) {
  // Nothing in this test has added a group, so the seven come with the registration.
  EXPECT_EQ(tek("SELECT count(*) FROM gider_gruplari WHERE business_id = $1", {b_}), "7");
  const std::string fatura = b_ + ":gg:fatura";
  EXPECT_EQ(kod(yaz("gider_tipleri", {{"id", "t1"}, {"grup_id", fatura}, {"ad", " İnternet "}, {"sira", 4}})), "");
  // The name was sent with a space on both sides and is stored trimmed.
  EXPECT_EQ(tek("SELECT ad FROM gider_tipleri WHERE id = 't1'"), "İnternet");
  // The clash is with a type the business already had, and the lower-case spelling shows that case
  // is ignored.
  EXPECT_EQ(kod(yaz("gider_tipleri", {{"id", "t2"}, {"grup_id", fatura}, {"ad", "elektrik faturası"}})), "23505");
  // The same name is accepted in another group, and t2 is free to use because the previous try
  // stored nothing.
  EXPECT_EQ(kod(yaz("gider_tipleri", {{"id", "t2"}, {"grup_id", b_ + ":gg:kira"}, {"ad", "Elektrik Faturası"}})), "");
  // The group exists but belongs to y, so it cannot hold a type of this business.
  EXPECT_EQ(kod(yaz("gider_tipleri", {{"id", "t3"}, {"grup_id", y_.isletme + ":gg:kira"}, {"ad", "Depo"}})), "22023");
  // A name of spaces alone is refused as invalid, not stored as an empty one.
  EXPECT_EQ(kod(yaz("gider_tipleri", {{"id", "t3"}, {"grup_id", fatura}, {"ad", "  "}})), "22023");
  // A group's anchor item stays as it is.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/gider_tipleri?id=eq." + b_ + ":gt:fatura", R"({"ad":"X"})", a_.erisim)),
            "22023");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
