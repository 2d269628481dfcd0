// Courier reconciliation on the backend: the close's expected cash is the
// server's sum of the courier's packages, a courier never closes his own, a
// re-close replaces the old close in one step, and the drawer counts courier
// cash only while courier features are on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a`; courier `k` (staff, turnover key) and the outside courier
// "Hızlı Moto"; delivery bills p1, p2 of k (cash 300 ₺ and card 50 ₺; cash
// 200 ₺) and p3 of "Hızlı Moto" (cash 40 ₺); `y` owns another business.
class Kurye : public ::testing::Test {
 protected:
  // The later steps build on the earlier ones: the payments need the bills, the bills need the
  // courier's id, and each payment needs the time taken in ani_.
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    y_ = t_.kaydol("y@ornek.co", "Y");
    k_ = isletmesiz(t_, "k@ornek.co");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-ciro", "salon", R"({"ciro_gor":true})", "{}");
    uyeEkle(t_, b_, k_.id, "kurye", "g-ciro");
    // to_json writes the time in ISO 8601 form and #>>'{}' takes it out as plain text without
    // quotes. The window runs from one hour before to one hour after the database's own clock, so
    // payments stamped with ani_ fall inside it whatever the test machine's clock says.
    basla_ = tek("SELECT to_json(now() - interval '1 hour')#>>'{}'");
    bitis_ = tek("SELECT to_json(now() + interval '1 hour')#>>'{}'");
    ani_ = tek("SELECT to_json(now())#>>'{}'");
    // p3 has no courier account, only a name with spaces around it. The close of "Hızlı Moto" must
    // still find it, which needs the names to be compared after trimming.
    v().calistir("INSERT INTO tabs (id, business_id, durum, tip, kurye_user, kurye_ad) VALUES"
                 " ('p1', $1, 'acik', 'paket', $2, 'Kaan'), ('p2', $1, 'acik', 'paket', $2, 'Kaan'),"
                 " ('p3', $1, 'acik', 'paket', NULL, ' Hızlı Moto ')",
                 {b_, k_.id});
    // Amounts are in hundredths of a lira. The courier k has 30000 + 20000 = 50000 in cash and
    // 5000 by card, the outside courier 4000 in cash, which makes 54000 in cash altogether. The
    // expected values in the tests below rest on these sums.
    for (const auto& [id, tab, tutar, yontem] :
         std::vector<std::tuple<const char*, const char*, int, const char*>>{
             {"o1", "p1", 30000, "nakit"}, {"o2", "p1", 5000, "kart"}, {"o3", "p2", 20000, "nakit"}, {"o4", "p3", 4000, "nakit"}})
      EXPECT_EQ(kod(t_.istek("POST", "/rest/v1/payments",
                             json::array({{{"id", id}, {"business_id", b_}, {"tab_id", tab}, {"tutar", tutar}, {"yontem", yontem}, {"created_at", ani_}}})
                                 .dump(),
                             a_.erisim)),
                "");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // Returns the first column of the first row as text, so the statement must yield a row.
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Only builds the request body; the caller sends it. kurye is json so that null can stand for a
  // courier without an account. ek is merged last and adds optional keys such as p_fark_sebep or
  // p_eski_id, or replaces one already set.
  json kapat(const std::string& id, const json& kurye, const char* ad, long teslim, json ek = json::object()) {
    json g = {{"p_id", id},          {"p_business_id", b_}, {"p_kurye_user", kurye}, {"p_kurye_ad", ad},
              {"p_baslangic", basla_}, {"p_bitis", bitis_}, {"p_teslim", teslim}};
    g.update(ek);
    return g;
  }
  // Asks for the expected drawer cash over the fixture's window and joins four terms with slashes:
  // cash sales, couriers' package cash, cash handed in at closes, and cash paid against courier
  // debt.
  std::string terimler() {
    const auto y = rpc(t_, "web_kasa_beklenen",
                       {{"p_business_id", b_}, {"p_start", basla_}, {"p_end", bitis_}, {"p_cekmece", nullptr}}, a_.erisim);
    EXPECT_EQ(kod(y), "") << y.govde;
    const auto r = json::parse(y.govde)[0];
    return std::to_string(r["satis_nakit"].get<long>()) + "/" + std::to_string(r["kurye_paket_nakit"].get<long>()) + "/" +
           std::to_string(r["kurye_teslim"].get<long>()) + "/" + std::to_string(r["kurye_borc_nakit"].get<long>());
  }

  http::TestIstemci t_;
  http::TestKullanici a_, y_, k_;
  std::string b_, basla_, bitis_, ani_;
};

// The cases build on each other. Refused attempts must not use up their id: m1 is refused four
// times before it is accepted, and m2 once.
TEST_F(Kurye, TheServerSumsTheCloseAndACourierNeverClosesHisOwn) {
  struct D {
    const char* ne;
    json govde;
    const http::TestKullanici* kim;
    const char* kod;
  };
  // The server expects 50000 from k, so handing in 49500 is 500 short and needs a reason. Sending
  // m1 again succeeds even with a different note, so a client may repeat an attempt whose answer
  // was lost. m2 may replace only a close that exists for this courier, hence the refusal for
  // 'yok' and the success for 'm1'.
  const D durumlar[] = {
      {"the courier closes his own", kapat("m1", k_.id, "Kaan", 50000), &k_, "42501"},
      {"another business's owner", kapat("m1", k_.id, "Kaan", 50000), &y_, "42501"},
      {"packages without a courier", kapat("m1", nullptr, "  ", 0), &a_, "22023"},
      {"5 ₺ short without a reason", kapat("m1", k_.id, "Kaan", 49500), &a_, "22023"},
      {"5 ₺ short with a reason and a note",
       kapat("m1", k_.id, "Kaan", 49500, {{"p_fark_sebep", "bozuk_para"}, {"p_not", "bozuk yoktu"}}), &a_, ""},
      {"the same attempt again", kapat("m1", k_.id, "Kaan", 49500, {{"p_fark_sebep", "bozuk_para"}, {"p_not", "x"}}), &a_, ""},
      {"a re-close naming a close that is not his", kapat("m2", k_.id, "Kaan", 50000, {{"p_eski_id", "yok"}}), &a_, "P0001"},
      {"the re-close replaces the first", kapat("m2", k_.id, "Kaan", 50000, {{"p_eski_id", "m1"}}), &a_, ""},
      {"the outside courier by trimmed name", kapat("m3", nullptr, "Hızlı Moto", 4000), &a_, ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kod(rpc(t_, "kurye_mutabakat_kapat", d.govde, d.kim->erisim)), d.kod) << d.ne;
  // concat_ws leaves out NULLs, so coalesce puts '-' in their place and keeps the fields in
  // position. The replaced m1 keeps its amounts and reason and gains only the deletion mark and a
  // cancel reason. Card money is recorded apart from the cash: 5000 for k, 0 for the outside
  // courier.
  EXPECT_EQ(tek("SELECT string_agg(concat_ws('/', id, beklenen_nakit, teslim_alinan, kart, coalesce(fark_sebep, '-'),"
                " deleted_at IS NOT NULL, coalesce(iptal_sebep, '-')), ' ' ORDER BY id) FROM kurye_mutabakat"),
            "m1/50000/49500/5000/bozuk_para/t/Yeniden kapatma (düzeltme) m2/50000/50000/5000/-/f/- "
            "m3/4000/4000/0/-/f/-");
  // After the re-close the courier must have exactly one close in force; two would count his cash
  // twice.
  EXPECT_EQ(tek("SELECT count(*) FROM kurye_mutabakat WHERE deleted_at IS NULL AND kurye_user = $1", {k_.id}), "1");
}

// The close and the account payment exist before the first reading, so its three zeros come from
// the switch and not from missing data.
TEST_F(Kurye, TheDrawerCountsCourierCashOnlyWhileCourierFeaturesAreOn) {
  ASSERT_EQ(kod(rpc(t_, "kurye_mutabakat_kapat", kapat("m1", k_.id, "Kaan", 50000), a_.erisim)), "");
  v().calistir("INSERT INTO kurye_cari_tahsilat (id, business_id, kurye_user, kurye_ad, tutar, yontem, giren_user)"
               " VALUES ('kc1', $1, $2, 'Kaan', 700, 'nakit', $2)",
               {b_, a_.id});
  // Off (the shipped build): the package cash counts as sales and nothing else.
  EXPECT_EQ(terimler(), "54000/0/0/0");
  // Only the switch changes between the two readings. The second term then becomes the full 54000,
  // including the 4000 of "Hızlı Moto", whose packages have not been closed, so the handed-in term
  // stays at 50000.
  v().calistir("UPDATE tabvela_ozellikler SET acik = true WHERE ad = 'kurye'");
  // On: the couriers' cash is out of the drawer until handed in at the close
  // (500 ₺ of Kaan) or paid into his account (7 ₺).
  EXPECT_EQ(terimler(), "54000/54000/50000/700");
  // The switch is a table row and not fixture state, so it is set back to the value the first
  // reading relied on.
  v().calistir("UPDATE tabvela_ozellikler SET acik = false WHERE ad = 'kurye'");
}

// Follows one balance through the whole cycle: 50000 expected less 49500 handed in gives a debt of
// 500, a payment of 700 turns it into -200, and cancelling that payment restores 500.
TEST_F(Kurye, AShortCloseIsDebtAndAPaymentLargerThanTheDebtTurnsItIntoCredit) {
  ASSERT_EQ(kod(rpc(t_, "kurye_mutabakat_kapat",
                    kapat("m1", k_.id, "Kaan", 49500, {{"p_fark_sebep", "kayip"}, {"p_not", "eksik"}}), a_.erisim)),
            "");
  // Joins debt, payments, balance and number of closes, or gives "-" when no courier has an
  // account. Reading the first entry is enough because only one courier has a close in this test.
  const auto cari = [&] {
    const auto y = rpc(t_, "web_kurye_cari", {{"p_business_id", b_}}, a_.erisim);
    EXPECT_EQ(kod(y), "") << y.govde;
    const auto j = json::parse(y.govde);
    return j.empty() ? std::string("-")
                     : std::to_string(j[0]["borc"].get<long>()) + "/" + std::to_string(j[0]["tahsilat"].get<long>()) + "/" +
                           std::to_string(j[0]["bakiye"].get<long>()) + "/" + std::to_string(j[0]["kapanis_adet"].get<long>());
  };
  EXPECT_EQ(cari(), "500/0/500/1");
  const auto ode = [&](const char* id, long tutar) {
    return kod(rpc(t_, "kurye_cari_tahsilat_ekle",
                   {{"p_id", id}, {"p_business_id", b_}, {"p_kurye_user", k_.id}, {"p_kurye_ad", "Kaan"}, {"p_tutar", tutar},
                    {"p_yontem", "nakit"}, {"p_aciklama", nullptr}},
                   a_.erisim));
  };
  // A payment of zero is refused and must leave no trace; the statement below has no line for it.
  EXPECT_EQ(ode("t0", 0), "22023");
  EXPECT_EQ(ode("t1", 700), "");
  // The id identifies the payment, so the second call succeeds without booking. The total stays at
  // 700 instead of 1400.
  EXPECT_EQ(ode("t1", 700), "") << "a repeat books nothing more";
  EXPECT_EQ(cari(), "500/700/-200/1");
  const auto y = rpc(t_, "web_kurye_cari_ekstre", {{"p_business_id", b_}, {"p_kurye_user", k_.id}, {"p_kurye_ad", "Kaan"}},
                     a_.erisim);
  const auto e = json::parse(y.govde);
  // One line for the close and one for the payment. Debt is positive and payments negative, so the
  // lines add up to the balance: 500 - 700 = -200.
  ASSERT_EQ(e.size(), 2u) << y.govde;
  EXPECT_EQ(e[0]["kaynak"], "kapanis");
  EXPECT_EQ(e[0]["tutar"], 500);
  EXPECT_EQ(e[1]["tutar"], -700);
  // Cancelling takes the payment out of the totals but leaves the close alone, so the debt returns
  // and the number of closes is still 1.
  EXPECT_EQ(kod(rpc(t_, "kurye_cari_tahsilat_iptal", {{"p_id", "t1"}, {"p_sebep", "Tahsilat iptali"}}, a_.erisim)), "");
  EXPECT_EQ(cari(), "500/0/500/1");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
