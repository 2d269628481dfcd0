// The bill screen's backend rules: one open bill per table for table bills,
// the sales period that many tills open at once, merging bills and moving
// lines (each one transaction with its one audit entry), and the caller's own
// sales.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Business of owner `a`: waiter `w` holds the move keys and the own-sales
// key, waiter `n` holds nothing; `y` is the owner of another business.
class Adisyon : public ::testing::Test {
 protected:
  // Builds the same cast for each test: a_ and y_ each own a business, while w_ and n_ start
  // without one and become members of a_'s. Every caller is thus either an owner, a member with
  // keys, a member without, or a stranger to b_.
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so none of the members
    // below are used without a database.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    w_ = isletmesiz(t_, "w@ornek.co");
    n_ = isletmesiz(t_, "n@ornek.co");
    y_ = t_.kaydol("y@ornek.co", "Y");
    // The merge, line move and own-sales tests rely on these keys: w_ succeeds there, and n_,
    // whose group is empty, gets 42501 for the same call.
    grupEkle(t_, b_, "g-tasi", "salon", R"({"masa_tasi":true,"kalem_tasi":true,"kendi_ciro_gor":true})", "{}");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, w_.id, "garson", "g-tasi");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
  }
  // Direct SQL goes through this connection, with no member's token. The tests use it to lay down
  // rows and to read back what a request really stored.
  db::Baglanti& v() { return t_.yonetici(); }
  // Returns the first column of the first row as text. Queries passed here therefore aggregate or
  // fold their columns with concat_ws, so that one string comparison checks a whole row.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Inserts a bill as a REST request with the caller's token, so the answer is what a client would
  // get and not what direct SQL would.
  http::Yanit yaz(const json& satir, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/tabs", satir.dump(), erisim);
  }
  // Counts the whole table with no filter on business, so an expected 0 also proves that refused
  // calls logged nothing under any business.
  int loglar() { return std::stoi(tek("SELECT count(*) FROM islem_log")); }

  // t1 at table m1: Çay with an option row, Tost with a line discount, a
  // cancelled line and a combo; the bill discount folds 500 of its own and
  // the 1000 of the line. t2 at table m2: Su, 10 % off. t3 closed, t4 paid
  // in part, ty of the other business.
  void adisyonlar() {
    // iskonto_kalem_toplam is the part of iskonto_deger that comes from line discounts. For t1
    // that is 1000 of 1500, leaving 500 given on the bill itself.
    v().calistir(
        "INSERT INTO tabs (id, business_id, table_id, durum, tip, iskonto_tip, iskonto_deger, iskonto_kalem_toplam)"
        " VALUES ('t1', $1, 'm1', 'acik', 'masa', 'tutar', 1500, 1000), ('t2', $1, 'm2', 'acik', 'masa', 'yuzde', 10, 0),"
        " ('t3', $1, 'm3', 'kapali', 'masa', NULL, 0, 0), ('t4', $1, 'm4', 'acik', 'masa', NULL, 0, 0),"
        " ('ty', $2, 'm1', 'acik', 'masa', NULL, 0, 0)",
        {b_, y_.isletme});
    // The live lines of t1 add up to 3000 + 500 + 12000 + 8000 = 23500; the cancelled k3 stays
    // out. The audit amounts and the discounts expected below are built on these prices, so
    // changing one means reworking them.
    v().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram, iskonto_kurus,"
        " modifier_parent_id, combo_parent_id, combo_ad) VALUES"
        " ('k1', $1, 't1', 'Çay', 3000, 1, 'teslim', 0, 0, NULL, NULL, NULL),"
        " ('k1o', $1, 't1', 'Limon', 500, 1, 'teslim', 0, 0, 'k1', NULL, NULL),"
        " ('k2', $1, 't1', 'Tost', 12000, 1, 'hazir', 0, 1000, NULL, NULL, NULL),"
        " ('k3', $1, 't1', 'Kola', 6000, 1, 'iptal', 0, 0, NULL, NULL, NULL),"
        " ('c1', $1, 't1', 'Menü', 0, 1, 'teslim', 0, 0, NULL, NULL, 'Menü'),"
        " ('c1a', $1, 't1', 'Burger', 8000, 1, 'yeni', 0, 0, NULL, 'c1', 'Menü'),"
        " ('k9', $1, 't2', 'Su', 1500, 1, 'teslim', 0, 0, NULL, NULL, NULL),"
        " ('k4', $1, 't4', 'Ayran', 3500, 1, 'teslim', 0, 0, NULL, NULL, NULL),"
        " ('ky', $2, 'ty', 'Su', 1500, 1, 'teslim', 0, 0, NULL, NULL, NULL)",
        {b_, y_.isletme});
    // This payment is what makes t4 unfit as a merge source; the bill is otherwise open like the
    // others.
    v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem) VALUES ('p4', $1, 't4', 1000, 'nakit')",
                 {b_});
  }
  // The ids are sorted inside string_agg to make the result stable, and coalesce turns the NULL of
  // a bill without lines into an empty string.
  std::string kalemlerin(const std::string& tab) {
    return tek("SELECT coalesce(string_agg(id, ',' ORDER BY id), '') FROM order_items WHERE tab_id = $1", {tab});
  }
  // Gives type/value/line part, for example tutar/1500/1000 for t1 as set up. A missing type is
  // written as a dash because concat_ws skips NULLs and would otherwise shift the fields.
  std::string iskonto(const std::string& tab) {
    return tek("SELECT concat_ws('/', coalesce(iskonto_tip, '-'), iskonto_deger, iskonto_kalem_toplam) FROM tabs"
               " WHERE id = $1",
               {tab});
  }

  // Declared before the users and the business id, so it is constructed first and destroyed last.
  http::TestIstemci t_;
  http::TestKullanici a_, w_, n_, y_;
  std::string b_;
};

TEST_F(Adisyon, OneOpenBillPerTableHoldsForTableBillsOnly) {
  // In order, against table m1 of one business.
  struct D {
    const char* ne;
    json satir;
    // The SQLSTATE expected in the answer; an empty string means the write is accepted. 23505 is a
    // unique violation.
    const char* kod;
  };
  // tip and grup are json and not strings so that a row can send a real null for them.
  const auto bill = [&](const char* id, json tip, const char* durum = "acik", json grup = nullptr,
                        const char* masa = "m1") {
    return json{{"id", id}, {"business_id", b_}, {"table_id", masa}, {"durum", durum}, {"tip", tip}, {"grup_id", grup}};
  };
  // The order matters, since each accepted bill stays in the database for the rows after it. t1
  // takes the table first, and t2 and t3 are refused because of it; the later rows each differ in
  // one point that takes them out of the rule.
  const D durumlar[] = {
      {"the table's bill", bill("t1", "masa"), ""},
      {"a second table bill", bill("t2", "masa"), "23505"},
      {"a bill without a channel is a table bill", bill("t3", nullptr), "23505"},
      {"a direct sale left at the table by its group", bill("t4", "dogrudan"), ""},
      {"a second one", bill("t5", "dogrudan"), ""},
      {"a bar account with the table", bill("t6", "bar"), ""},
      {"a table bill in a group order", bill("t7", "masa", "acik", "g1"), ""},
      {"a closed table bill", bill("t8", "masa", "kapali"), ""},
      {"another table", bill("t9", "masa", "acik", nullptr, "m2"), ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(yaz(d.satir, a_.erisim)), d.kod) << d.ne;
  // Taking the direct sale to the table as a table bill meets the table's bill.
  const auto tasi = t_.istek("PATCH", "/rest/v1/tabs?id=eq.t4", json{{"tip", "masa"}}.dump(), a_.erisim);
  EXPECT_EQ(kod(tasi), "23505");
  // Closing t1 frees m1: t2 and t3 were never stored, t7 belongs to a group and t8 is closed. The
  // very change refused a moment ago must then pass.
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/tabs?id=eq.t1", json{{"durum", "kapali"}}.dump(), a_.erisim)), "");
  EXPECT_EQ(kod(t_.istek("PATCH", "/rest/v1/tabs?id=eq.t4", json{{"tip", "masa"}}.dump(), a_.erisim)), "")
      << "once the table's bill is closed";
}

TEST_F(Adisyon, SalesPeriodOpensOncePerBusinessAndIsNumberedWithinIt) {
  // The first call opens the period, and its id is the reference for the repeated calls below.
  auto y = rpc(t_, "satis_donemi_ac", {{"p_business_id", b_}}, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  const auto ilk = json::parse(y.govde);
  EXPECT_EQ(ilk["sira_no"], 1);
  EXPECT_EQ(ilk["acan_user"], w_.id);
  EXPECT_TRUE(ilk["not_"].is_null());
  EXPECT_FALSE(ilk["acildi_at"].get<std::string>().empty());
  EXPECT_TRUE(ilk["kapandi_at"].is_null());

  // Open already: the same period, whoever asks, and nothing written.
  for (const auto* kim : {&a_, &n_}) {
    // The note differs from the first call, and n_ has no keys at all, yet both callers must get
    // the id of the period already open.
    auto tekrar = rpc(t_, "satis_donemi_ac", {{"p_business_id", b_}, {"p_not", "ikinci"}}, kim->erisim);
    ASSERT_EQ(tekrar.durum, 200) << tekrar.govde;
    EXPECT_EQ(json::parse(tekrar.govde)["id"], ilk["id"]);
  }
  EXPECT_EQ(tek("SELECT count(*) FROM satis_donemleri"), "1");

  // Only one period exists at this point, so the update needs no filter.
  v().calistir("UPDATE satis_donemleri SET kapandi_at = now()");
  // Covers the optional arguments: a given opening time is kept and the note loses its outer
  // spaces, while the number goes on from 1 to 2.
  auto ikinci = json::parse(rpc(t_, "satis_donemi_ac",
                                {{"p_business_id", b_}, {"p_acildi_at", "2026-12-15T18:00:00Z"}, {"p_not", "  Akşam "}},
                                a_.erisim)
                                .govde);
  EXPECT_EQ(ikinci["sira_no"], 2);
  EXPECT_NE(ikinci["id"], ilk["id"]);
  EXPECT_EQ(ikinci["not_"], "Akşam");
  // Only the first 19 characters are compared, up to the seconds, so a fraction or zone suffix in
  // the answer does not matter.
  EXPECT_EQ(ikinci["acildi_at"].get<std::string>().substr(0, 19), "2026-12-15T18:00:00");
  // Numbers are the business's own.
  EXPECT_EQ(json::parse(rpc(t_, "satis_donemi_ac", {{"p_business_id", y_.isletme}}, y_.erisim).govde)["sira_no"], 1);

  // Nothing is written for a caller outside the business or a bad time, and
  // no second open period can be stored by anyone.
  v().calistir("UPDATE business_members SET aktif = 0 WHERE user_id = $1", {n_.id});
  // Two ways of being outside: y_ was never a member of b_, and n_ still has a membership row but
  // with aktif set to 0.
  EXPECT_EQ(kod(rpc(t_, "satis_donemi_ac", {{"p_business_id", b_}}, y_.erisim)), "42501");
  EXPECT_EQ(kod(rpc(t_, "satis_donemi_ac", {{"p_business_id", b_}}, n_.erisim)), "42501");
  // The period has to be closed first. With one still open the call could simply answer with it,
  // and the bad time would prove nothing.
  v().calistir("UPDATE satis_donemleri SET kapandi_at = now() WHERE business_id = $1", {b_});
  EXPECT_EQ(kod(rpc(t_, "satis_donemi_ac", {{"p_business_id", b_}, {"p_acildi_at", "dün akşam"}}, a_.erisim)), "22023");
  EXPECT_EQ(tek("SELECT count(*) FROM satis_donemleri WHERE business_id = $1", {b_}), "2");
  // The numbers 3 and 4 differ, so the second insert can fail only because another period is
  // already open, not because of a repeated number.
  v().calistir("INSERT INTO satis_donemleri (business_id, sira_no) VALUES ($1, 3)", {b_});
  EXPECT_THROW(v().calistir("INSERT INTO satis_donemleri (business_id, sira_no) VALUES ($1, 4)", {b_}), db::PgHatasi);
}

TEST_F(Adisyon, ManyTillsOpeningTheSalesPeriodAtOnceGetOnePeriod) {
  // Each till's call runs in its own transaction as the member, all released
  // at once, so every call looks for an open period before any has committed.
  constexpr int TILL = 8, TUR = 4;
  for (int tur = 1; tur <= TUR; ++tur) {
    // Sized before the threads start; each thread writes only its own element, so no lock is
    // needed.
    std::vector<std::string> idler(TILL), hatalar(TILL);
    // Start gate: each thread counts itself in and then spins until all eight have arrived.
    std::atomic<int> hazir{0};
    std::vector<std::thread> tiller;
    for (int i = 0; i < TILL; ++i)
      tiller.emplace_back([&, i] {
        try {
          // Each thread needs its own connection, because a transaction belongs to one connection
          // and the calls have to overlap.
          db::Baglanti c(t_.conninfo());
          c.calistir("BEGIN");
          // The third argument true makes both settings local to the transaction, which is why
          // BEGIN comes first. Even tills act as the owner and odd ones as the waiter, so the race
          // is also between different users.
          c.calistir("SELECT set_config('tabvela.uid', $1, true), set_config('role', 'tabvela_uye', true)",
                     {(i % 2 ? w_ : a_).id});
          ++hazir;
          while (hazir < TILL) std::this_thread::yield();
          idler[i] = c.calistir("SELECT (rpc.satis_donemi_ac($1)).id", {b_}).metin(0, 0);
          c.calistir("COMMIT");
        } catch (const db::PgHatasi& e) {
          // An exception leaving a thread function would end the whole process, so the error is
          // kept as text and checked after the join.
          hatalar[i] = e.kod() + " " + e.what();
        }
      });
    // All threads must have finished before their results are read.
    for (auto& t : tiller) t.join();
    for (int i = 0; i < TILL; ++i) {
      EXPECT_EQ(hatalar[i], "") << "round " << tur << ", till " << i;
      EXPECT_EQ(idler[i], idler[0]) << "round " << tur << ", till " << i;
    }
    // After round 3 this reads 3/3: one new row per round, and no number used up by the calls that
    // lost the race.
    EXPECT_EQ(tek("SELECT count(*) || '/' || max(sira_no) FROM satis_donemleri"),
              std::to_string(tur) + "/" + std::to_string(tur));
    // Closes the round's period so that the next round again has none open and the tills must race
    // to create it.
    v().calistir("UPDATE satis_donemleri SET kapandi_at = now() WHERE kapandi_at IS NULL");
  }
}

TEST_F(Adisyon, MergeMovesEveryLineClosesTheSourceAndAuditsOnce) {
  adisyonlar();
  const auto birlestir = [&](const char* kaynak, const char* hedef, const http::TestKullanici& kim) {
    return rpc(t_, "web_merge_tabs", {{"p_kaynak", kaynak}, {"p_hedef", hedef}, {"p_sebep", nullptr}}, kim.erisim);
  };
  struct D {
    const char* ne;
    const char *kaynak, *hedef;
    const http::TestKullanici* kim;
    const char* kod;
  };
  // Each row breaks one rule. A caller from another business gets P0001, the same code as for a
  // bill that does not exist, while a member without the key gets 42501.
  const D redler[] = {
      {"no key", "t1", "t2", &n_, "42501"},
      {"another business's caller", "t1", "t2", &y_, "P0001"},
      {"into itself", "t1", "t1", &w_, "22023"},
      {"into a closed bill", "t1", "t3", &w_, "P0001"},
      {"into another business's bill", "t1", "ty", &w_, "P0001"},
      {"a bill with money taken", "t4", "t2", &w_, "P0001"},
      {"a missing bill", "yok", "t2", &w_, "P0001"},
  };
  for (const auto& d : redler) {
    const auto y = birlestir(d.kaynak, d.hedef, *d.kim);
    EXPECT_EQ(kod(y), d.kod) << d.ne << ": " << y.govde;
  }
  EXPECT_EQ(kalemlerin("t1"), "c1,c1a,k1,k1o,k2,k3") << "a refusal changes nothing";
  EXPECT_EQ(loglar(), 0);

  // After this merge t2 holds 23500 + 1500 = 25000. Its 10 % becomes 2500, and with the line
  // discount of 1000 the fixed amount is 3500; the 500 given on t1 itself is not carried over.
  const auto y = birlestir("t1", "t2", w_);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // Only live main lines are counted: k1, k2 and c1. The option row k1o, the combo part c1a and
  // the cancelled k3 move as well but are not in the number.
  EXPECT_EQ(json::parse(y.govde), 3) << "Çay, Tost and the combo";
  EXPECT_EQ(kalemlerin("t1"), "");
  EXPECT_EQ(kalemlerin("t2"), "c1,c1a,k1,k1o,k2,k3,k9");
  // The source is left closed with a pointer to its target, the user who closed it and no discount
  // of its own.
  EXPECT_EQ(tek("SELECT concat_ws('/', durum, birlesti_hedef, kapatan_user IS NOT NULL, iskonto_deger) FROM tabs"
                " WHERE id = 't1'"),
            "kapali/t2/t/0");
  // 10 % of 25000 plus the moved line discount, folded as one amount.
  EXPECT_EQ(iskonto("t2"), "tutar/3500/1000");
  // The count in front shows there is exactly one entry, so each min simply reads that row. The
  // amount 23500 is the value of the moved live lines before discounts.
  EXPECT_EQ(tek("SELECT concat_ws('/', count(*), min(islem_tipi), min(tab_id), min(hedef_id), min(tutar),"
                " min(eski_deger), min(actor_user)) FROM islem_log"),
            "1/masa_birlestir/t1/t2/23500/3 kalem/" + w_.id);
  EXPECT_EQ(kod(birlestir("t1", "t2", w_)), "P0001") << "a merged bill is no longer open";
}

TEST_F(Adisyon, MovedLinesTakeTheirOptionRowsAndMoveAllOrNone) {
  adisyonlar();
  const auto tasi = [&](const json& ids, const char* hedef, const http::TestKullanici& kim) {
    return rpc(t_, "web_transfer_items", {{"p_ids", ids}, {"p_hedef", hedef}, {"p_sebep", "Yanlış masa"}}, kim.erisim);
  };
  struct D {
    const char* ne;
    json ids;
    const char* hedef;
    const http::TestKullanici* kim;
    const char* kod;
  };
  // A braced list of strings becomes a JSON array, while the nested pair {"id", "k1"} becomes an
  // object and so is not a list. The empty case has to be written as json::array(). Rows that mix
  // a good line with a bad one show that the good one stays behind too.
  const D redler[] = {
      {"a combo head", {"c1"}, "t2", &w_, "P0001"},
      {"a combo part", {"c1a"}, "t2", &w_, "P0001"},
      {"an option row alone", {"k1o"}, "t2", &w_, "22023"},
      {"a cancelled line", {"k1", "k3"}, "t2", &w_, "P0001"},
      {"lines of two bills", {"k1", "k9"}, "t2", &w_, "22023"},
      {"onto its own bill", {"k9"}, "t2", &w_, "P0001"},
      {"no line", json::array(), "t2", &w_, "22023"},
      {"not a list", {{"id", "k1"}}, "t2", &w_, "22023"},
      {"an unknown line among them", {"k1", "yok"}, "t2", &w_, "P0001"},
      {"onto a closed bill", {"k1"}, "t3", &w_, "P0001"},
      {"onto another business's bill", {"k1"}, "ty", &w_, "P0001"},
      {"another business's line", {"ky"}, "t2", &w_, "P0001"},
      {"no key", {"k1"}, "t2", &n_, "42501"},
      {"another business's caller", {"k1"}, "t2", &y_, "P0001"},
  };
  for (const auto& d : redler) {
    const auto y = tasi(d.ids, d.hedef, *d.kim);
    EXPECT_EQ(kod(y), d.kod) << d.ne << ": " << y.govde;
  }
  // Many refusals share P0001, so the code alone cannot tell them apart; here the text shown to
  // the user is checked as well.
  EXPECT_EQ(mesaj(tasi({"k9"}, "t2", w_)),
            "Kalem yalnız BAŞKA bir açık tabvelaya taşınabilir. Önce hedef masayı aç, sonra buraya dön.");
  EXPECT_EQ(kalemlerin("t1"), "c1,c1a,k1,k1o,k2,k3") << "a refusal moves nothing";
  EXPECT_EQ(loglar(), 0);

  // k1 is named twice but counts once, giving 2. Its option row k1o is not named and still has to
  // follow it.
  const auto y = tasi({"k2", "k1", "k1"}, "t2", w_);
  ASSERT_EQ(y.durum, 200) << y.govde;
  EXPECT_EQ(json::parse(y.govde), 2);
  EXPECT_EQ(kalemlerin("t1"), "c1,c1a,k3");
  EXPECT_EQ(kalemlerin("t2"), "k1,k1o,k2,k9");
  // The source keeps its own 500; the target folds the line discount it got
  // into its 10 % of 17000.
  EXPECT_EQ(iskonto("t1"), "tutar/500/0");
  // t2 now holds 1500 + 3500 + 12000 = 17000, so 1700 + 1000 = 2700, of which 1000 is the line
  // part.
  EXPECT_EQ(iskonto("t2"), "tutar/2700/1000");
  // The amount is 3500 for k1 with its option plus 12000 for k2. Unlike in a merge, hedef_id holds
  // a line, the first one named in the call, and the target bill is in yeni_deger.
  EXPECT_EQ(tek("SELECT concat_ws('/', count(*), min(islem_tipi), min(tab_id), min(hedef_id), min(tutar),"
                " min(eski_deger), min(yeni_deger), min(sebep)) FROM islem_log"),
            "1/kalem_tasi/t1/k2/15500/2 kalem/t2/Yanlış masa");
}

TEST_F(Adisyon, OwnSalesCountWhatTheCallerEnteredInTheWindow) {
  v().calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('s1', $1, 'kapali'), ('s2', $1, 'iptal')", {b_});
  // The a rows belong to the expected result; each x row is left out for its own reason and priced
  // 9999, so one that slips in is plain to see. x2 lies one second before the window and x5
  // exactly on its end, which is therefore exclusive.
  v().calistir(
      "INSERT INTO order_items (id, business_id, tab_id, ekleyen_user, created_at, birim_fiyat, miktar, durum, ikram,"
      " modifier_parent_id, combo_parent_id, combo_ad) VALUES"
      " ('a1', $1, 's1', $2, '2026-12-15 09:00:00', 1000, 2, 'teslim', 0, NULL, NULL, NULL),"
      " ('a1o', $1, 's1', $2, '2026-12-15 09:00:00', 300, 1, 'teslim', 0, 'a1', NULL, NULL),"
      " ('a2', $1, 's1', $2, '2026-12-15 10:00:00', 700, 1, 'teslim', 1, NULL, NULL, NULL),"
      " ('a3', $1, 's1', $2, '2026-12-15 11:00:00', 0, 1, 'teslim', 0, NULL, NULL, 'Menü'),"
      " ('a3p', $1, 's1', $2, '2026-12-15 11:00:00', 5000, 1, 'teslim', 0, NULL, 'a3', 'Menü'),"
      " ('x1', $1, 's1', $2, '2026-12-15 12:00:00', 9999, 1, 'iptal', 0, NULL, NULL, NULL),"
      " ('x2', $1, 's1', $2, '2026-12-14 23:59:59', 9999, 1, 'teslim', 0, NULL, NULL, NULL),"
      " ('x3', $1, 's1', $3, '2026-12-15 12:00:00', 9999, 1, 'teslim', 0, NULL, NULL, NULL),"
      " ('x4', $1, 's2', $2, '2026-12-15 12:00:00', 9999, 1, 'iptal', 0, NULL, NULL, NULL),"
      " ('x5', $1, 's1', $2, '2026-12-16 00:00:00', 9999, 1, 'teslim', 0, NULL, NULL, NULL)",
      {b_, w_.id, a_.id});
  const json gun{{"p_business_id", b_}, {"p_start", "2026-12-15T00:00:00Z"}, {"p_end", "2026-12-16T00:00:00Z"}};
  const auto y = rpc(t_, "web_benim_satisim", gun, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // The total is 2 x 1000 + 300 for the option + 5000 for the combo part = 7300. a2 has ikram set,
  // so its 700 is not in it.
  EXPECT_EQ(json::parse(y.govde), json::parse(R"([{"toplam":7300,"adet":4}])"));
  // x3 is the one line the owner entered. Owning the business does not add the waiter's lines to
  // the result.
  EXPECT_EQ(json::parse(rpc(t_, "web_benim_satisim", gun, a_.erisim).govde),
            json::parse(R"([{"toplam":9999,"adet":1}])"))
      << "the owner sees only its own";
  // n_ is a member without the own-sales key and y_ is no member; both are refused with the same
  // code.
  EXPECT_EQ(kod(rpc(t_, "web_benim_satisim", gun, n_.erisim)), "42501");
  EXPECT_EQ(kod(rpc(t_, "web_benim_satisim", gun, y_.erisim)), "42501");
}

// Stock on hand: the latest count, the movements after it, the live sales
// after it; only tracked products, and only for members.
TEST_F(Adisyon, StockOnHandStartsFromTheLatestCount) {
  // buz is tracked but has stok_satis_dusmez set, and cay is not tracked at all, so it must be
  // missing from the answer.
  v().calistir(
      "INSERT INTO products (id, business_id, ad, stok_takip, stok_satis_dusmez) VALUES"
      " ('su', $1, 'Su', 1, 0), ('ayran', $1, 'Ayran', 1, 0), ('buz', $1, 'Buz', 1, 1), ('cay', $1, 'Çay', 0, 0)",
      {b_});
  // h2 is a count: sayilan is the 30 found on the shelf, and its delta of -70 is the difference
  // from the 100 before it.
  v().calistir(
      "INSERT INTO stok_hareket (id, business_id, product_id, tip, delta, sayilan, hareket_at) VALUES"
      " ('h1', $1, 'su', 'giris', 100, NULL, '2026-12-14 08:00:00'),"
      " ('h2', $1, 'su', 'sayim', -70, 30, '2026-12-15 08:00:00'),"
      " ('h3', $1, 'su', 'giris', 24, NULL, '2026-12-15 09:00:00'),"
      " ('h4', $1, 'su', 'zayi', -1, NULL, '2026-12-15 10:00:00'),"
      " ('h5', $1, 'su', 'giris', 50, NULL, '2026-12-15 11:00:00'),"
      " ('h6', $1, 'ayran', 'giris', 10, NULL, '2026-12-15 09:00:00'),"
      " ('h7', $1, 'buz', 'giris', 5, NULL, '2026-12-15 09:00:00')",
      {b_});
  // A movement with deleted_at set must no longer count, although it is later than the count.
  v().calistir("UPDATE stok_hareket SET deleted_at = now() WHERE id = 'h5'");
  v().calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('s1', $1, 'acik'), ('s2', $1, 'iptal')", {b_});
  // a3 is a cancelled line on a live bill and a4 a delivered line on a cancelled bill, so both
  // states are tested apart.
  v().calistir(
      "INSERT INTO order_items (id, business_id, tab_id, product_id, created_at, birim_fiyat, miktar, durum) VALUES"
      " ('a1', $1, 's1', 'su', '2026-12-15 12:00:00', 1000, 2, 'teslim'),"
      " ('a2', $1, 's1', 'su', '2026-12-14 12:00:00', 1000, 5, 'teslim'),"  // before the count
      " ('a3', $1, 's1', 'su', '2026-12-15 12:00:00', 1000, 1, 'iptal'),"
      " ('a4', $1, 's2', 'su', '2026-12-15 12:00:00', 1000, 1, 'teslim'),"
      " ('a5', $1, 's1', 'ayran', '2026-12-15 12:00:00', 1000, 3, 'teslim'),"
      " ('a6', $1, 's1', 'buz', '2026-12-15 12:00:00', 0, 4, 'teslim')",
      {b_});
  const json p{{"p_business_id", b_}};
  const auto y = rpc(t_, "web_stok_durum", p, w_.erisim);
  ASSERT_EQ(y.durum, 200) << y.govde;
  // su is 30 counted + 24 - 1 - 2 sold = 51. ayran has no count and starts from nothing: 10 - 3 =
  // 7. buz keeps its 5 although 4 were sold. The array comparison also fixes the order by
  // product_id.
  EXPECT_EQ(json::parse(y.govde), json::parse(R"([{"product_id":"ayran","stok":7},{"product_id":"buz","stok":5},)"
                                              R"({"product_id":"su","stok":51}])"));
  EXPECT_EQ(kod(rpc(t_, "web_stok_durum", p, y_.erisim)), "42501");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
