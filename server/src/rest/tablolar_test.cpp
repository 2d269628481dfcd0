/*
 * Sends requests through a test client to the table and procedure endpoints over a real PostgreSQL
 * database and checks status, error code and body. Two registered owners, A and B, each have a
 * business, so the same call can be tried from inside and from outside. What a user could not set
 * up, such as memberships and functions, goes through the administrator connection, which also
 * shows what the tables really hold afterwards. Tests reuse ids such as t1 and count whole tables,
 * so they need the client to start from empty data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/http/test_istemci.h"

namespace tabvela::sunucu::rest {
namespace {
using json = nlohmann::json;
using http::TestIstemci;

// Parses with exceptions turned off: a body that is empty or not JSON gives "", so the caller's
// comparison fails with a readable message instead of the test ending in a parse error.
std::string kod(const http::Yanit& y) {
  auto j = json::parse(y.govde, nullptr, false);
  return j.is_object() && j.contains("code") ? j["code"].get<std::string>() : "";
}

// GoogleTest builds a new fixture object for each test, so the client and both accounts are not
// carried over from one test to the next.
class RestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, so nobody is registered without a database, and
    // GoogleTest then leaves out the test body as well.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A İşletmesi");
    b_ = t_.kaydol("b@ornek.co", "B İşletmesi");
  }
  // Writes as A. The default preference brings the stored rows back in the body; with another
  // preference a successful insert has an empty body, though an error still carries its code.
  http::Yanit yaz(const std::string& tablo, const json& govde, const std::string& prefer = "return=representation") {
    return t_.istek("POST", "/rest/v1/" + tablo, govde.dump(), a_.erisim, prefer);
  }
  // Reads as A unless another token is given. The status check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value, so parsing goes on after a failure.
  json oku(const std::string& hedef, const std::string& erisim = "") {
    auto y = t_.istek("GET", hedef, "", erisim.empty() ? a_.erisim : erisim);
    EXPECT_EQ(y.durum, 200) << hedef << " " << y.govde;
    return json::parse(y.govde);
  }
  TestIstemci t_;
  http::TestKullanici a_, b_;
};

TEST_F(RestTest, RequestLanguageSelectsTheRightRows) {
  // The four rows differ where filters tend to go wrong: t3 has no guest count and no opening
  // time, t'4 has a quote in its id and a comma in its status, and the two times are written in
  // different forms.
  ASSERT_EQ(yaz("tabs", json::array({
                            {{"id", "t1"}, {"business_id", a_.isletme}, {"durum", "acik"}, {"kisi_sayisi", 2},
                             {"acildi_at", "2026-01-02 10:00:00"}},
                            {{"id", "t2"}, {"business_id", a_.isletme}, {"durum", "kapali"}, {"kisi_sayisi", 4},
                             {"acildi_at", "2026-01-02T11:00:00Z"}},
                            {{"id", "t3"}, {"business_id", a_.isletme}, {"durum", "iptal"}},
                            {{"id", "t'4"}, {"business_id", a_.isletme}, {"durum", "a,b"}, {"kisi_sayisi", 1}},
                        }))
                .durum,
            201);
  struct Durum { const char* sorgu; std::vector<std::string> idler; };
  // Results are compared by position, so every case that expects more than one row also sets an
  // order. In the nullslast case t2 (11:00) and t1 (10:00) fill the limit of 2; PostgreSQL's
  // default for desc would put the two rows without a time first. In the not.or case t3 drops out
  // by its status and t2 by its count of 4, which leaves t'4 and t1. The last two cases carry SQL
  // in a value and must simply match nothing.
  const Durum durumlar[] = {
      {"durum=eq.acik", {"t1"}},
      {"durum=neq.acik&order=id", {"t'4", "t2", "t3"}},
      {"kisi_sayisi=is.null", {"t3"}},
      {"kisi_sayisi=not.is.null&order=kisi_sayisi.desc", {"t2", "t1", "t'4"}},
      {"id=in.(t1,t3,yok)&order=id", {"t1", "t3"}},
      {"kisi_sayisi=gt.1&kisi_sayisi=lte.4&order=id", {"t1", "t2"}},
      {"or=(durum.eq.iptal,kisi_sayisi.gte.4)&order=id", {"t2", "t3"}},
      {"not.or=(durum.eq.iptal,kisi_sayisi.gte.4)&order=id", {"t'4", "t1"}},
      {"durum=eq.%22a,b%22", {"t'4"}},
      {"or=(durum.eq.%22a,b%22)", {"t'4"}},
      {"acildi_at=lt.2026-01-02T10:30:00Z", {"t1"}},
      {"acildi_at=gte.2026-01-02%2011:00:00", {"t2"}},
      {"order=acildi_at.desc.nullslast,id&limit=2", {"t2", "t1"}},
      {"order=id&limit=2&offset=1", {"t1", "t2"}},  // "t'4" sorts first
      {"id=eq.t'4", {"t'4"}},
      {"id=eq.t1'%20OR%20'1'='1", {}},
      {"durum=eq.x');%20DELETE%20FROM%20tabs;--", {}},
  };
  for (const auto& d : durumlar) {
    auto satirlar = oku(std::string("/rest/v1/tabs?select=id&") + d.sorgu);
    std::vector<std::string> idler;
    for (const auto& s : satirlar) idler.push_back(s["id"]);
    EXPECT_EQ(idler, d.idler) << d.sorgu;
  }
  EXPECT_EQ(oku("/rest/v1/tabs?select=id").size(), 4u) << "an injection attempt changed data";

  // Three rows have a count of at least 1 (t1, t2 and t'4), while limit=1 returns one of them: the
  // range is 0-0 and the total stays 3.
  auto y = t_.istek("GET", "/rest/v1/tabs?select=id&kisi_sayisi=gte.1&limit=1", "", a_.erisim, "count=exact");
  ASSERT_EQ(y.durum, 200);
  // Asserted before the header is read by index, which would be out of range on an empty list.
  ASSERT_EQ(y.basliklar.size(), 1u);
  EXPECT_EQ(y.basliklar[0].second, "0-0/3");
  // HEAD runs only the count. With no match there is no first or last position to name, so the
  // range part is a star.
  y = t_.istek("HEAD", "/rest/v1/tabs?durum=eq.yok", "", a_.erisim, "count=exact");
  EXPECT_EQ(y.basliklar[0].second, "*/0");
  EXPECT_TRUE(y.govde.empty());

  // With satir=tek the body is the object itself, not an array holding it.
  auto tek = t_.istek("GET", "/rest/v1/tabs?id=eq.t1", "", a_.erisim, "satir=tek");
  EXPECT_EQ(json::parse(tek.govde)["id"], "t1");
  // No row is an error for satir=tek but null for satir=en-fazla-bir; more than one row, here
  // four, is refused by both.
  EXPECT_EQ(t_.istek("GET", "/rest/v1/tabs?id=eq.yok", "", a_.erisim, "satir=tek").durum, 406);
  EXPECT_EQ(t_.istek("GET", "/rest/v1/tabs", "", a_.erisim, "satir=en-fazla-bir").durum, 406);
  EXPECT_EQ(t_.istek("GET", "/rest/v1/tabs?id=eq.yok", "", a_.erisim, "satir=en-fazla-bir").govde, "null");
}

TEST_F(RestTest, ValuesTravelInTheirStoredForm) {
  // Each field takes its own conversion: true becomes 1 in an integer column, and JSON sent as
  // text is stored as JSON. A time without a zone is read as UTC, so 05:06:07 and 08:06:07+03:00
  // are the same moment and come back in the same form.
  auto y = yaz("tabs", {{"id", "t1"},
                        {"business_id", a_.isletme},
                        {"kisi_sayisi", true},
                        {"fatura_talebi", R"({"unvan":"X"})"},
                        {"okc_odeme_plani", json::array({1, 2})},
                        {"not_", "okunamayan {json"},
                        {"acildi_at", "2026-03-04 05:06:07"},
                        {"kapandi_at", "2026-03-04T08:06:07+03:00"}});
  ASSERT_EQ(y.durum, 201) << y.govde;
  // The representation is an array even for a single inserted row.
  const auto s = json::parse(y.govde)[0];
  EXPECT_EQ(s["kisi_sayisi"], 1);
  EXPECT_EQ(s["fatura_talebi"], json({{"unvan", "X"}}));
  EXPECT_EQ(s["okc_odeme_plani"], json::array({1, 2}));
  EXPECT_EQ(s["acildi_at"], "2026-03-04T05:06:07.000Z");
  EXPECT_EQ(s["kapandi_at"], "2026-03-04T05:06:07.000Z");
  ASSERT_EQ(yaz("order_items", {{"business_id", a_.isletme}, {"tab_id", "t1"}, {"secimler", "bozuk ["}, {"miktar", 0.5}}).durum,
            201);
  // Read back with a separate request, so the check covers what was stored and not just what the
  // insert answered. The quantity also shows that a fraction survives.
  const auto k = oku("/rest/v1/order_items?select=secimler,miktar")[0];
  EXPECT_EQ(k["secimler"], "bozuk [") << "unreadable JSON text is kept, not lost";
  EXPECT_EQ(k["miktar"], 0.5);
}

TEST_F(RestTest, UpsertByIdIsIdempotent) {
  const json satir{{"id", "p1"}, {"business_id", a_.isletme}, {"ad", "Çay"}, {"fiyat", 1500}};
  // The same row is sent three times; each repeat runs into the existing id and updates it, and
  // the size check below proves that one row remains.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(yaz("products", satir, "resolution=merge-duplicates").durum, 201);
  // Without ad in the body the update sets only business_id and fiyat, so the name from the first
  // write has to survive.
  ASSERT_EQ(yaz("products", {{"id", "p1"}, {"business_id", a_.isletme}, {"fiyat", 1750}}, "resolution=merge-duplicates")
                .durum,
            201);
  // Ignoring duplicates still answers 201, but the price of 9 must not replace 1750.
  ASSERT_EQ(yaz("products", {{"id", "p1"}, {"business_id", a_.isletme}, {"fiyat", 9}}, "resolution=ignore-duplicates").durum,
            201);
  const auto r = oku("/rest/v1/products?select=id,ad,fiyat");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["ad"], "Çay") << "a merge keeps the columns it was not sent";
  EXPECT_EQ(r[0]["fiyat"], 1750);
  // An empty preference builds the INSERT without ON CONFLICT, so the primary key itself refuses
  // the row.
  EXPECT_EQ(kod(yaz("products", satir, "")), "23505") << "a plain insert of an existing id is refused";
}

TEST_F(RestTest, OneOpenBillPerTableButGroupSalesAndClosedBillsShareIt) {
  // All bills use table m1 and differ only in id, status and group. Without a group argument
  // grup_id is sent as an explicit null, which makes the bill an ordinary one.
  const auto bill = [&](const char* id, const char* durum, json grup = nullptr) {
    return yaz("tabs", {{"id", id}, {"business_id", a_.isletme}, {"table_id", "m1"}, {"durum", durum}, {"grup_id", grup}});
  };
  ASSERT_EQ(bill("t1", "acik").durum, 201);
  // t1 already holds m1 open, so a second open bill without a group breaks the unique rule and
  // comes back as a conflict.
  const auto ikinci = bill("t2", "acik");
  EXPECT_EQ(ikinci.durum, 409);
  EXPECT_EQ(kod(ikinci), "23505");
  EXPECT_EQ(ikinci.govde.find("tabs_tek_acik_masa"), std::string::npos) << "the database's own names stay inside";
  // A closed bill does not occupy the table, and the open bills t4 and t5 are let through because
  // they carry a group, even next to the open t1.
  EXPECT_EQ(bill("t3", "kapali").durum, 201);
  EXPECT_EQ(bill("t4", "acik", "g1").durum, 201);
  EXPECT_EQ(bill("t5", "acik", "g1").durum, 201);
  // The same table number in another business is another table.
  EXPECT_EQ(t_.istek("POST", "/rest/v1/tabs",
                     json{{"id", "tb"}, {"business_id", b_.isletme}, {"table_id", "m1"}, {"durum", "acik"}}.dump(),
                     b_.erisim)
                .durum,
            201);
}

TEST_F(RestTest, PaymentsAndAuditAreAppendOnlyAndLinesNeedTheirBill) {
  // The payment below refers to this bill, so the bill has to exist first.
  ASSERT_EQ(yaz("tabs", {{"id", "t1"}, {"business_id", a_.isletme}}).durum, 201);
  const json odeme{{"id", "o1"}, {"business_id", a_.isletme}, {"tab_id", "t1"}, {"tutar", 12050}};
  ASSERT_EQ(yaz("payments", odeme).durum, 201);
  // A merge becomes ON CONFLICT DO UPDATE, which needs the right to update. It is refused even
  // though the content is identical.
  EXPECT_EQ(kod(yaz("payments", odeme, "resolution=merge-duplicates")), "42501");
  // DO NOTHING needs no update right, so a device may send the same payment again and gets an
  // ordinary success.
  EXPECT_EQ(yaz("payments", odeme, "resolution=ignore-duplicates").durum, 201) << "the retry of an upload";
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/payments?id=eq.o1", R"({"tutar":1})", a_.erisim)), "42501");
  EXPECT_EQ(kod(t_.istek("DELETE", "/rest/v1/payments?id=eq.o1", "", a_.erisim)), "42501");
  ASSERT_EQ(yaz("islem_log", {{"id", "l1"}, {"business_id", a_.isletme}}).durum, 201);
  EXPECT_EQ(kod(t_.istek("DELETE", "/rest/v1/islem_log?id=eq.l1", "", a_.erisim)), "42501");
  // Not even the owner's own connection rewrites history.
  EXPECT_THROW(t_.yonetici().calistir("UPDATE payments SET tutar = 0"), db::PgHatasi);
  // After the refused merge, PATCH, DELETE and direct UPDATE the amount must still be the one
  // first written.
  EXPECT_EQ(oku("/rest/v1/payments?select=tutar")[0]["tutar"], 12050);

  // The row names a bill that does not exist; the foreign key refuses it with 23503, which is
  // answered as a conflict.
  const auto yetim = yaz("order_items", {{"business_id", a_.isletme}, {"tab_id", "yok"}});
  EXPECT_EQ(yetim.durum, 409);
  EXPECT_EQ(kod(yetim), "23503");
}

TEST_F(RestTest, UpdateAndDeleteTouchOnlyFilteredRows) {
  ASSERT_EQ(yaz("areas", json::array({{{"id", "s1"}, {"business_id", a_.isletme}, {"ad", "Bahçe"}},
                                       {{"id", "s2"}, {"business_id", a_.isletme}, {"ad", "Salon"}}}))
                .durum,
            201);
  // Only s1 matches the filter. The request asks for the rows back, so the answer is 200 with a
  // body.
  auto y = t_.istek("PATCH", "/rest/v1/areas?id=eq.s1", R"({"ad":"Teras","sira":2})", a_.erisim, "return=representation");
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_EQ(json::parse(y.govde)[0]["ad"], "Teras");
  // Deletes by a column other than id. No representation is asked for, so success is 204 without a
  // body.
  EXPECT_EQ(t_.istek("DELETE", "/rest/v1/areas?ad=eq.Salon", "", a_.erisim).durum, 204);
  const auto r = oku("/rest/v1/areas?select=id,ad,sira");
  // One row left proves that the delete took Salon and spared s1, and the value of sira proves
  // that the update was stored and not just echoed.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["sira"], 2);
}

TEST_F(RestTest, BadInputGetsAClearErrorAndLeavesNothingBehind) {
  struct Durum { const char* yontem; std::string hedef; std::string govde; std::string erisim; int durum; const char* kod; };
  // The cases stop at different stages. An unknown table, an operator such as like and a bad token
  // are refused before the body is read. The value iki passes the request parser and fails only
  // when PostgreSQL casts it to the integer type. The body [1] is an array but its row is not an
  // object, and {} is a valid PATCH body that leaves no column to set. auth_users gets the same
  // answer as a table that does not exist.
  const Durum durumlar[] = {
      {"GET", "/rest/v1/yok", "", a_.erisim, 404, "42P01"},
      {"GET", "/rest/v1/auth_users", "", a_.erisim, 404, "42P01"},
      {"GET", "/rest/v1/tabs?select=parola_ozeti", "", a_.erisim, 400, "42703"},
      {"GET", "/rest/v1/tabs?durum=like.a", "", a_.erisim, 400, "42601"},
      {"GET", "/rest/v1/tabs?kisi_sayisi=eq.iki", "", a_.erisim, 400, "22P02"},
      {"GET", "/rest/v1/tabs", "", "", 401, "bad_jwt"},
      {"GET", "/rest/v1/tabs", "", "bozuk.jeton.degeri", 401, "bad_jwt"},
      {"POST", "/rest/v1/tabs", "{bozuk", a_.erisim, 400, "22P02"},
      {"POST", "/rest/v1/tabs", "[]", a_.erisim, 400, "22P02"},
      {"POST", "/rest/v1/tabs", "[1]", a_.erisim, 400, "22P02"},
      {"POST", "/rest/v1/tabs", R"({"yok":1})", a_.erisim, 400, "42703"},
      {"PATCH", "/rest/v1/tabs", "[]", a_.erisim, 400, "22P02"},
      {"PATCH", "/rest/v1/tabs", "{}", a_.erisim, 400, "42601"},
      {"POST", "/rest/v1/tabs?on_conflict=durum", R"({"id":"x"})", a_.erisim, 400, "42P10"},
  };
  for (const auto& d : durumlar) {
    const auto y = t_.istek(d.yontem, d.hedef, d.govde, d.erisim);
    EXPECT_EQ(y.durum, d.durum) << d.yontem << " " << d.hedef << " " << y.govde;
    EXPECT_EQ(kod(y), d.kod) << d.yontem << " " << d.hedef;
    // Each error must also carry a text for the person reading it, not just a code.
    EXPECT_FALSE(json::parse(y.govde)["message"].get<std::string>().empty());
  }
  // A batch whose second row fails keeps neither.
  const auto y = yaz("tabs", json::array({{{"id", "t1"}, {"business_id", a_.isletme}},
                                           {{"id", "t2"}, {"business_id", a_.isletme}, {"kisi_sayisi", "iki"}}}));
  // The batch is one INSERT statement, so the bad count in t2 also undoes t1, which was valid by
  // itself.
  EXPECT_EQ(kod(y), "22P02");
  EXPECT_TRUE(oku("/rest/v1/tabs").empty());
}

// A member of B against every table of A: nothing read, written, changed or removed.
TEST_F(RestTest, CrossTenantMatrixAllowsNothing) {
  auto& y = t_.yonetici();
  // In this mode PostgreSQL skips ordinary triggers, foreign key checks included, so rows with
  // nothing but an id and a business can be seeded. The setting belongs to this connection and is
  // put back after the loop.
  y.calistir("SET session_replication_role = replica");  // seed A's rows without their foreign keys
  int tablolar = 0;
  for (const auto& t : t_.sema().tablolar()) {
    // businesses has no business_id to fill, and A's row there already exists from the
    // registration.
    if (t.ad == "businesses") continue;
    y.calistir("INSERT INTO \"" + t.ad + "\" (id, business_id) VALUES ('a-' || $1, $2)", {t.ad, a_.isletme});
    ++tablolar;
  }
  y.calistir("SET session_replication_role = origin");
  // Guards the matrix itself: with an empty or shortened table list the loop below would pass
  // without testing much. A table added to the catalogue changes this number.
  EXPECT_EQ(tablolar, 88);  // the 87 synced tables with business_id and the feedback table

  // An SQL function runs with the caller's rights by default, so the row policies on areas apply
  // to this insert too. It takes the business from its argument, which lets B try to name A's.
  y.calistir("CREATE FUNCTION rpc.test_yaz(p_business_id text) RETURNS void LANGUAGE sql AS "
             "$$ INSERT INTO areas (business_id, ad) VALUES (p_business_id, 'x') $$");
  for (const auto& t : t_.sema().tablolar()) {
    // Seeded rows have ids made of a- and the table name; for businesses the row is A's business
    // itself.
    const std::string kayit = t.ad == "businesses" ? a_.isletme : "a-" + t.ad;
    const std::string yol = "/rest/v1/" + t.ad;
    const std::string filtre = "?id=eq." + kayit;
    auto okunan = t_.istek("GET", yol + filtre, "", b_.erisim);
    // A hidden row looks like a missing one: the answer is an empty list and not an error.
    EXPECT_EQ(okunan.govde, "[]") << t.ad;
    const std::string kolon = t.isletmeli ? "business_id" : "id";
    // First attempt: a new row of B's that claims to belong to A.
    auto eklenen = t_.istek("POST", yol, json{{"id", "b-yeni"}, {kolon, a_.isletme}}.dump(), b_.erisim);
    EXPECT_GE(eklenen.durum, 400) << t.ad;
    // Second attempt: A's existing id with B's business. If the merge went through, it would move
    // A's row over to B.
    auto ustune = t_.istek("POST", yol, json{{"id", kayit}, {kolon, b_.isletme}}.dump(), b_.erisim,
                           "resolution=merge-duplicates");
    EXPECT_GE(ustune.durum, 400) << t.ad << " " << ustune.govde;
    // The answers to PATCH and DELETE are not checked, because touching no visible row counts as
    // success. The look through the administrator connection below decides.
    t_.istek("PATCH", yol + filtre, json{{kolon, b_.isletme}}.dump(), b_.erisim);
    t_.istek("DELETE", yol + filtre, "", b_.erisim);
    auto kalan = y.calistir("SELECT \"" + kolon + "\" FROM \"" + t.ad + "\" WHERE id = $1", {kayit});
    // Asserted because the next check reads the first row of this result.
    ASSERT_EQ(kalan.satirSayisi(), 1) << t.ad << ": A's row was removed";
    // The PATCH tried to write B's id into this column, so finding A's id here shows that the row
    // was not taken over.
    EXPECT_EQ(kalan.metin(0, 0), a_.isletme) << t.ad << ": A's row was changed";
    EXPECT_EQ(y.calistir("SELECT count(*) FROM \"" + t.ad + "\" WHERE id = 'b-yeni'").metin(0, 0), "0") << t.ad;
  }
  const auto rpc = t_.istek("POST", "/rest/v1/rpc/test_yaz", json{{"p_business_id", a_.isletme}}.dump(), b_.erisim);
  EXPECT_EQ(kod(rpc), "42501");
  // The same call with B's own business succeeds, which shows that the refusal above came from the
  // business and not from a broken function.
  EXPECT_EQ(t_.istek("POST", "/rest/v1/rpc/test_yaz", json{{"p_business_id", b_.isletme}}.dump(), b_.erisim).durum, 200);
  EXPECT_EQ(y.calistir("SELECT count(*) FROM areas WHERE business_id = $1 AND ad = 'x'", {a_.isletme}).metin(0, 0), "0");
}

// B cannot hang a line, payment or tip on A's bill, and cannot tell A's bill
// id from one that does not exist: both refusals read the same.
TEST_F(RestTest, AnotherBusinessesBillIsAsMissingAsNoBill) {
  ASSERT_EQ(yaz("tabs", {{"id", "t-a"}, {"business_id", a_.isletme}, {"durum", "acik"}}).durum, 201);
  for (const char* tablo : {"order_items", "payments", "bahsis"}) {
    // The row belongs to B in every respect but the bill it names, so the bill reference alone
    // decides the outcome.
    auto dene = [&](const char* hesap) {
      const json satir{{"id", std::string(tablo) + "-" + hesap}, {"business_id", b_.isletme}, {"tab_id", hesap}, {"tutar", 100}};
      json s = satir;
      // The amount is left out for order lines so that the request gets as far as the bill check,
      // as it does for the other two tables.
      if (std::string(tablo) == "order_items") s.erase("tutar");
      return t_.istek("POST", "/rest/v1/" + std::string(tablo), s.dump(), b_.erisim);
    };
    // The two calls differ only in the bill id: t-a exists but is A's, t-yok does not exist at
    // all.
    const auto baskasinin = dene("t-a"), olmayan = dene("t-yok");
    EXPECT_EQ(kod(baskasinin), "23503") << tablo << ": " << baskasinin.govde;
    const auto mesaj = [](const http::Yanit& y) { return json::parse(y.govde).value("message", ""); };
    EXPECT_EQ(mesaj(baskasinin), mesaj(olmayan)) << tablo;
    // Even B's own input must not be echoed: the body may not contain the bill id that was tried.
    EXPECT_EQ(baskasinin.govde.find("t-a"), std::string::npos) << tablo << ": " << baskasinin.govde;
  }
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM order_items").metin(0, 0), "0");
  EXPECT_EQ(t_.yonetici().calistir("SELECT count(*) FROM payments").metin(0, 0), "0");
}

// A member's businesses are asked for once per statement: a policy that
// calls the function directly runs it for every row it filters.
TEST_F(RestTest, RowSecurityAsksForTheMembersBusinessesOncePerStatement) {
  // Occurrences of each call, less those inside a subquery.
  const auto r = t_.yonetici().calistir(
      "SELECT tablename || '.' || policyname || ': ' || f FROM pg_policies,"
      " unnest(ARRAY['tabvela_isletmelerim()', 'tabvela_uyeliklerim()', 'tabvela_uid()']) f,"
      " LATERAL (SELECT coalesce(qual, '') || ' ' || coalesce(with_check, '') AS q) x"
      " WHERE schemaname = 'public' AND (length(q) - length(replace(q, f, ''))) / length(f)"
      " > (length(q) - length(replace(q, 'SELECT ' || f, ''))) / length('SELECT ' || f)");
  // The query compares two counts for each policy and function: a bare call gives 1 against 0 and
  // is listed, a call written as SELECT f() gives 1 against 1 and is not. Collecting the names
  // makes a failure print the policies concerned.
  std::vector<std::string> satirBasina;
  for (int i = 0; i < r.satirSayisi(); ++i) satirBasina.push_back(r.metin(i, 0));
  EXPECT_EQ(satirBasina, std::vector<std::string>{});
  // Without this lower bound the empty list above would also be met by a schema that has no
  // policies at all.
  EXPECT_GT(std::stoi(t_.yonetici().calistir("SELECT count(*) FROM pg_policies WHERE schemaname = 'public'").metin(0, 0)), 80);
}

TEST_F(RestTest, StaffReadTheTeamButOnlyManagersChangeIt) {
  // b joins A as a waiter; c as a manager: the role 'yonetici' in a group that manages staff.
  auto c = t_.kaydol("c@ornek.co", "C İşletmesi");
  // The right to manage staff sits in the group's JSON, so the manager's role alone is not what is
  // set up here.
  t_.yonetici().calistir("INSERT INTO kullanici_gruplari (id, business_id, ad, tip, yetkiler) VALUES"
                         " ('g-y', $1, 'Müdür', 'salon', '{\"personel_yonet\": true}')",
                         {a_.isletme});
  // Memberships are written by the administrator connection, so the setup does not depend on the
  // rules under test.
  t_.yonetici().calistir("INSERT INTO business_members (id, business_id, user_id, rol, aktif) VALUES ('m-b', $1, $2, 'garson', 1),"
                         " ('m-c', $1, $3, 'yonetici', 1)",
                         {a_.isletme, b_.id, c.id});
  t_.yonetici().calistir("UPDATE business_members SET grup_id = 'g-y' WHERE id = 'm-c'");
  // At least three members: A's owner, the waiter and the manager. The waiter may read them all.
  EXPECT_GE(oku("/rest/v1/business_members?business_id=eq." + a_.isletme, b_.erisim).size(), 3u);

  struct Durum { std::string hedef; json garson; json mudur; };
  // Each entry targets one row with two bodies, one for the waiter and one for the manager. The
  // waiter's first body tries to raise its own role to owner.
  const Durum yazmalar[] = {
      {"/rest/v1/business_members?id=eq.m-b", {{"rol", "sahip"}}, {{"ad", "Bora"}}},
      {"/rest/v1/businesses?id=eq." + a_.isletme, {{"ad", "Ele geçti"}}, {{"ad", "A Lokantası"}}},
      {"/rest/v1/kullanici_gruplari?id=eq.g-y", {{"tip", "salon"}}, {{"ad", "Müdürler"}}},
  };
  // A waiter changes nothing: not its own role, not the business, not a group.
  for (const auto& d : yazmalar) {
    auto y = t_.istek("PATCH", d.hedef, d.garson.dump(), b_.erisim, "return=representation");
    // A refusal can take two forms: an error, or a success with no rows because the policy hid the
    // row from the update. Both leave the data as it was.
    EXPECT_TRUE(y.durum >= 400 || json::parse(y.govde).empty()) << d.hedef << " " << y.govde;
  }
  // A manager may.
  for (const auto& d : yazmalar) {
    auto y = t_.istek("PATCH", d.hedef, d.mudur.dump(), c.erisim, "return=representation");
    EXPECT_EQ(y.durum, 200) << d.hedef << " " << y.govde;
    // The status alone would not do, since an update that matched nothing is also 200; exactly one
    // returned row proves the change.
    EXPECT_EQ(json::parse(y.govde).size(), 1u) << d.hedef;
  }
  // An insert has no existing row to hide, so here the refusal has to be an error and the code can
  // be checked exactly.
  const auto ekle = t_.istek("POST", "/rest/v1/kullanici_gruplari",
                             json{{"id", "g-x"}, {"business_id", a_.isletme}, {"ad", "Kendi grubum"}}.dump(), b_.erisim);
  EXPECT_EQ(kod(ekle), "42501") << ekle.govde;
}

TEST_F(RestTest, InactiveMembersAndDeviceIdsGetNoAccess) {
  ASSERT_EQ(yaz("areas", {{"id", "s1"}, {"business_id", a_.isletme}}).durum, 201);
  t_.yonetici().calistir("INSERT INTO business_members (business_id, user_id, aktif) VALUES ($1, $2, 0)",
                         {a_.isletme, b_.id});
  // An inactive membership gives an empty list with status 200, the same as having no membership.
  EXPECT_TRUE(oku("/rest/v1/areas?business_id=eq." + a_.isletme, b_.erisim).empty());
  // Only the flag changes, from 0 to null, so the row that now appears is due to that alone.
  t_.yonetici().calistir("UPDATE business_members SET aktif = NULL WHERE user_id = $1 AND business_id = $2",
                         {b_.id, a_.isletme});
  EXPECT_EQ(oku("/rest/v1/areas?business_id=eq." + a_.isletme, b_.erisim).size(), 1u) << "aktif null counts as open";
}

TEST_F(RestTest, ProceduresTakeNamedParametersAndPassBusinessRuleMessages) {
  // The functions cover a default argument, a raised business rule and a table result. test_gizli
  // is created outside the rpc schema on purpose, to show that it cannot be called.
  t_.yonetici().betikCalistir(R"(
    CREATE FUNCTION rpc.test_topla(p_a bigint, p_b bigint DEFAULT 10) RETURNS bigint LANGUAGE sql AS $$ SELECT p_a + p_b $$;
    CREATE FUNCTION rpc.test_kural(p_id text) RETURNS void LANGUAGE plpgsql AS
      $$ BEGIN RAISE EXCEPTION 'Masa dolu' USING ERRCODE = 'P0001'; END $$;
    CREATE FUNCTION rpc.test_liste(p_n int) RETURNS TABLE (n int) LANGUAGE sql AS $$ SELECT generate_series(1, p_n) $$;
    CREATE FUNCTION test_gizli() RETURNS int LANGUAGE sql AS $$ SELECT 1 $$;)");
  EXPECT_EQ(t_.istek("POST", "/rest/v1/rpc/test_topla", R"({"p_a":1,"p_b":2})", a_.erisim).govde, "3");
  // p_b is left out, so its default of 10 applies: 5 + 10 = 15. A single value comes back as bare
  // JSON, without an array or object around it.
  EXPECT_EQ(t_.istek("POST", "/rest/v1/rpc/test_topla", R"({"p_a":5})", a_.erisim).govde, "15");
  EXPECT_EQ(json::parse(t_.istek("POST", "/rest/v1/rpc/test_liste", R"({"p_n":2})", a_.erisim).govde),
            json::parse(R"([{"n":1},{"n":2}])"));
  // P0001 is the code of a deliberate RAISE, so its message is meant for the user and reaches the
  // answer word for word, with nothing added.
  const auto kural = t_.istek("POST", "/rest/v1/rpc/test_kural", R"({"p_id":"x"})", a_.erisim);
  EXPECT_EQ(kural.durum, 400);
  EXPECT_EQ(json::parse(kural.govde), json({{"code", "P0001"}, {"message", "Masa dolu"}}));
  struct Durum { const char* ad; const char* govde; const char* kod; };
  // A function outside the schema, an internal one and an unknown parameter name all give 42883,
  // so the answer does not tell them apart. Values are a different matter: text for a bigint and a
  // body that is not an object give 22P02.
  const Durum hatalar[] = {
      {"test_gizli", "{}", "42883"},                     // outside the rpc schema
      {"tabvela_isletmelerim", "{}", "42883"},
      {"test_topla", R"({"p_a":1,"p_c;--":2})", "42883"},  // unknown parameter
      {"test_topla", R"({"p_a":"bir"})", "22P02"},
      {"test_topla", "[1]", "22P02"},
  };
  for (const auto& d : hatalar)
    EXPECT_EQ(kod(t_.istek("POST", std::string("/rest/v1/rpc/") + d.ad, d.govde, a_.erisim)), d.kod) << d.ad << d.govde;
}

}  // namespace
}  // namespace tabvela::sunucu::rest
