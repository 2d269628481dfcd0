// The floor's backend rules: a table or an area with an open bill is not
// deleted, whichever device asks (its bill may not be on that device yet);
// table names are unique within an area; an area goes in one transaction.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Areas s1 (tables m1, m2 and the deleted m3) and s2 (m4) of owner `a`;
// m1 has an open bill. Waiter `n` holds no floor key.
class Salon : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    n_ = isletmesiz(t_, "n@ornek.co");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
    // The order matters: tables_ rows name areas and tabs rows name tables. m4 shares the name of
    // m1 across areas, which sets up the move that must fail, and m2 has just a closed bill, so it
    // may be deleted while m1 may not.
    for (const char* k :
         {"INSERT INTO areas (id, business_id, ad, sira) VALUES ('s1', $1, 'Salon', 0), ('s2', $1, 'Bahçe', 1)",
          "INSERT INTO tables_ (id, business_id, area_id, ad, deleted_at) VALUES ('m1', $1, 's1', 'Masa 1', NULL),"
          " ('m2', $1, 's1', 'Işık', NULL), ('m3', $1, 's1', 'Masa 3', now()), ('m4', $1, 's2', 'Masa 1', NULL)",
          "INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t1', $1, 'm1', 'acik', 'masa'),"
          " ('t2', $1, 'm2', 'kapali', 'masa')"})
      v().calistir(k, {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql) { return v().calistir(sql).metin(0, 0); }
  // A null govde sends an empty body and an empty erisim means the owner's token. An object such
  // as {"deleted_at": null} is not null itself, so it is still sent.
  http::Yanit istek(const char* yontem, const std::string& hedef, const json& govde = nullptr,
                    const std::string& erisim = "") {
    return t_.istek(yontem, hedef, govde.is_null() ? "" : govde.dump(), erisim.empty() ? a_.erisim : erisim);
  }
  // Gives entries such as "m1:s1:false": id, area or '-' for none, and whether the table is
  // soft-deleted. Deleted rows are listed too, so a change to them does not go unnoticed.
  std::string masalar() {
    return tek("SELECT string_agg(id || ':' || coalesce(area_id, '-') || ':' || (deleted_at IS NOT NULL)::text, ','"
               " ORDER BY id) FROM tables_");
  }

  http::TestIstemci t_;
  http::TestKullanici a_, n_;
  std::string b_;
};

TEST_F(Salon, TableNamesAreUniqueWithinAnAreaAmongLiveTables) {
  // In order.
  struct D {
    const char* ne;
    const char* id;
    // Kept as json so that nullptr goes out as a JSON null, a table without an area.
    json alan;
    const char* ad;
    const char* kod;
  };
  // The accepted cases stay in the database and later ones build on them: x7 has to be in place
  // for x8 to collide, and x5 takes the name that m3 needs back further down. The ids all differ,
  // so a 23505 (unique violation) comes from the name.
  const D durumlar[] = {
      {"the same name in the same area", "x1", "s1", "Masa 1", "23505"},
      {"other case and blanks", "x2", "s1", "  masa 1 ", "23505"},
      {"Turkish lower case: I is ı", "x3", "s1", "ışık", "23505"},
      {"ASCII i is not ı", "x4", "s1", "isik", ""},
      {"the name of a deleted table", "x5", "s1", "Masa 3", ""},
      {"the same name in another area", "x6", "s2", "Işık", ""},
      {"without an area", "x7", nullptr, "Bar", ""},
      {"twice without an area", "x8", nullptr, "BAR", "23505"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(kod(istek("POST", "/rest/v1/tables_", {{"id", d.id}, {"business_id", b_}, {"area_id", d.alan}, {"ad", d.ad}})),
              d.kod)
        << d.ne;
  // m4 is called 'Masa 1' like the live m1, so changing just its area must be checked against the
  // names there, as an insert is.
  EXPECT_EQ(mesaj(istek("PATCH", "/rest/v1/tables_?id=eq.m4", {{"area_id", "s1"}})), "Bu bölgede aynı adla bir masa var.")
      << "moving into an area where the name is taken";
  // Clearing deleted_at brings m3 back among the live tables of s1, where x5 now holds 'Masa 3'.
  // The name rule therefore has to run on a restore too.
  EXPECT_EQ(kod(istek("PATCH", "/rest/v1/tables_?id=eq.m3", {{"deleted_at", nullptr}})), "23505")
      << "restoring m3 after x5 took its name";
  EXPECT_EQ(kod(istek("PATCH", "/rest/v1/tables_?id=eq.m2", {{"kapasite", 4}})), "") << "other edits pass";
}

TEST_F(Salon, NoTableOrAreaWithAnOpenBillIsDeleted) {
  const std::string once = masalar();
  struct D {
    const char* ne;
    http::Yanit y;
    const char* kod;
  };
  // The requests run while this array is being built, in the order written, so all six are over
  // before the loop looks at the first answer. The waiter is tried on s2, which has no open bill,
  // so that 42501 can come just from the missing right.
  const D retler[] = {
      {"soft delete of the busy table", istek("PATCH", "/rest/v1/tables_?id=eq.m1", {{"deleted_at", "2026-01-01T00:00:00Z"}}),
       "P0001"},
      {"hard delete of the busy table", istek("DELETE", "/rest/v1/tables_?id=eq.m1"), "P0001"},
      {"its area by procedure", rpc(t_, "bolge_sil", {{"p_area_id", "s1"}}, a_.erisim), "P0001"},
      {"its area by REST", istek("DELETE", "/rest/v1/areas?id=eq.s1"), "P0001"},
      {"an area without the floor key", rpc(t_, "bolge_sil", {{"p_area_id", "s2"}}, n_.erisim), "42501"},
      {"an unknown area", rpc(t_, "bolge_sil", {{"p_area_id", "yok"}}, a_.erisim), "P0001"},
  };
  for (const auto& d : retler) EXPECT_EQ(kod(d.y), d.kod) << d.ne << ": " << d.y.govde;
  // The message carries the area's name, so the user knows which area to look at.
  EXPECT_EQ(mesaj(rpc(t_, "bolge_sil", {{"p_area_id", "s1"}}, a_.erisim)),
            "“Salon” içindeki bazı masalarda açık tabvela var. Önce o hesapları kapat.");
  // Compared after all the refused calls. m2 is the telling row: it is free to be deleted by
  // itself, so an area deletion that stopped halfway at m1 could have taken it.
  EXPECT_EQ(masalar(), once) << "a refusal leaves every table as it was";
  EXPECT_EQ(tek("SELECT count(*) FROM areas"), "2");
  EXPECT_EQ(kod(istek("PATCH", "/rest/v1/tables_?id=eq.m2", {{"deleted_at", "2026-01-01T00:00:00Z"}})), "")
      << "a table whose bill is closed";

  // Closing t1 directly removes the one obstacle, so the same bolge_sil call that was refused
  // above must now pass.
  v().calistir("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");
  const auto y = rpc(t_, "bolge_sil", {{"p_area_id", "s1"}}, a_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // The tables of s1 are soft-deleted and lose their area, the long deleted m3 included, since the
  // area's row itself is gone. m4 in s2 keeps both its area and its life.
  EXPECT_EQ(masalar(), "m1:-:true,m2:-:true,m3:-:true,m4:s2:false");
  EXPECT_EQ(tek("SELECT string_agg(id, ',') FROM areas"), "s2");
  EXPECT_EQ(tek("SELECT count(*) FROM tabs WHERE table_id = 'm1'"), "1") << "the bills stay for the reports";
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
