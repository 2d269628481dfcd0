// Closing the sales period and the period screen's reads: who may close,
// a period closed once, and the collections, tips and clock events of a
// window as the screen adds them up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Business of owner `a`: cashier `k` may close the drawer, waiter `w` holds
// nothing; `y` owns another business.
class SatisDonemi : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so no test meets the empty users and
  // business id that an early return leaves. The two groups differ only in `kasa_kapat`, which
  // makes that key the one difference in permission maps between `k_` and `w_`.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    // `isletmesiz` removes the memberships that came with the sign-up and clears `isletme`. `k_`
    // and `w_` therefore belong to `b_` alone, through the rows added below, and calls made for
    // them must name `b_`.
    k_ = isletmesiz(t_, "k@ornek.co");
    w_ = isletmesiz(t_, "w@ornek.co");
    y_ = t_.kaydol("y@ornek.co", "Y");
    grupEkle(t_, b_, "g-kasa", "salon", R"({"kasa_kapat":true})", "{}");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    // `uyeEkle` writes the role into `ad` as well, so "kasa" and "garson" are also the names the
    // sales rows are expected to show.
    uyeEkle(t_, b_, k_.id, "kasa", "g-kasa");
    uyeEkle(t_, b_, w_.id, "garson", "g-bos");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Reads the first column of the first row without checking that there is one, so the query must
  // return a row. Values are compared as PostgreSQL prints them: a true is "t", a count is "1".
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Opens a period through the procedure, as the user of the token. The check is an EXPECT because
  // a fatal assertion cannot be used in a function that returns a value; a refusal is reported
  // with its body, which is then parsed all the same.
  std::string ac(const std::string& isletme, const std::string& erisim) {
    const auto y = rpc(t_, "satis_donemi_ac", {{"p_business_id", isletme}}, erisim);
    EXPECT_EQ(y.durum, 200) << y.govde;
    return json::parse(y.govde)["id"].get<std::string>();
  }
  // Reads one report of `b_` over the fixed window and demands a 200. Calls that should be refused
  // go through `rpc` directly.
  json oku(const std::string& islev, const std::string& erisim) {
    const auto y = rpc(t_, islev,
                       {{"p_business_id", b_}, {"p_start", "2026-12-15T15:00:00Z"}, {"p_end", "2026-12-16T03:00:00Z"}},
                       erisim);
    EXPECT_EQ(y.durum, 200) << islev << ": " << y.govde;
    return json::parse(y.govde);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, k_, w_, y_;
  std::string b_;
};

TEST_F(SatisDonemi, OnlyTheDrawerKeyClosesAndAPeriodClosesOnce) {
  // The waiter holds no key and still gets a 200 here: opening a period does not need the drawer
  // key, closing it does.
  const auto d = ac(b_, w_.erisim);
  const auto baska = ac(y_.isletme, y_.erisim);
  v().calistir("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t1', $1, 'm1', 'acik', 'masa')", {b_});

  struct D {
    const char* ne;
    json govde;
    const http::TestKullanici* kim;
    const char* kod;
  };
  // The order matters, since most cases share period `d`. The refusals run while it is still open,
  // then the cashier closes it, and only then can the owner's attempt show that even the owner
  // gets P0001 on a closed period.
  const D durumlar[] = {
      {"a waiter without the key", {{"p_donem_id", d}}, &w_, "42501"},
      {"another business's period reads as missing", {{"p_donem_id", baska}}, &k_, "P0002"},
      {"an unknown period", {{"p_donem_id", "yok"}}, &a_, "P0002"},
      {"a time that is no time", {{"p_donem_id", d}, {"p_kapandi_at", "akşam"}}, &k_, "22023"},
      {"a time before the opening", {{"p_donem_id", d}, {"p_kapandi_at", "2000-01-01T00:00:00Z"}}, &k_, "22023"},
      {"the cashier closes it", {{"p_donem_id", d}, {"p_not", " Gün sonu "}}, &k_, ""},
      {"a second close is refused", {{"p_donem_id", d}}, &a_, "P0001"},
  };
  for (const auto& c : durumlar) EXPECT_EQ(kod(rpc(t_, "satis_donemi_kapat", c.govde, c.kim->erisim)), c.kod) << c.ne;

  // No closing time was sent, yet one is stored, and the note has lost its outer blanks.
  // `concat_ws` skips nulls, so a missing closer would shorten the text and fail the comparison
  // too.
  EXPECT_EQ(tek("SELECT concat_ws('/', kapandi_at IS NOT NULL, kapatan_user = $2, not_) FROM satis_donemleri"
                " WHERE id = $1",
                {d, k_.id}),
            "t/t/Gün sonu");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't1'"), "acik") << "closing the period closes no bill";
  EXPECT_EQ(tek("SELECT count(*) FROM satis_donemleri WHERE id = $1 AND kapandi_at IS NULL", {baska}), "1");
  // The next opening is a new period with the next number.
  const auto sonraki = ac(b_, w_.erisim);
  EXPECT_NE(sonraki, d);
  // Periods are numbered within their business: `d` was 1, and the period the other business
  // opened in between did not use up number 2.
  EXPECT_EQ(tek("SELECT sira_no FROM satis_donemleri WHERE id = $1", {sonraki}), "2");
}

TEST_F(SatisDonemi, TheWindowsCollectionsTipsAndClockEvents) {
  // The window is 15:00–03:00 UTC (18:00–06:00 in Istanbul).
  v().calistir("INSERT INTO tabs (id, business_id, durum) VALUES ('t0', $1, 'kapali'), ('t1', $1, 'kapali'),"
               " ('t2', $1, 'kapali'), ('t3', $1, 'kapali'), ('t4', $1, 'kapali'), ('ty', $2, 'kapali')",
               {b_, y_.isletme});
  // 'eski' falls one second before the window and 'sonra' exactly on its end, which is exclusive;
  // 'baska' lies inside it but in another business. Their 99999 would stand out in any total they
  // leaked into. 'p3x' takes back 'p3' through `iptal_of`.
  v().calistir(
      "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, alan_user, iptal_of, created_at) VALUES"
      " ('p1', $1, 't1', 10000, 'nakit', $2, NULL, '2026-12-15T16:00:00Z'),"
      " ('p2', $1, 't1', 5000, 'kart', $2, NULL, '2026-12-15T16:05:00Z'),"
      " ('p3', $1, 't2', 2000, 'nakit', $3, NULL, '2026-12-15T17:00:00Z'),"
      " ('p3x', $1, 't2', -2000, 'nakit', $3, 'p3', '2026-12-15T17:10:00Z'),"
      " ('p4', $1, 't3', 7000, 'acik_hesap', $3, NULL, '2026-12-15T23:30:00Z'),"
      " ('p5', $1, 't4', 900, 'nakit', NULL, NULL, '2026-12-16T01:00:00Z'),"
      " ('eski', $1, 't0', 99999, 'nakit', $2, NULL, '2026-12-15T14:59:59Z'),"
      " ('sonra', $1, 't0', 99999, 'nakit', $2, NULL, '2026-12-16T03:00:00Z'),"
      " ('baska', $4, 'ty', 99999, 'nakit', $5, NULL, '2026-12-15T16:00:00Z')",
      {b_, k_.id, w_.id, y_.isletme, y_.id});
  v().calistir(
      "INSERT INTO bahsis (id, business_id, tab_id, tutar, yontem, garson_user, created_at) VALUES"
      " ('b1', $1, 't1', 1500, 'nakit', $2, '2026-12-15T16:00:00Z'),"
      " ('b2', $1, 't1', 500, 'kart', $2, '2026-12-15T16:30:00Z'),"
      " ('b0', $1, 't1', 800, 'nakit', $2, '2026-12-14T16:30:00Z')",
      {b_, w_.id});
  // The clock-out is inserted before the clock-in, so reading them oldest first cannot come from
  // insertion order. 'mx' lies inside the window and is kept out only by its `deleted_at`.
  v().calistir(
      "INSERT INTO personel_mesai (id, business_id, user_id, tip, at, beyan_bahsis, deleted_at) VALUES"
      " ('m2', $1, $2, 'cikis', '2026-12-16T02:00:00Z', 1200, NULL),"
      " ('m1', $1, $2, 'giris', '2026-12-15T15:30:00Z', NULL, NULL),"
      " ('mx', $1, $2, 'cikis', '2026-12-16T01:00:00Z', 5000, now())",
      {b_, w_.id});

  // In order of first collection; a reversal nets and is no payment.
  const auto satis = oku("web_shift_sales", a_.erisim);
  // User ids come from the sign-up, so they are first turned into fixed letters; the second loop
  // appends method, total, count and name. Any collector other than `k_` becomes "w", and a
  // payment without one "-".
  std::vector<std::string> satirlar;
  for (const auto& r : satis)
    satirlar.push_back(r["alan_user"].is_null() ? "-" : r["alan_user"] == k_.id ? "k" : "w");
  for (std::size_t i = 0; i < satis.size(); ++i)
    satirlar[i] += "/" + satis[i]["yontem"].get<std::string>() + "/" + std::to_string(satis[i]["toplam"].get<long>()) +
                   "/" + std::to_string(satis[i]["adet"].get<long>()) + "/" +
                   (satis[i]["ad"].is_null() ? "-" : satis[i]["ad"].get<std::string>());
  // One row per collector and method. 'p3' and 'p3x' give 2000 - 2000 = 0 with a count of 1, and
  // the row stays although its total is zero. 'p5' has no collector and gets a row of its own
  // without a name.
  EXPECT_EQ(satirlar, (std::vector<std::string>{"k/nakit/10000/1/kasa", "k/kart/5000/1/kasa", "w/nakit/0/1/garson",
                                                "w/acik_hesap/7000/1/garson", "-/nakit/900/1/-"}));

  const auto bahsis = oku("web_bahsis_rapor", a_.erisim);
  // Fatal, because indexing a const json array past its end is undefined behaviour.
  ASSERT_EQ(bahsis.size(), 2u);
  EXPECT_EQ(bahsis[0]["yontem"], "nakit");
  // 'b0' of the day before is left out; with it the cash tips would be 1500 + 800 = 2300.
  EXPECT_EQ(bahsis[0]["toplam"], 1500);
  EXPECT_EQ(bahsis[1]["toplam"], 500);
  EXPECT_EQ(bahsis[0]["garson_user"], w_.id);

  const auto mesai = oku("web_mesai_olaylar", a_.erisim);
  ASSERT_EQ(mesai.size(), 2u) << "the deleted event is left out";
  EXPECT_EQ(mesai[0]["id"], "m1") << "oldest first";
  EXPECT_EQ(mesai[1]["beyan_bahsis"], 1200);

  // The figures are the turnover key's: a cashier or an outsider gets none.
  // Clock events are the time clock's too: a member without the key reads
  // only their own (the cashier has none here).
  for (const char* islev : {"web_shift_sales", "web_bahsis_rapor", "web_mesai_olaylar"}) {
    for (const auto* kim : {&k_, &y_}) {
      const auto y = rpc(
          t_, islev, {{"p_business_id", b_}, {"p_start", "2026-12-15T15:00:00Z"}, {"p_end", "2026-12-16T03:00:00Z"}},
          kim->erisim);
      // `k_` is a member, so the clock events answer with an empty list instead of a refusal. `y_`
      // is no member of `b_` and is refused on all three reads.
      if (kim == &k_ && std::string(islev) == "web_mesai_olaylar") {
        EXPECT_EQ(y.govde, "[]") << islev;
      } else {
        EXPECT_EQ(kod(y), "42501") << islev;
      }
    }
  }
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
