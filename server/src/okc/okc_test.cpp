// The fiscal hand-off against a real database: the reconcile step's
// generations and versions, its retries, the virtual register's cashier
// rights and its notice faults, and what a malformed call gets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "server/src/http/gercek_sunucu.h"
#include "server/src/okc/esitle.h"
#include "server/src/okc/isci.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::okc {
namespace {
using json = nlohmann::json;
using namespace rpc::test;

// Gives each test a fresh user with business b_ in the virtual mode and one virtual register,
// okc1. Tests change rows directly through v() and act as a device or cashier through HTTP calls.
// The helpers then read the outcome back as short texts, such as "1:3,2:1" for documents or
// "6000/1" for payments, so that one comparison covers several facts.
class Okc : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a database the skip ends SetUp here, and GoogleTest then leaves out the test body as
    // well.
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A Lokantası");
    b_ = a_.isletme;
    v().calistir("UPDATE businesses SET okc_kipi = 'sanal' WHERE id = $1", {b_});
    v().calistir("INSERT INTO okc_cihazlari (id, business_id, ad, saglayici, baglanti, terminal_id, aktif, created_at)"
                 " VALUES ('okc1', $1, 'Sanal ÖKC', 'sanal', 'bulut', 'SANAL-TEST', 1, now())",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  // A null erisim means user a_, while a pointer to an empty text sends the call without a
  // session; the rights test relies on that difference.
  http::Yanit cagir(const std::string& eylem, const json& govde, const std::string* erisim = nullptr) {
    return t_.istek("POST", "/functions/v1/okc/" + eylem, govde.dump(), erisim ? *erisim : a_.erisim);
  }
  // A wrong status is reported without ending the test, and the parse is told not to throw on a
  // body that is no JSON.
  json basarili(const std::string& eylem, const json& govde) {
    const auto y = cagir(eylem, govde);
    EXPECT_EQ(y.durum, 200) << eylem << ": " << y.govde;
    return json::parse(y.govde, nullptr, false);
  }
  // A null plan leaves the bill without one, so a reconcile sends nothing for it; "{}" already
  // counts as a plan.
  void tab(const std::string& id, const char* plan, const std::string& isletme = "") {
    v().calistir("INSERT INTO tabs (id, business_id, durum, tip, okc_odeme_plani, iskonto_deger) VALUES ($1, $2, 'acik', 'masa', $3, 0)",
                 {id, isletme.empty() ? b_ : isletme, belki(plan)});
  }
  // The quantity is 1, so a line is worth exactly fiyat. clock_timestamp() moves on within a
  // transaction, unlike now(), which keeps lines in the order they were added.
  void kalem(const std::string& tabId, const std::string& id, int64_t fiyat, int kdv = 10, const std::string& isletme = "") {
    v().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum, created_at)"
                 " VALUES ($1, $2, $3, 'Ürün ' || $1, $4, 1, $5, 'teslim', clock_timestamp())",
                 {id, isletme.empty() ? b_ : isletme, tabId, std::to_string(fiyat), std::to_string(kdv)});
  }
  // A second business in the virtual mode with a register of its own.
  http::TestKullanici baskaIsletme() {
    auto k = t_.kaydol("b@ornek.co", "B Lokantası");
    v().calistir("UPDATE businesses SET okc_kipi = 'sanal' WHERE id = $1", {k.isletme});
    v().calistir("INSERT INTO okc_cihazlari (id, business_id, ad, saglayici, baglanti, terminal_id, aktif, created_at)"
                 " VALUES ('okc2', $1, 'Sanal ÖKC', 'sanal', 'bulut', 'SANAL-TEST-2', 1, now())",
                 {k.isletme});
    return k;
  }
  // Gives the first column of the first row. No row and a null both become an empty text, so a
  // comparison with "" cannot tell them apart.
  std::string tek(const std::string& sql, const std::vector<std::optional<std::string>>& p = {}) {
    auto r = v().calistir(sql, p);
    return r.satirSayisi() && r.deger(0, 0) ? *r.deger(0, 0) : "";
  }
  // Documents of a bill as "nesil:versions" from the oldest.
  std::string belgeler(const std::string& tabId) {
    // A document whose basket was never sent still appears, with a count of 0, as in "1:0".
    return tek("SELECT string_agg(d.nesil || ':' || (SELECT count(*) FROM mali_belge_surumleri s WHERE s.belge_id = d.id),"
               " ',' ORDER BY d.nesil) FROM mali_belgeler d WHERE d.tab_id = $1",
               {tabId});
  }
  std::string olaylar(const std::string& tabId) {
    // Sorted by time and then by id, so that events with the same timestamp still come out in a
    // fixed order.
    return tek("SELECT string_agg(e.tur, ',' ORDER BY e.created_at, e.id) FROM mali_belge_olaylari e"
               " JOIN mali_belgeler d ON d.id = e.belge_id WHERE d.tab_id = $1",
               {tabId});
  }
  std::string sonToplam(const std::string& tabId) {
    // The newest generation wins over the version number: with "1:3,2:1" this is the total of
    // version 1 of generation 2.
    return tek("SELECT s.toplam FROM mali_belge_surumleri s JOIN mali_belgeler d ON d.id = s.belge_id WHERE d.tab_id = $1"
               " ORDER BY d.nesil DESC, s.surum_no DESC LIMIT 1",
               {tabId});
  }
  // Asks without hepsi and takes the first entry, so a test that needs a certain basket must have
  // just one waiting.
  std::string bekleyenSepet() {
    const auto j = basarili("sanal/kasiyer/sepetler", {{"business_id", b_}});
    return j["sepetler"].empty() ? "" : j["sepetler"][0]["sepet_id"].get<std::string>();
  }
  // Pays with a single payment of type 3. The hata field is left out unless a fault is given, so
  // an ordinary payment looks as a till would send it.
  json ode(const std::string& sepet, int64_t tutar, const json& hata = nullptr, const http::TestKullanici* kim = nullptr) {
    json g = {{"business_id", kim ? kim->isletme : b_}, {"sepet_id", sepet}, {"odemeler", {{{"tip", 3}, {"tutar", tutar}}}}};
    if (!hata.is_null()) g["hata"] = hata;
    const auto y = cagir("sanal/kasiyer/ode", g, kim ? &kim->erisim : nullptr);
    EXPECT_EQ(y.durum, 200) << y.govde;
    return json::parse(y.govde, nullptr, false);
  }
  // A worker pass `sn` seconds from now.
  AdimSonucu isci(int sn) { return isciAdimi(v(), tek("SELECT (now() + make_interval(secs => $1::int))::text", {std::to_string(sn)})); }
  std::string durum(const std::string& tabId) { return tek("SELECT durum FROM tabs WHERE id = $1", {tabId}); }
  std::string odenen(const std::string& tabId) {
    // Counts just the payments tied to a fiscal document, so money booked by hand is left out. The
    // form is sum/count: "6000/1" is one payment, and a double booking would read "12000/2".
    return tek("SELECT coalesce(sum(tutar), 0) || '/' || count(*) FROM payments WHERE tab_id = $1 AND mali_belge_id IS NOT NULL", {tabId});
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  std::string b_;
};

// One bill through its fiscal life; each step names what the bill's
// documents ("generation:versions"), last events and last total become.
TEST_F(Okc, ReconcileMakesGenerationsAndVersions) {
  EXPECT_EQ(basarili("esitle", {{"tab_id", "hic-gelmedi"}})["durum"], "tamam") << "an unknown bill is no failure";
  tab("t1", nullptr);
  kalem("t1", "k1", 5000);
  // After yap runs and the bill is reconciled, the bill must show the three texts that follow it.
  struct Adim {
    const char* ad;
    std::function<void()> yap;
    const char* belgeler;
    const char* sonOlay;  // the newest event
    const char* toplam;
  };
  const std::string sepetYok;
  std::string sepet;
  // The steps build on each other, so their order matters. The totals follow the lines: 5000, then
  // 5000 + 2000 = 7000, then 7000 - 1000 = 6000, which is paid. After the reopening only the new
  // line of 1500 is left to collect, and the last two steps keep that total.
  const Adim adimlar[] = {
      {"no plan yet: nothing sent, nothing withdrawn", [] {}, "", "", ""},
      {"a plan sends the basket", [&] { v().calistir("UPDATE tabs SET okc_odeme_plani = '{\"tip\": 3}' WHERE id = 't1'"); },
       "1:1", "sepet_gonderildi", "5000"},
      {"an unchanged bill makes no new version", [] {}, "1:1", "sepet_gonderildi", "5000"},
      {"a new line is a new version", [&] { kalem("t1", "k2", 2000); }, "1:2", "sepet_gonderildi", "7000"},
      {"a discount is a new version", [&] { v().calistir("UPDATE tabs SET iskonto_tip = 'tutar', iskonto_deger = 1000 WHERE id = 't1'"); },
       "1:3", "sepet_gonderildi", "6000"},
      {"paid on the register: booked and closed",
       [&] {
         // Read inside the step, because the basket's id is known only once the earlier steps have
         // sent it.
         sepet = bekleyenSepet();
         ode(sepet, 6000);
       },
       "1:3", "tamamlandi", "6000"},
      {"a reopen with a new line is a new generation for the rest",
       [&] {
         // The closing time is cleared along with the state, so that the row looks like a bill a
         // till has reopened.
         v().calistir("UPDATE tabs SET durum = 'acik', kapandi_at = NULL WHERE id = 't1'");
         kalem("t1", "k3", 1500);
       },
       "1:3,2:1", "sepet_gonderildi", "1500"},
      {"withdrawing the plan takes the basket back",
       [&] { v().calistir("UPDATE tabs SET okc_odeme_plani = NULL WHERE id = 't1'"); }, "1:3,2:1", "sepet_silindi", "1500"},
      {"a plan again after a deleted basket is a new generation",
       [&] { v().calistir("UPDATE tabs SET okc_odeme_plani = '{}' WHERE id = 't1'"); }, "1:3,2:1,3:1", "sepet_gonderildi", "1500"},
  };
  for (const auto& a : adimlar) {
    a.yap();
    // Runs after each step, the paid one included, which shows that reconciling a closed and
    // booked bill adds nothing.
    basarili("esitle", {{"tab_id", "t1"}});
    EXPECT_EQ(belgeler("t1"), a.belgeler) << a.ad;
    const std::string o = olaylar("t1");
    // Takes the text after the last comma, or the whole text when there is a single event or none.
    EXPECT_EQ(o.substr(o.rfind(',') == std::string::npos ? 0 : o.rfind(',') + 1), a.sonOlay) << a.ad << ": " << o;
    EXPECT_EQ(sonToplam("t1"), a.toplam) << a.ad;
    // Found by the start of the step's name, so renaming that step would silently drop these two
    // checks.
    if (std::string(a.ad).rfind("paid", 0) == 0) {
      EXPECT_EQ(durum("t1"), "kapali");
      EXPECT_EQ(odenen("t1"), "6000/1");
    }
  }
  // Generation 1 was paid and generation 2 withdrawn, so the register's list must hold the basket
  // of generation 3.
  EXPECT_EQ(bekleyenSepet(), tek("SELECT sepet_id FROM okc_sepetler s JOIN mali_belgeler d ON d.id = s.belge_id"
                                 " WHERE d.tab_id = 't1' AND d.nesil = 3"))
      << "only the newest generation's basket waits on the register";
}

// The upload path: a bill changed over REST is queued by the database and
// brought in line by the worker, without any call.
TEST_F(Okc, AnUploadIsReconciledByTheWorker) {
  // The plan goes in through the REST route, as a device uploads it, and the test makes no esitle
  // call for this bill.
  const auto y = t_.istek("POST", "/rest/v1/tabs",
                          json{{"id", "t2"}, {"business_id", b_}, {"durum", "acik"}, {"okc_odeme_plani", {{"tip", 1}}}}.dump(),
                          a_.erisim);
  ASSERT_LT(y.durum, 300) << y.govde;
  ASSERT_LT(t_.istek("POST", "/rest/v1/order_items",
                     json{{"id", "k9"}, {"business_id", b_}, {"tab_id", "t2"}, {"urun_ad", "Çay"}, {"birim_fiyat", 2500},
                          {"miktar", 2}, {"kdv_orani", 10}, {"durum", "teslim"}}.dump(),
                     a_.erisim).durum, 300);
  // The bill and its line were two uploads but make one queue entry, so the pass counts one
  // reconciled bill.
  EXPECT_EQ(isci(0).esitlenen, 1);
  EXPECT_EQ(belgeler("t2"), "1:1");
  // Two pieces at 2500 each give 5000.
  EXPECT_EQ(sonToplam("t2"), "5000");
  EXPECT_EQ(tek("SELECT count(*) FROM okc_esitleme_kuyrugu"), "0");
  // There is one version in the database, so the query needs no filter.
  const auto govde = json::parse(tek("SELECT sepet FROM mali_belge_surumleri"));
  // A quantity of 2 goes out as 2000, which means that the register takes thousandths.
  EXPECT_EQ(govde["items"][0]["quantity"], 2000);
  EXPECT_EQ(govde["items"][0]["sectionNo"], 2) << "10 % goes to the register's 10 % department";
  EXPECT_EQ(govde["paymentItems"][0]["type"], 1);
  // A business outside the fiscal modes queues nothing.
  v().calistir("UPDATE businesses SET okc_kipi = 'kapali' WHERE id = $1", {b_});
  // The same insert would queue the bill in the virtual mode, so an empty queue shows that the
  // mode is what decides.
  kalem("t2", "k10", 100);
  EXPECT_EQ(tek("SELECT count(*) FROM okc_esitleme_kuyrugu"), "0");
}

TEST_F(Okc, AFailedSendIsRetriedWithGrowingPauses) {
  // Leaves the register with one department at 1000 basis points, which is 10 %. The line below is
  // taxed at 20 %, so it has no department to go to and the send must fail.
  v().calistir("UPDATE okc_cihazlari SET mali_parametreler = '{\"kisimlar\": [{\"kisimNo\": 1, \"ad\": \"YEMEK\", \"kdvBazPuan\": 1000}]}'");
  tab("t3", "{}");
  kalem("t3", "k1", 3000, 20);
  const auto y = cagir("esitle", {{"tab_id", "t3"}});
  EXPECT_EQ(y.durum, 422);
  const auto j = json::parse(y.govde);
  EXPECT_EQ(j["sinif"], "kisim_yok");
  EXPECT_FALSE(j.value("hata", "").empty());
  // Both keys carry the same text, for clients that read either one.
  EXPECT_EQ(j["hata"], j["error"]);
  struct Adim {
    int sn;
    const char* deneme;  // the queue's count of failures afterwards; "" when done
  };
  // The call's failure counts as the first; its pause is 5 s, then 10 s.
  for (const Adim a : {Adim{1, "1"}, Adim{6, "2"}, Adim{12, "2"}, Adim{17, "3"}}) {
    isci(a.sn);
    EXPECT_EQ(tek("SELECT deneme FROM okc_esitleme_kuyrugu WHERE tab_id = 't3'"), a.deneme) << "at +" << a.sn << " s";
  }
  EXPECT_EQ(olaylar("t3"), "sepet_hata") << "retries of the same failure add no event";
  v().calistir("UPDATE okc_cihazlari SET mali_parametreler = NULL");  // the register's own departments are read again
  // The third failure made the bill due at 17 + 20 = 37 s, so a pass at 60 s is certain to take
  // it.
  isci(60);
  EXPECT_EQ(tek("SELECT count(*) FROM okc_esitleme_kuyrugu"), "0");
  EXPECT_EQ(olaylar("t3"), "sepet_hata,sepet_gonderildi");
  EXPECT_EQ(belgeler("t3"), "1:1") << "the failed document carries the basket once it goes";
}

TEST_F(Okc, CashierActionsNeedTheVirtualModeAndManagersRights) {
  tab("t4", "{}");
  kalem("t4", "k1", 4000);
  basarili("esitle", {{"tab_id", "t4"}});
  const std::string sepet = bekleyenSepet();
  // Paid here so that there is a receipt which the cashier, and later the owner, can try to
  // cancel.
  ode(sepet, 4000);
  auto kasiyer = isletmesiz(t_, "kasiyer@ornek.co");
  // The group holds odeme_al alone, so listing works while cancelling and the Z report, which need
  // other rights, are refused.
  grupEkle(t_, b_, "g-kasa", "salon", R"({"odeme_al": true})", "{}");
  uyeEkle(t_, b_, kasiyer.id, "garson", "g-kasa");
  auto yabanci = t_.kaydol("x@ornek.co", "Başka");
  // One call per row; erisim picks the caller, and hata is the exact text expected when the status
  // is 400 or above.
  struct Durum {
    const char* ad;
    const char* eylem;
    json govde;
    const std::string* erisim;
    int durum;
    const char* hata;
  };
  // An empty token stands for no session. It needs a name because the table keeps pointers to the
  // tokens.
  const std::string bos;
  const Durum durumlar[] = {
      {"a cashier lists the baskets", "sanal/kasiyer/sepetler", {{"business_id", b_}, {"hepsi", true}}, &kasiyer.erisim, 200, ""},
      {"a cashier may not cancel a receipt", "sanal/kasiyer/fis-iptal", {{"business_id", b_}, {"sepet_id", sepet}},
       &kasiyer.erisim, 403, "Bu işlem için \"Ödeme iptal\" yetkisi gerekir."},
      {"a cashier may not take the Z report", "sanal/kasiyer/z-al", {{"business_id", b_}}, &kasiyer.erisim, 403,
       "Bu işlem için \"Kasa kapanışı\" yetkisi gerekir."},
      {"another business's member", "sanal/kasiyer/sepetler", {{"business_id", b_}}, &yabanci.erisim, 403,
       "Bu işletmeye erişimin yok."},
      {"no session", "sanal/kasiyer/sepetler", {{"business_id", b_}}, &bos, 401, "Oturum geçersiz ya da süresi dolmuş."},
      {"a business outside mode 'sanal'", "sanal/kasiyer/sepetler", {{"business_id", yabanci.isletme}}, &yabanci.erisim, 409,
       "Bu işletme sanal ÖKC kipinde değil."},
  };
  for (const auto& d : durumlar) {
    const auto y = cagir(d.eylem, d.govde, d.erisim);
    EXPECT_EQ(y.durum, d.durum) << d.ad << ": " << y.govde;
    // A refusal must carry the same text in the shared error field and in this family's own hata
    // field.
    if (d.durum >= 400) {
      EXPECT_EQ(mesaj(y), d.hata) << d.ad;
      EXPECT_EQ(json::parse(y.govde).value("hata", ""), d.hata) << d.ad;
    }
  }
  // A live register in mode 'sanal' is not the virtual one.
  v().calistir("UPDATE okc_cihazlari SET saglayici = 'token'");
  EXPECT_EQ(cagir("sanal/kasiyer/sepetler", {{"business_id", b_}}).durum, 409);
  // Put back to the virtual provider, since the owner's actions below need it.
  v().calistir("UPDATE okc_cihazlari SET saglayici = 'sanal'");
  // The owner cancels the receipt of the closed bill and takes the Z report.
  basarili("sanal/kasiyer/fis-iptal", {{"business_id", b_}, {"sepet_id", sepet}});
  // The payment had closed the bill, so the cancellation adds an anomaly after its own event
  // instead of reversing the booking by itself.
  EXPECT_EQ(olaylar("t4"), "sepet_gonderildi,tamamlandi,iptal_edildi,anomali");
  EXPECT_EQ(tek("SELECT veri ->> 'alt_tur' FROM mali_belge_olaylari WHERE tur = 'anomali'"), "iptal_karar_bekliyor");
  EXPECT_EQ(durum("t4"), "kapali") << "a closed bill waits for a decision";
  const auto z = basarili("sanal/kasiyer/z-al", {{"business_id", b_}});
  // The first Z report has number 1 and counts the receipt that was just cancelled.
  EXPECT_EQ(z["z_no"], 1);
  EXPECT_EQ(z["iptal_sayisi"], 1);
  const auto s = basarili("sanal/kasiyer/sepetler", {{"business_id", b_}});
  // Taking the report starts a new period: the next Z number is 2 and the receipt counter is back
  // at 0.
  EXPECT_EQ(s["terminal"]["z_no"], 2);
  EXPECT_EQ(s["terminal"]["fis_no"], 0);
}

TEST_F(Okc, MalformedCallsGetAClearRefusal) {
  // Holds the body as raw text, not as a JSON value, so that broken JSON can be sent too.
  struct Durum {
    const char* ad;
    const char* yontem;
    const char* eylem;
    std::string govde;
    int durum;
  };
  // Basket "s" does not exist, so the rows that expect 400 with it show that payments and faults
  // are judged by their shape first. A well-formed call with an unknown basket gets 404 instead.
  const Durum durumlar[] = {
      {"not an object", "POST", "esitle", "[1, 2]", 400},
      {"not JSON", "POST", "esitle", "{tab_id", 400},
      {"a number for the bill", "POST", "esitle", R"({"tab_id": 5})", 400},
      {"an empty bill id", "POST", "sorgula", R"({"tab_id": ""})", 400},
      {"unlock not a flag", "POST", "sorgula", R"({"tab_id": "t", "kilit_ac": "evet"})", 400},
      {"no register id", "POST", "parametre-oku", "{}", 400},
      {"someone else's register", "POST", "parametre-oku", R"({"okc_cihaz_id": "baskasinin"})", 404},
      {"no basket", "POST", "sanal/kasiyer/ode", "{\"business_id\": \"" + b_ + "\"}", 400},
      {"payments not a list", "POST", "sanal/kasiyer/ode", "{\"business_id\": \"" + b_ + "\", \"sepet_id\": \"s\", \"odemeler\": 5}", 400},
      {"a fractional amount", "POST", "sanal/kasiyer/ode",
       "{\"business_id\": \"" + b_ + "\", \"sepet_id\": \"s\", \"odemeler\": [{\"tip\": 1, \"tutar\": 1.5}]}", 400},
      {"a fault of the wrong shape", "POST", "sanal/kasiyer/ode",
       "{\"business_id\": \"" + b_ + "\", \"sepet_id\": \"s\", \"odemeler\": [{\"tip\": 1, \"tutar\": 1}], \"hata\": {\"tekrar\": 1000}}", 400},
      {"an unknown basket", "POST", "sanal/kasiyer/kilitle", "{\"business_id\": \"" + b_ + "\", \"sepet_id\": \"yok\"}", 404},
      {"an unknown action", "POST", "sanal/kasiyer/yak", "{}", 404},
      {"an unknown family member", "POST", "uc", "{}", 404},
      {"GET", "GET", "esitle", "", 405},
  };
  for (const auto& d : durumlar) {
    const auto y = t_.istek(d.yontem, std::string("/functions/v1/okc/") + d.eylem, d.govde, a_.erisim);
    EXPECT_EQ(y.durum, d.durum) << d.ad << ": " << y.govde;
    // Parsed without exceptions, so an answer that is no JSON fails the next check with its body
    // printed instead of ending the test.
    const auto j = json::parse(y.govde, nullptr, false);
    EXPECT_TRUE(j.is_object() && !j.value("hata", "").empty() && j["hata"] == j["error"]) << d.ad << ": " << y.govde;
  }
  // A payment that does not add up to the basket is refused and nothing is issued.
  tab("t5", "{}");
  // The line is worth 1000 and the payment below offers 999, one unit short.
  kalem("t5", "k1", 1000);
  basarili("esitle", {{"tab_id", "t5"}});
  const auto y = cagir("sanal/kasiyer/ode", {{"business_id", b_}, {"sepet_id", bekleyenSepet()}, {"odemeler", {{{"tip", 1}, {"tutar", 999}}}}});
  EXPECT_EQ(y.durum, 400);
  EXPECT_EQ(mesaj(y), "Ödemelerin toplamı sepet tutarına eşit olmalı.");
  EXPECT_EQ(durum("t5"), "acik");
  // There is no completion event beside the sending, so the refused payment left no trace on the
  // document.
  EXPECT_EQ(olaylar("t5"), "sepet_gonderildi");
}

// The register's completion notice: repeated, lost or late, the receipt is
// booked exactly once.
TEST_F(Okc, NoticeFaultsBookTheReceiptOnce) {
  // Holds the fault asked of the register, the delivery state its answer must report, and the
  // worker passes to run with the bill's state after each.
  struct Durum {
    const char* ad;
    json hata;
    const char* webhook;
    std::vector<std::pair<int, const char*>> gecisler;  // worker pass at +s → bill state after it
  };
  // The lost notice leaves the bill open at 10 s, and at 31 s the basket has been quiet for more
  // than 30 s, so the query books the receipt. The late one is due after 10 s: still open at 5 s,
  // closed at 11 s. The passes that follow a closed state must change nothing.
  const Durum durumlar[] = {
      {"repeated five times", {{"tekrar", 5}}, "gonderildi", {{0, "kapali"}, {60, "kapali"}}},
      {"lost", {{"kayip", true}}, "kayip", {{0, "acik"}, {10, "acik"}, {SORGU_ARASI_SN + 1, "kapali"}}},
      {"late", {{"gecikmeMs", 10000}}, "gecikmeli", {{0, "acik"}, {5, "acik"}, {11, "kapali"}, {SORGU_ARASI_SN + 1, "kapali"}}},
  };
  // The number gives each case its own bill, tf1 to tf3, as they share one database.
  int n = 0;
  for (const auto& d : durumlar) {
    const std::string tabId = "tf" + std::to_string(++n);
    tab(tabId, "{\"tip\": 3}");
    kalem(tabId, tabId + "-k", 2500);
    basarili("esitle", {{"tab_id", tabId}});
    const auto cevap = ode(bekleyenSepet(), 2500, d.hata);
    EXPECT_EQ(cevap["webhook"], d.webhook) << d.ad;
    for (const auto& [sn, beklenen] : d.gecisler) {
      isci(sn);
      EXPECT_EQ(durum(tabId), beklenen) << d.ad << " at +" << sn << " s";
    }
    // A second booking of the same receipt would read "5000/2".
    EXPECT_EQ(odenen(tabId), "2500/1") << d.ad;
    EXPECT_EQ(olaylar(tabId), "sepet_gonderildi,tamamlandi") << d.ad;
  }
}

// Documents and events reach only their business; a device adds user events
// and nothing else, and never rewrites one.
TEST_F(Okc, DocumentsAreTheBusinesssAndDevicesAddOnlyUserEvents) {
  tab("t6", "{}");
  kalem("t6", "k1", 1200);
  basarili("esitle", {{"tab_id", "t6"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't6'");
  auto yabanci = t_.kaydol("y@ornek.co", "Başka");
  // Counts the rows a user sees through REST, where another business's rows are filtered out
  // rather than refused.
  auto oku = [&](const std::string& tablo, const std::string& erisim) {
    return json::parse(t_.istek("GET", "/rest/v1/" + tablo + "?select=id", "", erisim).govde).size();
  };
  // One reconciled bill has one document, one version and one event, so the owner must see exactly
  // one row in each table.
  for (const char* tablo : {"mali_belgeler", "mali_belge_surumleri", "mali_belge_olaylari"}) {
    EXPECT_EQ(oku(tablo, a_.erisim), 1u) << tablo;
    EXPECT_EQ(oku(tablo, yabanci.erisim), 0u) << tablo;
  }
  // Sends one event as a device would and returns the status. The document is fixed, so the cases
  // differ in the business, type, source and user.
  auto olay = [&](const std::string& id, const std::string& isletme, const char* tur, const char* kaynak, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/mali_belge_olaylari",
                    json{{"id", id}, {"business_id", isletme}, {"belge_id", belge}, {"tur", tur}, {"kaynak", kaynak},
                         {"veri", {{"fis_no", "1047"}}}}.dump(),
                    erisim).durum;
  };
  // Fails on its type and source although the user owns the document.
  EXPECT_EQ(olay("o1", b_, "tamamlandi", "okc", a_.erisim), 403) << "a receipt comes from the register only";
  // The user names a business of their own, so what gets this refused is the document, which
  // belongs to another one.
  EXPECT_EQ(olay("o2", yabanci.isletme, "manuel_eslendi", "kullanici", yabanci.erisim), 403) << "another business's document";
  EXPECT_LT(olay("o3", b_, "manuel_eslendi", "kullanici", a_.erisim), 300);
  // The event was accepted a line earlier, so the refusal concerns changing it, not the user's
  // access to it.
  EXPECT_EQ(t_.istek("PATCH", "/rest/v1/mali_belge_olaylari?id=eq.o3", R"({"tur": "tamamlandi"})", a_.erisim).durum, 403);
  EXPECT_EQ(t_.istek("POST", "/rest/v1/mali_belgeler", json{{"id", "d9"}, {"business_id", b_}, {"tab_id", "t6"}}.dump(),
                     a_.erisim).durum, 403);
  // Of the three events tried, just o3 may be stored, and with its first type.
  EXPECT_EQ(tek("SELECT string_agg(tur, ',') FROM mali_belge_olaylari WHERE id LIKE 'o%'"), "manuel_eslendi");
}

// A hand sale closes the bill on the device: its waiting basket is taken
// back; a hand sale written before any document reached the device gets its
// document, named by the event.
TEST_F(Okc, AHandSaleTakesTheBasketBackAndGetsItsDocument) {
  tab("t7", "{}");
  kalem("t7", "k1", 3000);
  basarili("esitle", {{"tab_id", "t7"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't7'");
  // Repeats what a till leaves behind after a hand sale: the event, the payment, the closed bill,
  // and then the reconcile. ASSERT_LT returns from this lambda alone, not from the test, and needs
  // it to return void.
  auto elle = [&](const std::string& id, const std::string& belgeId, const std::string& tabId, int nesil) {
    ASSERT_LT(t_.istek("POST", "/rest/v1/mali_belge_olaylari",
                       json{{"id", id}, {"business_id", b_}, {"belge_id", belgeId}, {"tur", "elle_satildi"},
                            {"kaynak", "kullanici"}, {"veri", {{"tab_id", tabId}, {"nesil", nesil}, {"tutar", 3000}, {"yontem", "nakit"}}}}
                           .dump(),
                       a_.erisim).durum, 300);
    v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, created_at) VALUES ($1, $2, $3, 3000, 'nakit', now())",
                 {id + "-p", b_, tabId});
    v().calistir("UPDATE tabs SET durum = 'kapali', kapandi_at = now() WHERE id = $1", {tabId});
    basarili("esitle", {{"tab_id", tabId}});
  };
  // Names the document the backend already made, so the event joins that document's history.
  elle("e1", belge, "t7", 1);
  EXPECT_EQ(olaylar("t7"), "sepet_gonderildi,elle_satildi,sepet_silindi");
  EXPECT_EQ(bekleyenSepet(), "");
  // Reopened with its plan, the bill's next basket is a new generation.
  v().calistir("UPDATE tabs SET durum = 'acik', kapandi_at = NULL WHERE id = 't7'");
  kalem("t7", "k2", 500);
  basarili("esitle", {{"tab_id", "t7"}});
  EXPECT_EQ(belgeler("t7"), "1:1,2:1");
  // The lines are worth 3000 + 500 and the hand payment covers 3000, so 500 is left for the new
  // basket.
  EXPECT_EQ(sonToplam("t7"), "500") << "the hand sale's payment is paid";
  // Closed without a payment, which ends the second basket and leaves t7 with its unmatched hand
  // sale as its open job.
  v().calistir("UPDATE tabs SET durum = 'kapali' WHERE id = 't7'");
  basarili("esitle", {{"tab_id", "t7"}});

  tab("t8", "{}");  // the device sold it by hand before the backend saw the plan
  // The event names a document id that the backend does not know yet, together with the bill and
  // generation in veri.
  elle("e2", "yeni-belge", "t8", 1);
  // The document is created under the device's own id and generation, so the event already stored
  // points to it.
  EXPECT_EQ(tek("SELECT id || ':' || nesil FROM mali_belgeler WHERE tab_id = 't8'"), "yeni-belge:1");
  EXPECT_EQ(olaylar("t8"), "elle_satildi");
  const auto isler = json::parse(t_.istek("POST", "/rest/v1/rpc/web_okc_acik_isler", json{{"p_business_id", b_}}.dump(),
                                          a_.erisim).govde);
  ASSERT_TRUE(isler.is_array());
  std::set<std::string> turler;
  // Collected in a set of "type:bill" texts, so the order in which the jobs come back does not
  // matter.
  for (const auto& i : isler) turler.insert(i["tur"].get<std::string>() + ":" + i["tab_id"].get<std::string>());
  EXPECT_EQ(turler, (std::set<std::string>{"elle_eslenmemis:t7", "elle_eslenmemis:t8"}));
  // Each job names its bill as the tills do: its table, its account, its
  // order number, or nothing (the till shows the channel).
  v().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('m7', $1, 'Bahçe 4')", {b_});
  // Pairs a change of bill t8 with the title and the bill type that its open job must then show.
  struct Ad {
    const char* sql;
    json baslik;
    const char* tip;
  };
  // Each row changes the same bill further. The table name wins although an order number is set,
  // the customer's name loses the spaces around it, and an order number of spaces alone counts as
  // none, which gives a null title.
  for (const auto& a : {Ad{"UPDATE tabs SET table_id = 'm7', siparis_no = '12' WHERE id = 't8'", "Bahçe 4", "masa"},
                        Ad{"UPDATE tabs SET table_id = NULL, tip = 'bar', musteri_ad = ' Ayşe ' WHERE id = 't8'", "Ayşe", "bar"},
                        Ad{"UPDATE tabs SET tip = 'paket', musteri_ad = NULL, siparis_no = '1042' WHERE id = 't8'", "1042", "paket"},
                        Ad{"UPDATE tabs SET siparis_no = '  ' WHERE id = 't8'", nullptr, "paket"}}) {
    v().calistir(a.sql);
    const auto j = json::parse(t_.istek("POST", "/rest/v1/rpc/web_okc_acik_isler", json{{"p_business_id", b_}}.dump(),
                                        a_.erisim).govde);
    // The list also holds the job of t7, which these changes do not touch.
    for (const auto& i : j)
      if (i["tab_id"] == "t8") {
        EXPECT_EQ(i["baslik"], a.baslik) << a.sql;
        EXPECT_EQ(i["tab_tip"], a.tip) << a.sql;
      }
  }
}

TEST_F(Okc, ARefundWaitsForItsDocumentInTheOpenJobs) {
  tab("t9", "{}");
  kalem("t9", "k1", 2000);
  basarili("esitle", {{"tab_id", "t9"}});
  // The payment closes the bill and gives it a receipt, which the refund can then refer to.
  ode(bekleyenSepet(), 2000);
  // A refund is a closed bill of its own that points to the sold one through iade_of; its money is
  // the negative payment below.
  v().calistir("INSERT INTO tabs (id, business_id, durum, tip, iade_of, kapandi_at) VALUES ('r9', $1, 'kapali', 'masa', 't9', now())",
               {b_});
  v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, created_at) VALUES ('rp', $1, 'r9', -2000, 'kart', now())",
               {b_});
  // At least one, since the sold bill may be in the queue as well.
  EXPECT_GE(isci(0).esitlenen, 1);
  // The refund's document is of a matching type and must point back to the earlier document.
  EXPECT_EQ(tek("SELECT tur || ':' || (onceki_belge_id IS NOT NULL) FROM mali_belgeler WHERE tab_id = 'r9'"), "iade_eslemesi:true");
  auto isler = [&] {
    const auto y = t_.istek("POST", "/rest/v1/rpc/web_okc_acik_isler", json{{"p_business_id", b_}}.dump(), a_.erisim);
    EXPECT_EQ(y.durum, 200) << y.govde;
    return json::parse(y.govde);
  };
  auto j = isler();
  ASSERT_EQ(j.size(), 1u) << j.dump();
  EXPECT_EQ(j[0]["tur"], "iade_eslenmemis");
  // Shown as a positive amount although the payment is -2000.
  EXPECT_EQ(j[0]["tutar"], 2000);
  EXPECT_TRUE(j[0]["ref"].is_null());
  // The document is made 8 days old in place of waiting, which is enough for the job to be marked
  // as late.
  v().calistir("UPDATE mali_belgeler SET created_at = now() - interval '8 days' WHERE tab_id = 'r9'");
  EXPECT_EQ(isler()[0]["ref"], "gecikti");
  // A user's matching event with a receipt number settles the refund, so the job must leave the
  // list.
  v().calistir("INSERT INTO mali_belge_olaylari (id, business_id, belge_id, tur, kaynak, veri, created_at)"
               " SELECT 'm1', business_id, id, 'manuel_eslendi', 'kullanici', '{\"fis_no\": \"GP-1\"}', now()"
               " FROM mali_belgeler WHERE tab_id = 'r9'");
  EXPECT_TRUE(isler().empty());
  auto yabanci = t_.kaydol("z@ornek.co", "Başka");
  // A user of another business is refused outright here, not given an empty list.
  EXPECT_EQ(t_.istek("POST", "/rest/v1/rpc/web_okc_acik_isler", json{{"p_business_id", b_}}.dump(), yabanci.erisim).durum, 403);
}

// The register took less than its basket on a whole-rest plan: the rest
// goes on a new basket, but the receipt settled every row, so no row is left
// that is worth the rest. That mismatch is for people to judge.
TEST_F(Okc, ARestThatNoRowIsWorthIsAnOpenJob) {
  tab("t8", "{\"tip\": 3}");
  kalem("t8", "k1", 5000);
  basarili("esitle", {{"tab_id", "t8"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't8'");
  // Booked by a direct call, because the cashier's route refuses payments that do not add up to
  // the basket. The receipt covers 3000 of 5000.
  fisTamamlandi(v(), belge, bekleyenSepet(), Fis{"41", "7", "u41", "2026-12-17", 1, json::parse(R"([{"type": 3, "amount": 3000}])")});
  // The receipt was short, so the bill must stay open for the other 2000.
  EXPECT_EQ(durum("t8"), "acik");
  basarili("esitle", {{"tab_id", "t8"}});
  EXPECT_EQ(belgeler("t8"), "1:1,2:1");
  // 5000 - 3000 = 2000, the amount that the second generation asks for.
  EXPECT_EQ(sonToplam("t8"), "2000");
  // Sorted by generation: the short receipt is noted on the first document and the unmatched rest
  // on the second.
  EXPECT_EQ(tek("SELECT string_agg(e.veri ->> 'alt_tur', ',' ORDER BY d.nesil) FROM mali_belge_olaylari e"
                " JOIN mali_belgeler d ON d.id = e.belge_id WHERE d.tab_id = 't8' AND e.tur = 'anomali'"),
            "eksik_sepet,kalan_eslesmiyor");
  const auto y = t_.istek("POST", "/rest/v1/rpc/web_okc_acik_isler", json{{"p_business_id", b_}}.dump(), a_.erisim);
  const auto j = json::parse(y.govde);
  // Two anomalies were written, yet the list holds one job, the one about the rest.
  ASSERT_EQ(j.size(), 1u) << j.dump();
  EXPECT_EQ(j[0]["tur"], "kalan_eslesmiyor");
  EXPECT_EQ(j[0]["tutar"], 2000);
  // Reconciled a second time without a change, to show that the anomaly is not written again.
  basarili("esitle", {{"tab_id", "t8"}});
  EXPECT_EQ(tek("SELECT count(*) FROM mali_belge_olaylari WHERE tur = 'anomali' AND veri ->> 'alt_tur' = 'kalan_eslesmiyor'"), "1")
      << "an unchanged basket adds no second one";
}

// An upload holds its bill's row (the line's foreign key) and then queues the
// bill; the worker must not hold the queue entry while it waits for the bill.
TEST_F(Okc, AnUploadAndTheWorkerNeverWaitOnEachOtherInACycle) {
  tab("t10", "{}");
  kalem("t10", "k1", 1000);
  // A connection of its own plays the upload, since its transaction must stay open while the
  // worker runs on another one.
  db::Baglanti yukleme(t_.conninfo());
  yukleme.betikCalistir("BEGIN");
  // The lock PostgreSQL takes on the referenced row when a line with a foreign key to it is
  // inserted.
  yukleme.calistir("SELECT 1 FROM tabs WHERE id = 't10' FOR KEY SHARE");
  // The worker runs in a second thread, as it will block on the bill's row until the upload
  // commits.
  std::thread isci([&] {
    db::Baglanti w(t_.conninfo());
    isciAdimi(w);
  });
  // Until the worker waits for the bill's row.
  for (int i = 0; i < 1'000'000 && tek("SELECT count(*) FROM pg_locks WHERE NOT granted") == "0"; ++i) std::this_thread::yield();
  // Queueing writes the bill's queue entry. If the worker held that entry while waiting for the
  // bill, the two would block each other, and PostgreSQL would end one of them with a deadlock
  // error.
  EXPECT_NO_THROW(yukleme.calistir("SELECT tabvela_okc_kuyruga('t10', $1)", {b_}));
  // Releases the bill's row, which lets the worker finish and the join below return.
  yukleme.betikCalistir("COMMIT");
  isci.join();
  EXPECT_EQ(belgeler("t10"), "1:1");
}

// "Cihazdan sorgula" and "Başarısız işaretle": the register's answer about a
// locked basket, dropping a payment left half-way, and a receipt whose notice
// was lost booked by the query.
TEST_F(Okc, AQueryReadsTheRegisterAndCanDropAHalfPayment) {
  tab("t11", "{}");
  kalem("t11", "k1", 1800);
  basarili("esitle", {{"tab_id", "t11"}});
  const std::string sepet = bekleyenSepet();
  // Puts the basket in the state of a payment begun at the register and not finished.
  basarili("sanal/kasiyer/kilitle", {{"business_id", b_}, {"sepet_id", sepet}});
  auto garson = isletmesiz(t_, "garson@ornek.co");
  // The waiter may take payments but lacks okc_elle_satis, the right that kilit_ac asks for.
  grupEkle(t_, b_, "g-salon", "salon", R"({"odeme_al": true})", "{}");
  uyeEkle(t_, b_, garson.id, "garson", "g-salon");
  const auto y = cagir("sorgula", {{"tab_id", "t11"}, {"kilit_ac", true}}, &garson.erisim);
  EXPECT_EQ(y.durum, 403) << "dropping a payment needs the hand-sale right";
  struct Adim {
    json govde;
    const char* sonuc;
    bool isaretlendi;
  };
  // The first query just reads and finds the basket locked. The second unlocks it and reports that
  // it did so, the third finds it open with nothing left to mark, and the fourth asks about a bill
  // that does not exist.
  for (const auto& a : {Adim{{{"tab_id", "t11"}}, "kilitli", false}, Adim{{{"tab_id", "t11"}, {"kilit_ac", true}}, "acik", true},
                        Adim{{{"tab_id", "t11"}}, "acik", false}, Adim{{{"tab_id", "yok"}}, "yok", false}}) {
    const auto j = basarili("sorgula", a.govde);
    EXPECT_EQ(j["sonuc"], a.sonuc) << a.govde.dump();
    EXPECT_EQ(j["basarisiz_isaretlendi"], a.isaretlendi) << a.govde.dump();
  }
  // There is one unlock event although the queries ran repeatedly, since it is written only on the
  // change from locked to open.
  EXPECT_EQ(olaylar("t11"), "sepet_gonderildi,kilitlendi,kilit_acildi");
  // The register has the money but its notice is dropped, so the bill is still open on the next
  // line.
  ode(sepet, 1800, {{"kayip", true}});
  EXPECT_EQ(durum("t11"), "acik");
  // The query finds the receipt and books it within the same call, without a worker pass.
  EXPECT_EQ(basarili("sorgula", {{"tab_id", "t11"}})["sonuc"], "odendi");
  EXPECT_EQ(durum("t11"), "kapali");
  EXPECT_EQ(odenen("t11"), "1800/1");
}

// Cash taken outside the register while its basket waits: the basket goes
// back and nothing is sent while that money stands; voided, the whole bill
// goes on a new basket; a locked basket is left to its payment.
TEST_F(Okc, MoneyTakenOutsideTheRegisterTakesTheBasketBackUntilItIsVoided) {
  tab("t13", "{}");
  kalem("t13", "k1", 3000);
  basarili("esitle", {{"tab_id", "t13"}});
  // Writes a payment as a till would outside the register; iptalOf names the payment that this one
  // voids, or is null for an ordinary one.
  auto odeme = [&](const std::string& id, int64_t tutar, const char* yontem, const char* iptalOf) {
    v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of, created_at)"
                 " VALUES ($1, $2, 't13', $3, $4, $5, clock_timestamp())",
                 {id, b_, std::to_string(tutar), yontem, belki(iptalOf)});
  };
  // The last field tells whether a basket must be waiting on the register after the step.
  struct Adim {
    const char* ad;
    std::function<void()> yap;
    const char* belgeler;
    const char* sonOlay;
    bool bekleyen;  // a basket waits on the register
  };
  // The uncollected 500 lowers the rest and makes version 2. The cash then takes the basket back,
  // and the new line changes neither versions nor events while that cash stands. Once it is voided
  // a new generation goes out.
  const Adim adimlar[] = {
      {"an uncollected part is no money taken", [&] { odeme("o0", 500, "odenmez", nullptr); }, "1:2", "sepet_gonderildi", true},
      {"cash outside the register takes the basket back", [&] { odeme("o1", 1000, "nakit", nullptr); }, "1:2", "sepet_silindi",
       false},
      {"a new line sends nothing while the cash stands", [&] { kalem("t13", "k2", 700); }, "1:2", "sepet_silindi", false},
      {"the cash voided, the rest goes on a new generation", [&] { odeme("o1v", -1000, "nakit", "o1"); }, "1:2,2:1",
       "sepet_gonderildi", true},
  };
  for (const auto& a : adimlar) {
    a.yap();
    basarili("esitle", {{"tab_id", "t13"}});
    EXPECT_EQ(belgeler("t13"), a.belgeler) << a.ad;
    const std::string o = olaylar("t13");
    // Without a comma rfind gives npos, and npos + 1 wraps to 0, so a single event is taken whole.
    EXPECT_EQ(o.substr(o.rfind(',') + 1), a.sonOlay) << a.ad << ": " << o;
    EXPECT_EQ(!bekleyenSepet().empty(), a.bekleyen) << a.ad;
  }
  // Lines of 3000 + 700 less the uncollected 500 make 3200; the cash of 1000 and its reversal
  // cancel out.
  EXPECT_EQ(sonToplam("t13"), "3200");
  // Locked for payment, the basket stays; the worker tries again.
  basarili("sanal/kasiyer/kilitle", {{"business_id", b_}, {"sepet_id", bekleyenSepet()}});
  odeme("o2", 200, "kart", nullptr);
  // The card payment should take the basket back, but it is locked at the register, so the call
  // answers "sonra" instead of failing.
  EXPECT_EQ(basarili("esitle", {{"tab_id", "t13"}})["durum"], "sonra");
  EXPECT_FALSE(bekleyenSepet().empty());
  // The newest event is still the lock, so nothing was withdrawn.
  EXPECT_EQ(olaylar("t13").substr(olaylar("t13").rfind(',') + 1), "kilitlendi");
}

// The register adds the tip as a line of its own: the version is worth the
// bill's rest, the receipt books the rest as a payment and the tip as a tip.
TEST_F(Okc, TheRegistersTipIsBookedAsATip) {
  tab("t14", "{\"tip\": 3}");
  // The tip is a field of the bill, not a line of it, so it does not count towards what the bill
  // is worth.
  v().calistir("UPDATE tabs SET okc_bahsis = 1500 WHERE id = 't14'");
  kalem("t14", "k1", 4000);
  basarili("esitle", {{"tab_id", "t14"}});
  EXPECT_EQ(sonToplam("t14"), "4000");
  // The event records the bill's rest too, without the tip.
  EXPECT_EQ(tek("SELECT e.veri ->> 'toplam' FROM mali_belge_olaylari e JOIN mali_belgeler d ON d.id = e.belge_id"
                " WHERE d.tab_id = 't14' AND e.tur = 'sepet_gonderildi'"),
            "4000");
  const auto s = basarili("sanal/kasiyer/sepetler", {{"business_id", b_}})["sepetler"][0];
  // The rest of 4000 and the tip of 1500 make 5500 on the register.
  EXPECT_EQ(s["toplam"], 5500) << "the register collects the tip too";
  ode(s["sepet_id"].get<std::string>(), 5500);
  EXPECT_EQ(durum("t14"), "kapali");
  // One payment of 4000; the tip must not show up among the payments.
  EXPECT_EQ(odenen("t14"), "4000/1");
  // The tip takes its method from the payment: type 3 in ode is booked as a card payment.
  EXPECT_EQ(tek("SELECT string_agg(tutar || ':' || yontem, ',') FROM bahsis WHERE tab_id = 't14'"), "1500:kart");
}

// A receipt cancelled while its bill is still open: its payments are
// reversed and the register is asked for the whole bill again.
TEST_F(Okc, AReceiptCancelledOnAnOpenBillReversesItsPayments) {
  tab("t15", "{\"tip\": 3}");
  kalem("t15", "k1", 5000);
  basarili("esitle", {{"tab_id", "t15"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't15'");
  const std::string sepet = bekleyenSepet();
  // A direct call again, as the cashier's route would not accept 3000 for a basket of 5000.
  fisTamamlandi(v(), belge, sepet, Fis{"51", "7", "u51", "2026-12-17", 1, json::parse(R"([{"type": 3, "amount": 3000}])")});
  basarili("esitle", {{"tab_id", "t15"}});
  // Shows that the receipt counted before it is cancelled: 5000 - 3000 leaves 2000.
  EXPECT_EQ(sonToplam("t15"), "2000");
  fisIptalEdildi(v(), belge, sepet, "51");
  fisIptalEdildi(v(), belge, sepet, "51");  // a repeated notice
  EXPECT_EQ(durum("t15"), "acik");
  // The payment of 3000 is kept and a reversal of -3000 stands beside it, so two rows add up to 0.
  // A second reversal from the repeated notice would give "-3000/3".
  EXPECT_EQ(tek("SELECT sum(tutar) || '/' || count(*) FROM payments WHERE tab_id = 't15'"), "0/2");
  EXPECT_EQ(tek("SELECT count(*) FROM mali_belge_olaylari WHERE belge_id = $1 AND tur = 'iptal_edildi'", {belge}), "1");
  EXPECT_EQ(tek("SELECT count(*) FROM mali_belge_olaylari WHERE veri ->> 'alt_tur' = 'iptal_karar_bekliyor'"), "0")
      << "an open bill needs no decision";
  basarili("esitle", {{"tab_id", "t15"}});
  // With the payment reversed, the whole bill is due again.
  EXPECT_EQ(sonToplam("t15"), "5000");
}

// The till sold the bill by hand while the cashier was taking its payment on
// the register: the basket cannot be taken back, and the receipt that
// follows is recorded but books no second payment.
TEST_F(Okc, AReceiptAfterAHandSaleBooksNothing) {
  tab("t16", "{}");
  kalem("t16", "k1", 2200);
  basarili("esitle", {{"tab_id", "t16"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't16'");
  const std::string sepet = bekleyenSepet();
  // The lock comes before the hand sale, which is what makes the basket impossible to take back.
  basarili("sanal/kasiyer/kilitle", {{"business_id", b_}, {"sepet_id", sepet}});
  // The till's side of the sale starts here: the event first, then its payment, then the closed
  // bill.
  ASSERT_LT(t_.istek("POST", "/rest/v1/mali_belge_olaylari",
                     json{{"id", "e16"}, {"business_id", b_}, {"belge_id", belge}, {"tur", "elle_satildi"}, {"kaynak", "kullanici"},
                          {"veri", {{"tab_id", "t16"}, {"nesil", 1}, {"tutar", 2200}, {"yontem", "nakit"}}}}.dump(),
                     a_.erisim).durum, 300);
  v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, created_at) VALUES ('p16', $1, 't16', 2200, 'nakit', now())",
               {b_});
  v().calistir("UPDATE tabs SET durum = 'kapali', kapandi_at = now() WHERE id = 't16'");
  EXPECT_EQ(basarili("esitle", {{"tab_id", "t16"}})["durum"], "sonra") << "a locked basket stays";
  // The cashier finishes the payment on the register although the bill is already sold.
  ode(sepet, 2200);
  basarili("esitle", {{"tab_id", "t16"}});
  EXPECT_EQ(olaylar("t16"), "sepet_gonderildi,kilitlendi,elle_satildi,tamamlandi");
  // No payment is tied to a fiscal document, so the receipt booked nothing.
  EXPECT_EQ(odenen("t16"), "0/0");
  // Just the hand payment counts; a second booking would make 4400.
  EXPECT_EQ(tek("SELECT sum(tutar) FROM payments WHERE tab_id = 't16'"), "2200");
  EXPECT_EQ(bekleyenSepet(), "");
}

// A plan withdrawn while its basket never reached the register ends that
// document; the next plan is a new generation.
TEST_F(Okc, AWithdrawnPlanEndsADocumentThatNeverReachedTheRegister) {
  tab("t12", "{}");
  kalem("t12", "k1", 900, 1);  // no 1 % department once the register's own list is replaced
  v().calistir("UPDATE okc_cihazlari SET mali_parametreler = '{\"kisimlar\": [{\"kisimNo\": 1, \"ad\": \"YEMEK\", \"kdvBazPuan\": 1000}]}'");
  EXPECT_EQ(cagir("esitle", {{"tab_id", "t12"}}).durum, 422);
  v().calistir("UPDATE tabs SET okc_odeme_plani = NULL WHERE id = 't12'");
  basarili("esitle", {{"tab_id", "t12"}});
  // The deletion event is written although no basket had reached the register; it is what ends
  // this document.
  EXPECT_EQ(olaylar("t12"), "sepet_hata,sepet_silindi");
  v().calistir("UPDATE okc_cihazlari SET mali_parametreler = NULL");
  v().calistir("UPDATE tabs SET okc_odeme_plani = '{}' WHERE id = 't12'");
  basarili("esitle", {{"tab_id", "t12"}});
  // The first document keeps its 0 versions, and the basket goes out under generation 2.
  EXPECT_EQ(belgeler("t12"), "1:0,2:1");
}

// A payment plan as devices store it: the JSON text in a JSON string. 300,000
// nested arrays are 600 KB, which the request gate passes as one string.
std::string derinPlanMetni(size_t derinlik = 300'000) {
  // The object around the arrays adds one level, so derinlik 60 makes a text nested 61 deep.
  return R"({"tip":3,"x":)" + std::string(derinlik, '[') + std::string(derinlik, ']') + "}";
}

// Deep or huge fiscal JSON is refused when written; one stored before the
// check is refused by the reconcile call and parked until the bill changes.
TEST_F(Okc, ADeepOrHugePlanIsRefusedWhenWrittenAndParkedWhenRead) {
  tab("t20", "{}");
  kalem("t20", "k1", 1000);
  basarili("esitle", {{"tab_id", "t20"}});
  const std::string belge = tek("SELECT id FROM mali_belgeler WHERE tab_id = 't20'");
  const std::string derin = derinPlanMetni();
  // One request per row, with the method, path and body to send and the status to expect.
  struct Durum {
    const char* ad;
    const char* yontem;
    std::string hedef;
    json govde;
    int durum;
  };
  // The refused rows are too deep or too large, in a plan, an invoice request or a user's event.
  // The 60-level plan is sent as real JSON and passes, so the depth limit lies between it and the
  // 100-level one.
  const Durum durumlar[] = {
      {"a deep plan in a string", "PATCH", "/rest/v1/tabs?id=eq.t20", {{"okc_odeme_plani", derin}}, 400},
      {"a plan 100 levels deep in a string", "PATCH", "/rest/v1/tabs?id=eq.t20", {{"okc_odeme_plani", derinPlanMetni(100)}},
       400},
      {"a plan 60 levels deep", "PATCH", "/rest/v1/tabs?id=eq.t20",
       {{"okc_odeme_plani", json::parse(derinPlanMetni(60))}}, 204},
      {"a huge plan", "PATCH", "/rest/v1/tabs?id=eq.t20",
       {{"okc_odeme_plani", {{"tip", 3}, {"not", std::string(300'000, 'a')}}}}, 400},
      {"a deep invoice request", "PATCH", "/rest/v1/tabs?id=eq.t20", {{"fatura_talebi", derin}}, 400},
      {"a deep event of a user", "POST", "/rest/v1/mali_belge_olaylari",
       {{"id", "e1"}, {"business_id", b_}, {"belge_id", belge}, {"tur", "elle_satildi"}, {"kaynak", "kullanici"}, {"veri", derin}},
       400},
      {"an ordinary plan", "PATCH", "/rest/v1/tabs?id=eq.t20", {{"okc_odeme_plani", {{"tip", 1}}}}, 204},
  };
  for (const auto& d : durumlar) {
    const auto y = t_.istek(d.yontem, d.hedef, d.govde.dump(), a_.erisim);
    EXPECT_EQ(y.durum, d.durum) << d.ad << ": " << y.govde.substr(0, 300);
    // The refusal must carry an SQLSTATE of class 22, the class that bozukVeri also takes as bad
    // data.
    if (d.durum == 400) EXPECT_EQ(kod(y).substr(0, 2), "22") << d.ad << ": " << y.govde.substr(0, 300);
  }
  // The database refuses them whatever the path: an upload, a procedure, SQL.
  for (const char* sql : {"UPDATE tabs SET okc_odeme_plani = to_jsonb($1::text) WHERE id = 't20'",
                          "UPDATE tabs SET fatura_talebi = to_jsonb($1::text) WHERE id = 't20'",
                          "UPDATE mali_belge_olaylari SET veri = to_jsonb($1::text) WHERE belge_id = (SELECT id FROM mali_belgeler LIMIT 1)",
                          "UPDATE okc_cihazlari SET mali_parametreler = $1",
                          "UPDATE mali_belge_surumleri SET sepet = to_jsonb($1::text)::text"}) {
    try {
      // Run directly in the database, so a refusal here comes from the database itself and not
      // from the HTTP layer.
      v().calistir(sql, {derinPlanMetni(100)});
      // Reached only when the write went through, which is the failure this loop looks for.
      ADD_FAILURE() << "stored: " << sql;
    } catch (const db::PgHatasi& e) {
      EXPECT_EQ(e.kod(), "22023") << sql << ": " << e.what();
    }
  }
  // The refused writes left the ordinary plan, the last one accepted, in place.
  EXPECT_EQ(tek("SELECT okc_odeme_plani ->> 'tip' FROM tabs WHERE id = 't20'"), "1");

  // Stored before the check existed.
  tab("t21", nullptr);
  kalem("t21", "k2", 1000);
  // The check on writing is a trigger, so it is switched off for this one update and back on right
  // after it; otherwise the deep plan could not be stored.
  v().calistir("ALTER TABLE tabs DISABLE TRIGGER tabs_mali_json");
  v().calistir("UPDATE tabs SET okc_odeme_plani = to_jsonb($1::text) WHERE id = 't21'", {derin});
  v().calistir("ALTER TABLE tabs ENABLE TRIGGER tabs_mali_json");
  const auto y = cagir("esitle", {{"tab_id", "t21"}});
  EXPECT_EQ(y.durum, 422) << y.govde.substr(0, 300);
  EXPECT_EQ(json::parse(y.govde, nullptr, false).value("sinif", ""), "bozuk_kayit");
  // The call must have marked the bill's queue entry as parked, and that mark has to outlive the
  // 422 answer.
  EXPECT_NE(tek("SELECT bekletildi_at FROM okc_esitleme_kuyrugu WHERE tab_id = 't21'"), "");
  // Adds up the three outcomes a bill can have in a pass, so the check holds whichever way t20
  // goes.
  const AdimSonucu r = isci(1);
  EXPECT_EQ(r.esitlenen + r.hatali + r.bekletilen, 1) << "t20 only: a parked bill is not tried again";
  // No document may be left from the attempt that found the bad plan.
  EXPECT_EQ(belgeler("t21"), "");
  v().calistir("UPDATE tabs SET okc_odeme_plani = '{}' WHERE id = 't21'");
  EXPECT_EQ(isci(2).esitlenen, 1) << "a change of the bill takes it up again";
  // The first document ever made for the bill, so the failed attempts used up no generation.
  EXPECT_EQ(belgeler("t21"), "1:1");
}

// A number no conversion takes (a quantity of 5e-324) parks the rows it
// breaks, each once; the other business's receipt is booked in the same
// pass, and the cashier's payment on the register stands.
TEST_F(Okc, ABadNumberParksItsRowsAndTheOtherBusinessIsServed) {
  // Its bill goes through the same passes as the bad one, to show that one business's row does not
  // hold up another's.
  const auto b = baskaIsletme();
  tab("tA", "{}");
  kalem("tA", "kA", 5000);
  tab("tB", "{}", b.isletme);
  kalem("tB", "kB", 4000, 10, b.isletme);
  EXPECT_EQ(isci(0).esitlenen, 2);
  // Looked up by bill, since two baskets are waiting and bekleyenSepet would see just one
  // business.
  const std::string sA = tek("SELECT sepet_id FROM okc_sepetler WHERE tab_id = 'tA'"),
                    sB = tek("SELECT sepet_id FROM okc_sepetler WHERE tab_id = 'tB'");
  // Stored before quantities were bounded on write.
  v().calistir("ALTER TABLE order_items DISABLE TRIGGER order_items_deger_siniri");
  // The smallest positive double there is. It is subnormal, which kayitOndalik refuses, so it
  // stands for a value that no retry can make usable.
  v().calistir("UPDATE order_items SET miktar = '5e-324' WHERE id = 'kA'");
  v().calistir("ALTER TABLE order_items ENABLE TRIGGER order_items_deger_siniri");
  EXPECT_EQ(ode(sA, 5000, {{"tekrar", 2}})["webhook"], "gonderildi") << "the payment stands; its notices wait";
  // A delay of 1000 ms makes the notice due within the pass at 5 s, while the bad rows are parked
  // in that same pass.
  ode(sB, 4000, {{"gecikmeMs", 1000}}, &b);
  // Counts the parked rows as "bills/notices/baskets", so "1/1/0" means one bill and one notice.
  const auto bekletilen = [&] {
    return tek("SELECT (SELECT count(*) FROM okc_esitleme_kuyrugu WHERE bekletildi_at IS NOT NULL) || '/' ||"
               " (SELECT count(*) FROM okc_sanal_bildirimler WHERE bekletildi_at IS NOT NULL) || '/' ||"
               " (SELECT count(*) FROM okc_sepetler WHERE bekletildi_at IS NOT NULL)");
  };
  const AdimSonucu r = isci(5);
  EXPECT_EQ(r.bekletilen, 2) << "the bill's reconcile and its notice";
  // The one notice delivered is business B's; both of A's are held up by its bad line.
  EXPECT_EQ(r.bildirim, 1);
  EXPECT_EQ(bekletilen(), "1/1/0");
  EXPECT_EQ(durum("tB"), "kapali");
  EXPECT_EQ(odenen("tB"), "4000/1");
  // The stored reason names the field, so a person can find the value to correct.
  EXPECT_NE(tek("SELECT hata FROM okc_sanal_bildirimler WHERE bekletildi_at IS NOT NULL").find("miktar"), std::string::npos);
  // At 40 s the open basket has been quiet for over 30 s, so it is asked about. Booking its
  // receipt fails on the same number, and the basket is parked too.
  EXPECT_EQ(isci(SORGU_ARASI_SN + 10).bekletilen, 1) << "the basket's query, once";
  EXPECT_EQ(bekletilen(), "1/1/1");
  // The fiscal queue lists the parked bill once, to its own business only.
  const auto liste = [&](const http::TestKullanici& kim, const std::string& isletme) {
    return t_.istek("POST", "/rest/v1/rpc/web_okc_bekletilenler", json{{"p_business_id", isletme}}.dump(), kim.erisim);
  };
  const auto parkli = liste(a_, b_);
  ASSERT_EQ(parkli.durum, 200) << parkli.govde;
  const json satirlar = json::parse(parkli.govde);
  // Three rows of the bill are parked by now, yet the list shows the bill once.
  ASSERT_EQ(satirlar.size(), 1u) << parkli.govde;
  EXPECT_EQ(satirlar[0].value("tab_id", ""), "tA");
  EXPECT_EQ(satirlar[0].value("tur", ""), "bekletildi");
  EXPECT_EQ(json::parse(liste(b, b.isletme).govde).size(), 0u);
  EXPECT_EQ(liste(b, b_).durum, 403) << "another business's list";
  EXPECT_EQ(isci(SORGU_ARASI_SN * 3).bekletilen, 0) << "nothing parked is tried again";
  // The payment asked for two notices. The first is parked, and the second is neither parked nor
  // delivered.
  EXPECT_EQ(tek("SELECT count(*) FROM okc_sanal_bildirimler WHERE teslim_edildi_at IS NULL AND bekletildi_at IS NULL"), "1")
      << "the repeat waits behind the parked notice of its basket";
  EXPECT_EQ(durum("tA"), "acik");
  EXPECT_EQ(odenen("tA"), "0/0");

  // Changes the line, not the parked rows; the mark on all three must go by itself.
  v().calistir("UPDATE order_items SET miktar = 1 WHERE id = 'kA'");
  // Checked before the next pass, so it is the write that lifts the marks and not the worker.
  EXPECT_EQ(bekletilen(), "0/0/0") << "a change of the bill takes its rows up again";
  EXPECT_EQ(json::parse(liste(a_, b_).govde).size(), 0u);
  isci(SORGU_ARASI_SN * 4);
  EXPECT_EQ(durum("tA"), "kapali");
  // Two notices and the basket's query all carry the same receipt, and still one payment is
  // booked.
  EXPECT_EQ(odenen("tA"), "5000/1") << "booked once";
  // Both notices count as delivered, including the repeat that found the receipt already booked.
  EXPECT_EQ(tek("SELECT count(*) FROM okc_sanal_bildirimler WHERE teslim_edildi_at IS NULL"), "0");
}

// The crash loop: one business's bad rows in the fiscal queue and among the
// register's notices (a plan stored before the write check, a quantity of
// 5e-324), and the server restarted on them. It keeps serving, the other
// business's receipt is booked, and the bad rows stay parked across restarts.
TEST(OkcSunucu, BadRowsSurviveRestartsParkedAndTheOtherBusinessIsServed) {
  // This test needs a whole server that can be restarted, so it builds its own instead of using
  // the fixture.
  http::GercekSunucu s;
  TABVELA_PG_GEREKIR(s);
  db::Baglanti v(s.conninfo());
  const auto tek = [&](const std::string& sql) {
    auto r = v.calistir(sql);
    return r.satirSayisi() && r.deger(0, 0) ? *r.deger(0, 0) : std::string();
  };
  // Polls up to 200 times with 100 ms between, about 20 s in all. It reads the value once more at
  // the end, so a failed check prints what was really there.
  const auto bekle = [&](const std::string& sql, const std::string& istenen) {
    for (int i = 0; i < 200 && tek(sql) != istenen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return tek(sql);
  };
  // Both businesses get the same rows, with ids made from their own: t-iA and k-iA for one, t-iB
  // and k-iB for the other.
  for (const char* b : {"iA", "iB"}) {
    v.calistir("INSERT INTO businesses (id, ad, okc_kipi) VALUES ($1, $1, 'sanal')", {b});
    v.calistir("INSERT INTO okc_cihazlari (id, business_id, ad, saglayici, baglanti, terminal_id, aktif, created_at)"
               " VALUES ('okc-' || $1, $1, 'Sanal ÖKC', 'sanal', 'bulut', 'T-' || $1, 1, now())",
               {b});
    v.calistir("INSERT INTO tabs (id, business_id, durum, tip, okc_odeme_plani, iskonto_deger)"
               " VALUES ('t-' || $1, $1, 'acik', 'masa', '{}', 0)",
               {b});
    v.calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum, created_at)"
               " VALUES ('k-' || $1, $1, 't-' || $1, 'Çay', 5000, 1, 10, 'teslim', now())",
               {b});
  }
  // Both baskets must be out before the data is spoiled, or business A would have none to be paid.
  ASSERT_EQ(bekle("SELECT count(*) FROM okc_sanal_sepetler", "2"), "2") << "the worker sends both baskets";

  // The trigger would refuse this plan, so it is off for one insert and on again before the next
  // change.
  v.calistir("ALTER TABLE tabs DISABLE TRIGGER tabs_mali_json");
  v.calistir("INSERT INTO tabs (id, business_id, durum, tip, okc_odeme_plani, iskonto_deger)"
             " VALUES ('t-iA2', 'iA', 'acik', 'masa', to_jsonb($1::text), 0)",
             {derinPlanMetni()});
  v.calistir("ALTER TABLE tabs ENABLE TRIGGER tabs_mali_json");
  // Gives the second bill an ordinary line, so the plan alone is what makes it unreadable.
  v.calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, kdv_orani, durum, created_at)"
             " VALUES ('k-iA2', 'iA', 't-iA2', 'Çay', 5000, 1, 10, 'teslim', now())");
  v.calistir("ALTER TABLE order_items DISABLE TRIGGER order_items_deger_siniri");
  // Breaks the line of the bill whose basket is already on the register, so its notice cannot be
  // booked.
  v.calistir("UPDATE order_items SET miktar = '5e-324' WHERE id = 'k-iA'");
  v.calistir("ALTER TABLE order_items ENABLE TRIGGER order_items_deger_siniri");
  // Both paid on the register; business A's notice comes first.
  v.calistir("UPDATE okc_sanal_sepetler SET durum = 1, z_no = 1, sonuc = jsonb_build_object('data', jsonb_build_object("
             " 'receiptNo', 1, 'zNo', 1, 'uuid', 'u-' || business_id, 'date', '2026-01-01T10:00:00Z',"
             " 'paymentItems', jsonb_build_array(jsonb_build_object('type', 3, 'amount', toplam))))");
  // Inserted in order of business, which puts the notice that fails ahead of the one that must
  // still be delivered.
  v.calistir("INSERT INTO okc_sanal_bildirimler (business_id, sepet_id, tur)"
             " SELECT business_id, sepet_id, 'tamamlandi' FROM okc_sanal_sepetler ORDER BY business_id");
  s.yenidenBaslat();
  ASSERT_TRUE(s.saglikli());
  // Waits for the closed state together with the sum, so a bill closed without its payment would
  // not pass.
  EXPECT_EQ(bekle("SELECT durum || ' ' || (SELECT sum(tutar) FROM payments p WHERE p.tab_id = t.id) FROM tabs t WHERE id = 't-iB'",
                  "kapali 5000"),
            "kapali 5000");
  // Gives the parked bills by name and the number of parked notices of business A, as in
  // "t-iA,t-iA2/1".
  const std::string parklar =
      "SELECT (SELECT string_agg(tab_id, ',' ORDER BY tab_id) FROM okc_esitleme_kuyrugu WHERE bekletildi_at IS NOT NULL)"
      " || '/' || (SELECT count(*) FROM okc_sanal_bildirimler WHERE bekletildi_at IS NOT NULL AND business_id = 'iA')";
  EXPECT_EQ(bekle(parklar, "t-iA,t-iA2/1"), "t-iA,t-iA2/1");
  // The parking times serve as a fingerprint: parking a row again would write a new now(), so
  // equal texts mean the rows were left alone.
  const std::string ne = "SELECT string_agg(bekletildi_at::text, ',' ORDER BY tab_id) FROM okc_esitleme_kuyrugu";
  const std::string once = tek(ne);
  // The worker makes a pass on start, so each restart would take the bad rows up again if their
  // marks did not hold.
  for (int i = 0; i < 2; ++i) {
    s.yenidenBaslat();
    ASSERT_TRUE(s.saglikli()) << "restart " << i + 1;
  }
  // Leaves the restarted worker time for a pass before the health and the parking times are
  // checked.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_TRUE(s.saglikli());
  EXPECT_EQ(tek(ne), once) << "parked rows are not tried again";
  // The bad bill must stay open and unbooked, although its basket is paid on the register.
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't-iA'"), "acik");
}

}  // namespace
}  // namespace tabvela::sunucu::okc
