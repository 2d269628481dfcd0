// Closed bills on the backend: refunds and refund-and-reopen as one
// transaction each (a refusal leaves nothing behind), the customer an
// on-account refund carries, the method change's refusals, reopening, the
// day's lists, the customers' balances and the system payment methods of a
// new business.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/base/tahsilat/iade.h"
#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` holds every key; waiter `w` holds none of the refund keys and
// not "ciro_gor". t1 (table m1) closed today: Çay 3 × 3,000 with a line
// discount of 100, Su 6,000; paid 10,000 cash and 5,000 card (w opened it).
// t2 (table m2) closed today on account for customer mu1, t3 closed
// yesterday, t4 open at m2.
class Odeme : public ::testing::Test {
 protected:
  // Without a database, GTEST_SKIP leaves SetUp early and the test body does not run. Otherwise
  // every test starts from the same rows, written directly with SQL, so a bill can be given a past
  // closing time or a fiscal document that no call has to produce first.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    w_ = isletmesiz(t_, "w@ornek.co");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, w_.id, "garson", "g-bos");
    // t1 keeps `w` as its opener, which the day's lists rely on. t3 is put two full days back so
    // that it falls on an earlier business day at whatever hour the tests run.
    v().calistir(
        "INSERT INTO tabs (id, business_id, table_id, durum, tip, acan_user, acildi_at, kapandi_at) VALUES"
        " ('t1', $1, 'm1', 'kapali', 'masa', $2, now(), now()), ('t2', $1, 'm3', 'kapali', 'masa', NULL, now(), now()),"
        " ('t3', $1, 'm5', 'kapali', 'masa', NULL, now() - interval '2 days', now() - interval '2 days'),"
        " ('t4', $1, 'm2', 'acik', 'masa', NULL, now(), NULL)",
        {b_, w_.id});
    // The net of k1 is 3 × 3,000 − 100 = 8,900. k3 is complimentary (ikram 1): its 2,000 belongs
    // neither to the gross nor to what can be refunded.
    v().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram, iskonto_kurus)"
        " VALUES ('k1', $1, 't1', 'Çay', 3000, 3, 'teslim', 0, 100), ('k2', $1, 't1', 'Su', 6000, 1, 'teslim', 0, 0),"
        " ('k3', $1, 't1', 'Kek', 2000, 1, 'teslim', 1, 0), ('k9', $1, 't2', 'Tost', 3000, 1, 'teslim', 0, 0)",
        {b_});
    // pf has a fiscal document id, which is what blocks its method change. p3 is created now
    // although its bill t3 closed two days ago, so the "earlier business day" refusal must come
    // from the bill, not from the time of the payment row.
    v().calistir(
        "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, musteri_id, mali_belge_id, created_at) VALUES"
        " ('p1', $1, 't1', 10000, 'nakit', NULL, NULL, now()), ('p2', $1, 't1', 5000, 'kart', NULL, NULL, now()),"
        " ('p9', $1, 't2', 3000, 'acik_hesap', 'mu1', NULL, now()), ('p3', $1, 't3', 500, 'nakit', NULL, NULL, now()),"
        " ('pf', $1, 't2', 1, 'kart', NULL, 'mb1', now())",
        {b_});
    // iade() sends r1 with each refund; its name "Bozuk" is the text expected in the audit entry.
    v().calistir("INSERT INTO iptal_sebepleri (id, business_id, ad, tur, aktif) VALUES ('r1', $1, 'Bozuk', 'iade', 1)",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Reads the first column of the first row, so a query over several rows has to fold them with
  // string_agg, sum or count, or the rest goes unchecked.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Every trace a refund leaves: bills, lines, payments, audit entries.
  std::string izler() {
    // Counts rows over the whole database. An added or deleted row shows, a value changed in place
    // does not, so tests that care about contents query them separately.
    return tek("SELECT concat_ws('/', (SELECT count(*) FROM tabs), (SELECT count(*) FROM order_items),"
               " (SELECT count(*) FROM payments), (SELECT count(*) FROM islem_log))");
  }
  // With the default `yeni`, p_yeni_kalemler is sent as JSON null and the call is a plain refund;
  // a list of lines there makes it refund-and-reopen.
  http::Yanit iade(const json& kalemler, const json& odemeler, const http::TestKullanici& kim,
                   const json& yeni = nullptr, const std::string& tab = "t1") {
    return rpc(t_, "web_iade_et",
               {{"p_tab_id", tab}, {"p_kalemler", kalemler}, {"p_odemeler", odemeler}, {"p_sebep_id", "r1"},
                {"p_yeni_kalemler", yeni}},
               kim.erisim);
  }
  // Turns the shares worked out by iadePaylari into the request's form. Method and amount are all
  // that is sent, so a customer has to be found by the backend.
  static json odemeler(const std::vector<tahsilat::IadeOdemesi>& v) {
    json o = json::array();
    for (const auto& p : v) o.push_back({{"yontem", p.yontem}, {"tutar", p.tutar}});
    return o;
  }

  http::TestIstemci t_;
  http::TestKullanici a_, w_;
  std::string b_;
};

// The steps build on each other: the first refund takes 6,000 of the 15,000 paid, the refusals are
// measured against the 9,000 left, and the last refund uses that up.
TEST_F(Odeme, ARefundIsANewClosedBillAndRefusalsLeaveNoTrace) {
  // 6,000 of a bill paid 10,000 cash and 5,000 card: 4,000 and 2,000 back.
  const auto paylar = tahsilat::iadePaylari(6000, {{"nakit", 10000, {}, {}}, {"kart", 5000, {}, {}}});
  const auto y = iade(json::array({{{"kalem_id", "k2"}, {"miktar", 1}}}), odemeler(paylar), a_);
  ASSERT_EQ(kod(y), "") << y.govde;
  const std::string r = json::parse(y.govde)["iade_id"];
  // The refund bill points to the sold bill through iade_of and takes over its table, yet is
  // closed from the start, so it does not occupy m1.
  EXPECT_EQ(tek("SELECT concat_ws('/', durum, iade_of, iade_sebep_id, table_id) FROM tabs WHERE id = $1", {r}),
            "kapali/t1/r1/m1");
  // Money given back is stored as negative amounts. Ascending order therefore puts −4,000 before
  // −2,000, and the minus sign doubles as the separator after the method.
  EXPECT_EQ(tek("SELECT string_agg(yontem || tutar, ',' ORDER BY tutar) FROM payments WHERE tab_id = $1", {r}),
            "nakit-4000,kart-2000");
  // The quantity carries the sign while the unit price stays positive: −1 × 6,000. On a line,
  // iade_of names the sold line, not the bill.
  EXPECT_EQ(tek("SELECT concat_ws('/', miktar, iade_of, birim_fiyat) FROM order_items WHERE tab_id = $1", {r}),
            "-1/k2/6000");
  // Unlike the payment rows, the audit entry holds the amount as a positive number, and it is
  // filed under the sold bill t1 rather than the refund bill.
  EXPECT_EQ(tek("SELECT concat_ws('/', tutar, eski_deger, sebep, tab_id) FROM islem_log WHERE islem_tipi = 'iade'"),
            "6000/1 kalem/Bozuk/t1");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "kapali") << "the sold bill never changes";

  // What is refused writes nothing: above the 9,000 left, a line refunded
  // in full already, more units than remain, a complimentary line, a bill
  // still open, a refund bill, no reason, bad amounts, no right.
  const std::string once = izler();
  // `y` is a finished answer, not a call still to be made: the requests run one after another
  // while the array below is being filled.
  struct D { const char* ad; http::Yanit y; const char* kod; };
  // P0001 marks a rule of the bill that is broken, 22023 a malformed value, 42501 a missing right.
  // The line cases ask for just 100, far below the 9,000 left, so the amount limit cannot be what
  // refuses them.
  const D durumlar[] = {
      {"above the maximum", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 9001}}}), a_), "P0001"},
      {"line refunded in full", iade(json::array({{{"kalem_id", "k2"}, {"miktar", 1}}}),
                                     json::array({{{"yontem", "nakit"}, {"tutar", 100}}}), a_), "P0001"},
      {"more units than remain", iade(json::array({{{"kalem_id", "k1"}, {"miktar", 4}}}),
                                      json::array({{{"yontem", "nakit"}, {"tutar", 100}}}), a_), "P0001"},
      {"complimentary line", iade(json::array({{{"kalem_id", "k3"}, {"miktar", 1}}}),
                                  json::array({{{"yontem", "nakit"}, {"tutar", 100}}}), a_), "P0001"},
      {"open bill", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1}}}), a_, nullptr, "t4"), "P0001"},
      {"refund bill", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1}}}), a_, nullptr, r), "P0001"},
      {"fractional amount", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1.5}}}), a_), "22023"},
      {"negative amount", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", -5}}}), a_), "22023"},
      {"unknown kind", iade(json::array(), json::array({{{"yontem", "altin"}, {"tutar", 5}}}), a_), "22023"},
      {"not a list", iade(json::array(), json{{"yontem", "nakit"}}, a_), "22023"},
      {"no right", iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 100}}}), w_), "42501"},
  };
  // All requests have run by now, so izler() sees their combined effect. A stray row fails every
  // round, and the name printed there does not tell which request left it.
  for (const auto& d : durumlar) {
    EXPECT_EQ(kod(d.y), d.kod) << d.ad << ": " << d.y.govde;
    EXPECT_EQ(izler(), once) << d.ad;
  }
  // A free amount up to the maximum, back the way it was paid, then nothing
  // is left to refund.
  ASSERT_EQ(kod(iade(json::array(), odemeler(tahsilat::iadePaylari(9000, {{"nakit", 10000, {}, {}}, {"kart", 5000, {}, {}}})),
                     a_)),
            "");
  // The 9,000 went back as 6,000 cash and 3,000 card. With the earlier 4,000 and 2,000 that equals
  // the 10,000 and 5,000 paid, so even 1 kuruş more is refused.
  EXPECT_EQ(kod(iade(json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1}}}), a_)), "P0001");
}

TEST_F(Odeme, AnOnAccountRefundCarriesTheCustomerOfThePayment) {
  const auto y = iade(json::array(), json::array({{{"yontem", "acik_hesap"}, {"tutar", 3000}}}), a_, nullptr, "t2");
  ASSERT_EQ(kod(y), "") << y.govde;
  const std::string r = json::parse(y.govde)["iade_id"];
  // The request named no customer; mu1 can come only from the sold bill's own on-account payment
  // p9.
  EXPECT_EQ(tek("SELECT concat_ws('/', tutar, yontem, musteri_id) FROM payments WHERE tab_id = $1", {r}),
            "-3000/acik_hesap/mu1");
  // A balance refund of a bill no customer paid from is refused.
  const std::string once = izler();
  // t1 was paid in cash and by card with no customer on either payment, so there is no balance to
  // return money to.
  EXPECT_EQ(kod(iade(json::array(), json::array({{{"yontem", "bakiye"}, {"tutar", 1}}}), a_)), "P0001");
  EXPECT_EQ(izler(), once);
}

TEST_F(Odeme, RefundAndReopenIsOneCallAndStopsAtAnOccupiedTable) {
  // The new lines name the old ones by id with a quantity and a complimentary flag; product names
  // are not sent. Su (k2) is left out and so is neither refunded nor carried over.
  const json yeni = json::array({{{"kalem_id", "k1"}, {"miktar", 3}, {"ikram", false}},
                                 {{"kalem_id", "k3"}, {"miktar", 1}, {"ikram", true}}});
  // What the form sends for Çay: 3 × (3,000 − 33) shared over cash and card.
  const json tum = odemeler(tahsilat::iadePaylari(8901, {{"nakit", 10000, {}, {}}, {"kart", 5000, {}, {}}}));
  // The table of t1 gets an open bill: the whole call is refused.
  v().calistir("UPDATE tabs SET table_id = 'm1' WHERE id = 't4'");
  const std::string once = izler();
  EXPECT_EQ(kod(iade(json::array({{{"kalem_id", "k1"}, {"miktar", 3}}}), tum, a_, yeni)), "P0001");
  EXPECT_EQ(izler(), once) << "the refund of a refused refund-and-reopen is not left behind";

  // With t4 back at m2, table m1 is free again, and the very same request now has to pass.
  v().calistir("UPDATE tabs SET table_id = 'm2' WHERE id = 't4'");
  // The 8,901 asked for is 1 kuruş above the line's net of 8,900, because 100 / 3 is rounded down
  // to 33 per unit. The backend must accept that rounding difference.
  const auto y = iade(json::array({{{"kalem_id", "k1"}, {"miktar", 3}}}), tum, a_, yeni);
  ASSERT_EQ(kod(y), "") << y.govde;
  const std::string n = json::parse(y.govde)["yeni_id"];
  EXPECT_EQ(tek("SELECT concat_ws('/', durum, table_id) FROM tabs WHERE id = $1", {n}), "acik/m1");
  // The names are taken from the sold lines. Sorting by ikram puts the charged Çay before the
  // complimentary Kek, and the JSON true and false arrive as 1 and 0.
  EXPECT_EQ(tek("SELECT string_agg(urun_ad || miktar || ':' || ikram, ',' ORDER BY ikram) FROM order_items"
                " WHERE tab_id = $1",
                {n}),
            "Çay3:0,Kek1:1");
  // The new bill starts unpaid: the old payments stay with t1. coalesce turns the null sum of no
  // rows into 0.
  EXPECT_EQ(tek("SELECT coalesce(sum(tutar), 0) FROM payments WHERE tab_id = $1", {n}), "0");
}

TEST_F(Odeme, TheMethodChangeIsRefusedForFiscalAndEarlierPaymentsOnTheBackend) {
  auto degistir = [&](const std::string& p, const std::string& yontem, const http::TestKullanici& kim) {
    return rpc(t_, "web_odeme_yontem_degistir", {{"p_payment_id", p}, {"p_yontem", yontem}}, kim.erisim);
  };
  const std::string once = izler();
  // Here the cases hold inputs and the loop makes the call, so the trace check after it belongs to
  // that one case. `kim` points at fixture members, which outlive the array.
  struct D { const char* ad; std::string odeme, yontem; const http::TestKullanici* kim; const char* kod; };
  const D durumlar[] = {
      {"taken by the register", "pf", "nakit", &a_, "P0001"},
      {"an earlier business day", "p3", "kart", &a_, "P0001"},
      {"the same kind", "p1", "nakit", &a_, "P0001"},
      {"a kind other than cash or card", "p1", "bakiye", &a_, "22023"},
      {"an unknown payment", "yok", "kart", &a_, "P0001"},
      {"no right", "p1", "kart", &w_, "42501"},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kod(degistir(d.odeme, d.yontem, *d.kim)), d.kod) << d.ad;
    EXPECT_EQ(izler(), once) << d.ad;
  }
  const auto y = degistir("p1", "kart", a_);
  ASSERT_EQ(kod(y), "") << y.govde;
  // A change is a void plus a new row; p1 itself stays as it was. p1 and p2 share one created_at
  // and sort by amount, then come the void, marked by its iptal_of p1, and the new card row.
  EXPECT_EQ(tek("SELECT string_agg(tutar || yontem || coalesce(iptal_of, ''), ',' ORDER BY created_at, tutar)"
                " FROM payments WHERE tab_id = 't1'"),
            "5000kart,10000nakit,-10000nakitp1,10000kart");
  // 5,000 + 10,000 − 10,000 + 10,000: the bill's total is unaffected by the change.
  EXPECT_EQ(tek("SELECT coalesce(sum(tutar), 0) FROM payments WHERE tab_id = 't1'"), "15000");
  EXPECT_EQ(kod(degistir("p1", "kart", a_)), "P0001") << "a payment changed once is voided";
}

TEST_F(Odeme, ReopeningListsAndSystemMethods) {
  auto geriAc = [&](const std::string& tab) { return rpc(t_, "web_tab_geri_ac", {{"p_tab_id", tab}}, a_.erisim); };
  v().calistir("UPDATE tabs SET table_id = 'm1' WHERE id = 't4'");
  EXPECT_EQ(kod(geriAc("t1")), "P0001") << "the table holds another open bill";
  v().calistir("UPDATE tabs SET table_id = 'm2' WHERE id = 't4'");
  ASSERT_EQ(kod(geriAc("t1")), "");
  // concat_ws drops nulls, so coalesce writes "-" for them and keeps the positions fixed.
  // Reopening must clear the closing time.
  EXPECT_EQ(tek("SELECT concat_ws('/', durum, coalesce(kapandi_at::text, '-'), coalesce(kapatan_user, '-')) FROM tabs"
                " WHERE id = 't1'"),
            "acik/-/-");
  EXPECT_EQ(tek("SELECT sum(tutar) FROM payments WHERE tab_id = 't1'"), "15000") << "the payments stay";
  EXPECT_EQ(tek("SELECT count(*) FROM islem_log WHERE islem_tipi = 'tabvela_geri_ac'"), "1");
  // Closes t1 again by SQL, since the list checks below expect three closed bills.
  v().calistir("UPDATE tabs SET durum = 'kapali', kapandi_at = now() WHERE id = 't1'");

  // The day's lists: the waiter without "ciro_gor" sees only the bill he opened.
  const json gun = {{"p_business_id", b_}, {"p_start", "2000-01-01T00:00:00Z"}, {"p_end", "2100-01-01T00:00:00Z"}};
  // One entry per bill, not per payment: t1, t2 and t3, although t1 alone has two payments. The
  // wide window takes in t3 as well.
  const auto hepsi = json::parse(rpc(t_, "web_odemeler_listesi", gun, a_.erisim).govde);
  ASSERT_EQ(hepsi.size(), 3u);
  const auto kendi = json::parse(rpc(t_, "web_odemeler_listesi", gun, w_.erisim).govde);
  ASSERT_EQ(kendi.size(), 1u);
  EXPECT_EQ(kendi[0]["id"], "t1");
  EXPECT_EQ(kendi[0]["odenen"], 15000);
  EXPECT_EQ(kendi[0]["yontemler"], "kart,nakit");
  // Closed bills are read over a bounded window (a century reads nothing).
  EXPECT_EQ(json::parse(rpc(t_, "web_closed_tabs", gun, a_.erisim).govde), json::array());
  // Eleven days around now: long enough for t3, short enough to be served, and ending tomorrow so
  // that bills closed at this moment are inside.
  const json hafta = {{"p_business_id", b_},
                      {"p_start", tek("SELECT to_char((now() - interval '10 days') AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')")},
                      {"p_end", tek("SELECT to_char((now() + interval '1 day') AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')")}};
  const auto kapali = json::parse(rpc(t_, "web_closed_tabs", hafta, a_.erisim).govde);
  ASSERT_EQ(kapali.size(), 3u);
  // 3 × 3,000 + 6,000 = 15,000. The line discount of 100 is not taken off the gross either.
  for (const auto& s : kapali)
    if (s["id"] == "t1") EXPECT_EQ(s["brut"], 15000) << "complimentary lines are not in the gross";
  // The same waiter gets a filtered payments list but is refused the closed bills altogether.
  EXPECT_EQ(kod(rpc(t_, "web_closed_tabs", hafta, w_.erisim)), "42501");
  // An owner elsewhere: holding every key in one's own business gives no right to the data of
  // `b_`.
  auto yabanci = t_.kaydol("y@ornek.co", "Y");
  EXPECT_EQ(kod(rpc(t_, "web_odemeler_listesi", gun, yabanci.erisim)), "42501");

  // A new business starts with "Nakit" and "Kart"; their kind stays.
  EXPECT_EQ(tek("SELECT string_agg(ad || ':' || tip || ':' || nakit_benzeri, ',' ORDER BY sira) FROM payment_methods"
                " WHERE business_id = $1 AND sistem = 1",
                {yabanci.isletme}),
            "Nakit:nakit:1,Kart:kart:0");
  // The kind of a system method is fixed, while the next request shows that its name may be
  // changed. As this one is refused, the filter tip=eq.kart still finds the row.
  const auto y = t_.istek("PATCH", "/rest/v1/payment_methods?business_id=eq." + yabanci.isletme + "&tip=eq.kart",
                          json{{"tip", "diger"}}.dump(), yabanci.erisim);
  EXPECT_EQ(kod(y), "P0001");
  const auto ad = t_.istek("PATCH", "/rest/v1/payment_methods?business_id=eq." + yabanci.isletme + "&tip=eq.kart",
                           json{{"ad", "Kredi kartı"}}.dump(), yabanci.erisim);
  EXPECT_EQ(kod(ad), "") << ad.govde;
}

TEST_F(Odeme, CustomerBalancesCountAccountClosesTheirVoidsAndCollections) {
  v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('mu1', $1, 'Ece'), ('mu2', $1, 'Can'),"
               " ('mu3', $1, 'Boş')",
               {b_});
  // mu1: 3,000 on account (t2), 2,000 more voided, 1,000 collected → owes
  // 2,000. mu2: 1,500 from the balance, 5,000 topped up, 500 refunded →
  // 3,000 prepaid. A cash payment counts for nobody.
  v().calistir(
      "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, musteri_id, iptal_of, created_at) VALUES"
      " ('p10', $1, 't2', 2000, 'acik_hesap', 'mu1', NULL, now()),"
      " ('v10', $1, 't2', -2000, 'acik_hesap', NULL, 'p10', now()),"
      " ('p11', $1, 't4', 1500, 'bakiye', 'mu2', NULL, now()), ('p12', $1, 't4', 700, 'nakit', 'mu3', NULL, now())",
      {b_});
  // The sign follows the money: collections and top-ups are positive and lower what is owed, the
  // refund of −500 raises it. mu2 comes to 1,500 − 5,000 + 500 = −3,000.
  v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, amac) VALUES"
               " ('c1', $1, 'mu1', 1000, 'tahsilat'), ('c2', $1, 'mu2', 5000, 'kapora'), ('c3', $1, 'mu2', -500, 'iade')",
               {b_});
  const auto y = rpc(t_, "web_customer_balances", {{"p_business_id", b_}}, a_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // Positive means the customer owes, negative that he has prepaid. The void v10 has no customer
  // of its own, so it must reach mu1 through iptal_of; ignoring it would give 4,000. mu3, with
  // just a cash payment, has no entry, and the array comparison also fixes the order.
  EXPECT_EQ(json::parse(y.govde), json::parse(R"([{"musteri_id":"mu1","bakiye":2000},{"musteri_id":"mu2","bakiye":-3000}])"));
  // Neither "odeme_al" nor "ciro_gor", or another business: refused.
  EXPECT_NE(rpc(t_, "web_customer_balances", {{"p_business_id", b_}}, w_.erisim).durum, 200);
  const auto baska = t_.kaydol("c@ornek.co", "C");
  EXPECT_NE(rpc(t_, "web_customer_balances", {{"p_business_id", b_}}, baska.erisim).durum, 200);
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
