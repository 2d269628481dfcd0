// The bill screen's line operations as the backend holds them for every
// writer: take-back only before production, the discount ceiling on every
// discount that grows, line discounts in one procedure, and reason names
// unique within the business.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// The member x_ does the writing in nearly all cases, while the owner a_ mainly provides the
// business. A case sets up a bill, then gives the member keys, then sends the write, because the
// answer depends on both the state and the keys.
class SatirIslemleri : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    x_ = t_.kaydol("x@ornek.co", "X");
    b_ = a_.isletme;
    grupEkle(t_, b_, "g-x", "salon", "{}", "{}");
    uye_ = uyeEkle(t_, b_, x_.id, "garson", "g-x");
    // The two profiles differ in servis_akisi alone: a bill on p-kapi has the send gate, one on
    // p-aninda does not.
    y().calistir("INSERT INTO pos_yapilandirmalari (id, business_id, ad, servis_akisi) VALUES"
                 " ('p-kapi', $1, 'Kapı', 'gonder'), ('p-aninda', $1, 'Anında', 'aninda')",
                 {b_});
  }
  db::Baglanti& y() { return t_.yonetici(); }
  // The member's personal keys (JSON) and ceiling.
  void ver(const char* yetkiler, std::optional<int64_t> tavan) {
    // Both columns are written on each call, so no key or ceiling carries over from the case
    // before. An empty tavan is stored as NULL and means no ceiling, which is not the same as a
    // ceiling of 0.
    y().calistir("UPDATE business_members SET yetkiler = $2, iskonto_limit_yuzde = $3 WHERE id = $1",
                 {uye_, belki(yetkiler), tavan ? std::optional<std::string>(std::to_string(*tavan)) : std::nullopt});
  }
  // A fresh open bill of a profile with the send gate or without, and one
  // line of 40,000 kuruş.
  void tabvela(bool kapili, const std::string& durum, bool gonderildi) {
    // Emptying the log here lets a test count its entries from zero. Lines go before the bills
    // they name, and the fixed ids t1 and k1 become free again.
    y().calistir("DELETE FROM islem_log WHERE business_id = $1", {b_});
    y().calistir("DELETE FROM order_items WHERE business_id = $1", {b_});
    y().calistir("DELETE FROM tabs WHERE business_id = $1", {b_});
    y().calistir("INSERT INTO tabs (id, business_id, durum, yapilandirma_id, iskonto_deger) VALUES ('t1', $1, 'acik', $2, 0)",
                 {b_, std::string(kapili ? "p-kapi" : "p-aninda")});
    // The line's state and its sent time are set apart from each other, so a case can have a line
    // that is 'teslim' without ever having been sent.
    y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum, gonderildi_at)"
                 " VALUES ('k1', $1, 't1', 'Kebap', 40000, 1, 0, $2, $3)",
                 {b_, durum, gonderildi ? std::optional<std::string>("2026-01-01 12:00:00+00") : std::nullopt});
  }
  // Sends the change with the member's token to the row with this id, the general REST way and not
  // a procedure, so the rights must hold on plain table writes.
  http::Yanit yama(const std::string& tablo, const std::string& id, const json& degisiklik) {
    return t_.istek("PATCH", "/rest/v1/" + tablo + "?id=eq." + id, degisiklik.dump(), x_.erisim);
  }
  // The write goes through, or it is refused for the right (42501) and
  // leaves no change behind.
  void yetkiyleDene(const char* ad, bool izin, const std::function<http::Yanit()>& yap) {
    // The count of degisiklikler is taken over the whole table just before the write. A refused
    // write must leave it equal; an accepted one is not counted, since it may add rows.
    const auto once = y().calistir("SELECT count(*) FROM degisiklikler").metin(0, 0);
    const auto r = yap();
    if (izin) {
      EXPECT_EQ(kod(r), "") << ad << ": " << r.govde;
    } else {
      // 42501 is PostgreSQL's code for insufficient privilege. Asking for exactly this code keeps
      // a write that failed for some other reason, such as a bad value, from passing as a proper
      // refusal.
      EXPECT_EQ(kod(r), "42501") << ad << ": " << r.govde;
      EXPECT_EQ(y().calistir("SELECT count(*) FROM degisiklikler").metin(0, 0), once) << ad << ": a refused write left a change";
    }
  }
  http::TestIstemci t_;
  http::TestKullanici a_, x_;
  std::string b_, uye_;
};

// Taking back depends on the line as well as on the key: under the gate a sent line is out of
// reach, without the gate it may still go while it is 'yeni', and once it is 'hazirlaniyor' or
// 'teslim' kalem_geri_al no longer helps. kalem_iptal is the key that reaches a started line.
TEST_F(SatirIslemleri, EveryUploadedLineAndBillChangeIsJudgedByTheMembersRights) {
  struct Durum {
    const char* ad;
    const char* yetkiler;
    std::optional<int64_t> tavan;
    bool kapili;
    const char* durum;
    bool gonderildi;
    // Held as a function and not as an answer: the request must run after tabvela() and ver() have
    // prepared its case, not while the table is being built.
    std::function<http::Yanit()> yap;
    bool izin;
  };
  auto iptal = [&] { return yama("order_items", "k1", {{"durum", "iptal"}}); };
  auto ikram = [&] { return yama("order_items", "k1", {{"ikram", 1}}); };
  auto tabIskonto = [&](const char* tip, int64_t deger) {
    // tip and deger are parameters of the outer lambda and are gone when the returned one runs, so
    // they are copied; a reference to them would dangle.
    return [=, this] { return yama("tabs", "t1", {{"iskonto_tip", tip}, {"iskonto_deger", deger}}); };
  };
  auto kalemIskonto = [&](int64_t k) { return [=, this] { return yama("order_items", "k1", {{"iskonto_kurus", k}}); }; };
  // geriAl also serves the cases called "without the key": the member does hold a key there, just
  // not the one that the write asks for.
  const char* geriAl = R"({"kalem_geri_al": true})";
  const char* kalemIptal = R"({"kalem_iptal": true})";
  const char* iskonto = R"({"iskonto": true})";
  const Durum durumlar[] = {
      {"take-back of an unsent line", geriAl, std::nullopt, true, "yeni", false, iptal, true},
      {"take-back of a sent line under the gate", geriAl, std::nullopt, true, "yeni", true, iptal, false},
      {"take-back of a line sent at once without the gate", geriAl, std::nullopt, false, "yeni", true, iptal, true},
      {"take-back of a line the kitchen started", geriAl, std::nullopt, false, "hazirlaniyor", true, iptal, false},
      {"take-back of a line delivered at once (no kitchen display)", geriAl, std::nullopt, false, "teslim", false, iptal,
       false},
      {"cancel of a line the kitchen started", kalemIptal, std::nullopt, false, "hazirlaniyor", true, iptal, true},
      {"complimentary without the key", geriAl, std::nullopt, false, "yeni", false, ikram, false},
      {"complimentary with the key", R"({"ikram": true})", std::nullopt, false, "yeni", false, ikram, true},
      {"bill discount without the key", geriAl, std::nullopt, false, "yeni", false, tabIskonto("yuzde", 5), false},
      {"10 % at a 10 % ceiling", iskonto, 10, false, "yeni", false, tabIskonto("yuzde", 10), true},
      {"11 % at a 10 % ceiling", iskonto, 10, false, "yeni", false, tabIskonto("yuzde", 11), false},
      {"40 TL on 400 TL at 10 %", iskonto, 10, false, "yeni", false, tabIskonto("tutar", 4000), true},
      {"50 TL on 400 TL at 10 %", iskonto, 10, false, "yeni", false, tabIskonto("tutar", 5000), false},
      {"no ceiling", iskonto, std::nullopt, false, "yeni", false, tabIskonto("tutar", 40000), true},
      {"line discount above the ceiling", iskonto, 10, false, "yeni", false, kalemIskonto(4001), false},
      {"line discount at the ceiling", iskonto, 10, false, "yeni", false, kalemIskonto(4000), true},
  };
  for (const auto& d : durumlar) {
    // Each case starts from a new bill, because an accepted write before it has already changed
    // the line or the discount.
    tabvela(d.kapili, d.durum, d.gonderildi);
    ver(d.yetkiler, d.tavan);
    yetkiyleDene(d.ad, d.izin, d.yap);
  }
  // The refusal says why in the member's words.
  tabvela(false, "yeni", false);
  ver(iskonto, 10);
  // tabIskonto only builds the request; the second pair of brackets sends it. The number in the
  // message is the member's own ceiling, not the 12.5 % that was tried.
  EXPECT_EQ(mesaj(tabIskonto("tutar", 5000)()), "Bu indirim %10 sınırının üstünde. Yöneticiye danış.");
}

// The steps share one bill and go from refused to accepted to removed. The later numbers rely on
// the earlier calls having written nothing.
TEST_F(SatirIslemleri, LineDiscountProcedureFoldsIntoTheBillAndHoldsTheCeiling) {
  auto indirim = [&](json kalemler) {
    return rpc(t_, "web_kalem_iskonto",
               {{"p_tab_id", "t1"}, {"p_kalemler", std::move(kalemler)}, {"p_indirim_id", "d1"}, {"p_sebep", "Öğrenci"}},
               x_.erisim);
  };
  tabvela(false, "yeni", false);
  // k2 is complimentary, so the test can see what a discount does to a line that is not charged so
  // far.
  y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
               " VALUES ('k2', $1, 't1', 'Su', 1000, 1, 1, 'yeni')", {b_});
  ver(R"({"iskonto": false})", std::nullopt);
  // 100 of 40000 is far below any ceiling in use here, and no ceiling is set, so the refusal rests
  // on the key being false.
  EXPECT_EQ(kod(indirim({{{"id", "k1"}, {"iskonto", 100}}})), "42501");
  ver(R"({"iskonto": true})", 10);
  // Above the ceiling over the lines together: refused, nothing written.
  EXPECT_EQ(kod(indirim({{{"id", "k1"}, {"iskonto", 4000}}, {{"id", "k2"}, {"iskonto", 101}}})), "42501");
  // The amounts add up to 4000 + 101 = 4101, one over the 4100 that 10 % of 40000 + 1000 allows.
  // The log is still empty after this call and the one without the key.
  EXPECT_EQ(y().calistir("SELECT count(*) FROM islem_log WHERE business_id = $1", {b_}).metin(0, 0), "0");
  // More than a line's amount, a negative or a bad shape: refused as input.
  EXPECT_EQ(kod(indirim({{{"id", "k2"}, {"iskonto", 1001}}})), "22023");
  EXPECT_EQ(kod(indirim({{{"id", "k1"}, {"iskonto", -1}}})), "22023");
  // An empty list is refused too and not taken as a call with nothing to do.
  EXPECT_EQ(kod(indirim(json::array())), "22023");
  // At the ceiling: the complimentary line becomes chargeable, the bill folds the lines.
  ASSERT_EQ(kod(indirim({{{"id", "k1"}, {"iskonto", 4000}}, {{"id", "k2"}, {"iskonto", 100}}})), "");
  // k2 is the line to look at: its ikram falls to 0 along with the discount of 100, and it keeps
  // the id of the discount that was chosen.
  auto k = y().calistir("SELECT ikram, iskonto_kurus, iskonto_indirim_id FROM order_items WHERE id = 'k2'");
  EXPECT_EQ(k.metin(0, 0), "0");
  EXPECT_EQ(k.metin(0, 1), "100");
  EXPECT_EQ(k.metin(0, 2), "d1");
  // The bill had no discount of its own, so both figures are 4000 + 100 = 4100: iskonto_deger is
  // the bill's whole discount, iskonto_kalem_toplam the part of it that comes from lines. The type
  // becomes 'tutar', as a sum of amounts is not a percentage.
  auto t = y().calistir("SELECT iskonto_tip, iskonto_deger, iskonto_kalem_toplam FROM tabs WHERE id = 't1'");
  EXPECT_EQ(t.metin(0, 0), "tutar");
  EXPECT_EQ(t.metin(0, 1), "4100");
  EXPECT_EQ(t.metin(0, 2), "4100");
  auto l = y().calistir("SELECT islem_tipi, tutar, sebep, actor_user FROM islem_log WHERE business_id = $1", {b_});
  // One call gives one entry with the sum, not one per line. It must hold before row 0 is read
  // below, hence ASSERT.
  ASSERT_EQ(l.satirSayisi(), 1);
  EXPECT_EQ(l.metin(0, 0), "iskonto");
  EXPECT_EQ(l.metin(0, 1), "4100");
  EXPECT_EQ(l.metin(0, 2), "Öğrenci");
  EXPECT_EQ(l.metin(0, 3), x_.id);
  // Removing gives the bill back its own part only.
  ASSERT_EQ(kod(indirim({{{"id", "k1"}, {"iskonto", 0}}, {{"id", "k2"}, {"iskonto", 0}}})), "");
  // An amount of 0 is how a line discount is removed. The part from the lines is taken off again,
  // 4100 - 4100 = 0, and the bill is left with the 0 it began with.
  t = y().calistir("SELECT iskonto_tip, iskonto_deger, iskonto_kalem_toplam FROM tabs WHERE id = 't1'");
  EXPECT_EQ(t.metin(0, 1), "0");
  EXPECT_EQ(t.metin(0, 2), "0");
  // A bill of another business is as unknown as a missing one.
  auto z = t_.kaydol("z@ornek.co", "Z");
  // z has a business of its own, so the refusal is for this bill and not for a caller without any
  // rights.
  EXPECT_EQ(kod(rpc(t_, "web_kalem_iskonto", {{"p_tab_id", "t1"}, {"p_kalemler", {{{"id", "k1"}, {"iskonto", 1}}}}}, z.erisim)),
            "P0001");
}

TEST_F(SatirIslemleri, ReasonNameIsUniqueWithinTheBusinessIgnoringCaseAndSpaces) {
  auto ekle = [&](const std::string& id, const std::string& ad, const std::string& isletme, const std::string& erisim) {
    return t_.istek("POST", "/rest/v1/iptal_sebepleri",
                    json{{"id", id}, {"business_id", isletme}, {"ad", ad}, {"tur", "iptal"}, {"aktif", 1}}.dump(), erisim);
  };
  ASSERT_EQ(kod(ekle("s1", "Mutfak yetiştiremedi", b_, a_.erisim)), "");
  const struct {
    const char* ad;
    bool kabul;
  } durumlar[] = {{" mutfak YETİŞTİREMEDİ ", false}, {"MUTFAK YETIŞTIREMEDI", true}, {"Müşteri vazgeçti", true}};
  int n = 0;
  for (const auto& d : durumlar) {
    // The counter gives every try an id of its own, so 23505 can only come from the name.
    const auto r = ekle("s-" + std::to_string(++n), d.ad, b_, a_.erisim);
    EXPECT_EQ(kod(r), d.kabul ? "" : "23505") << d.ad << ": " << r.govde;
  }
  // Also while the existing one is inactive.
  y().calistir("UPDATE iptal_sebepleri SET aktif = 0 WHERE id = 's1'");
  // Switching a reason off does not free its name. This differs from the tables of the floor,
  // where a deleted table gives its name up.
  EXPECT_EQ(kod(ekle("s-pasif", "mutfak yetiştiremedi", b_, a_.erisim)), "23505");
  // Another business may use the name.
  auto z = t_.kaydol("z@ornek.co", "Z");
  // The same text as the first one, now with the business and the token of z: the name is unique
  // per business.
  EXPECT_EQ(kod(ekle("s-z", "Mutfak yetiştiremedi", z.isletme, z.erisim)), "");
}

// A bill leaves without money only with the key its way names: a void needs
// `tabvela_iptal`, an uncollected rest `tabvela_odenmez` (and not the key of
// taking money), a complimentary bill `ikram` on its lines. A refusal
// writes nothing.
TEST_F(SatirIslemleri, ABillLeavesWithoutMoneyOnlyWithItsKey) {
  // Payments are append-only: each case has a bill of its own.
  std::string tab, kalem;
  struct Durum {
    const char* ad;
    const char* yetkiler;
    // Run by yetkiyleDene after the loop has made the bill and set the keys.
    std::function<http::Yanit()> yap;
    bool izin;
  };
  auto iptal = [&] { return yama("tabs", tab, {{"durum", "iptal"}}); };
  auto odeme = [&](const char* yontem) {
    // yontem is copied because it ends with the outer call, but tab is held by reference: the loop
    // gives it a new value after this table is built. A copy would keep the empty string from
    // before the loop.
    return [=, this, &tab] {
      return t_.istek("POST", "/rest/v1/payments",
                      json{{"id", tab + "-p"}, {"business_id", b_}, {"tab_id", tab}, {"tutar", 40000}, {"yontem", yontem}}
                          .dump(),
                      x_.erisim);
    };
  };
  auto ikram = [&] { return yama("order_items", kalem, {{"ikram", 1}}); };
  // The cases pair a member who holds a neighbouring key with one who holds the right one. The
  // last key does not include the others: tabvela_odenmez neither takes cash nor makes a line
  // complimentary.
  const Durum durumlar[] = {
      {"void by a member who may cancel lines", R"({"kalem_iptal": true, "kalem_geri_al": true})", iptal, false},
      {"void with the key", R"({"tabvela_iptal": true})", iptal, true},
      {"uncollected by a member who takes payments", R"({"odeme_al": true, "hesap_kapat": true})", odeme("odenmez"), false},
      {"uncollected with its key alone", R"({"tabvela_odenmez": true})", odeme("odenmez"), true},
      {"cash with the write-off key alone", R"({"tabvela_odenmez": true})", odeme("nakit"), false},
      {"complimentary bill with the write-off key", R"({"tabvela_odenmez": true})", ikram, false},
      {"complimentary bill with its key", R"({"ikram": true})", ikram, true},
  };
  int n = 0;
  for (const auto& d : durumlar) {
    // Set before the request runs, since the lambdas above read tab and kalem at that moment.
    tab = "tk-" + std::to_string(++n);
    kalem = tab + "-k";
    y().calistir("INSERT INTO tabs (id, business_id, durum, yapilandirma_id, iskonto_deger) VALUES ($1, $2, 'acik', 'p-aninda', 0)",
                 {tab, b_});
    // The line is already 'teslim', so the bill is one whose goods went out, and its 40000 equals
    // the payment that the cases send.
    y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
                 " VALUES ($1, $2, $3, 'Kebap', 40000, 1, 0, 'teslim')",
                 {kalem, b_, tab});
    ver(d.yetkiler, std::nullopt);
    yetkiyleDene(d.ad, d.izin, d.yap);
  }
  ver(R"({"odeme_al": true})", std::nullopt);
  // The bill of the first case serves again: its void was refused, so it is still open and has no
  // payment.
  tab = "tk-1";
  EXPECT_EQ(mesaj(odeme("odenmez")()), "Bu işlem için \"Hesap ikramı (ödenmez)\" yetkisi gerekir.");
}

// Closing without payment is a close: it needs `hesap_kapat` beside the key
// of its way, whichever order the till's writes arrive in. A close of a bill
// paid in money is judged as before.
TEST_F(SatirIslemleri, AClosingWithoutPaymentNeedsTheKeyOfClosing) {
  struct Durum {
    const char* ad;
    const char* yetkiler;
    const char* hazirlik;  // what the bill holds before the member closes it
    bool izin;
  };
  // Beside each refused case stands the same one with hesap_kapat added, so the missing key is the
  // sole difference. The last two close with odeme_al alone, because cash covers the bill.
  const Durum durumlar[] = {
      {"uncollected rest without the key of closing", R"({"tabvela_odenmez": true})", "odenmez", false},
      {"uncollected rest with it", R"({"tabvela_odenmez": true, "hesap_kapat": true})", "odenmez", true},
      {"complimentary bill without the key of closing", R"({"ikram": true})", "ikram", false},
      {"complimentary bill with it", R"({"ikram": true, "hesap_kapat": true})", "ikram", true},
      {"uncollected rest voided, then paid in cash", R"({"odeme_al": true})", "odenmez-iptal", true},
      {"paid in cash", R"({"odeme_al": true})", "nakit", true},
  };
  int n = 0;
  for (const auto& d : durumlar) {
    const std::string tab = "tc-" + std::to_string(++n);
    y().calistir("INSERT INTO tabs (id, business_id, durum, yapilandirma_id, iskonto_deger) VALUES ($1, $2, 'acik', 'p-aninda', 0)",
                 {tab, b_});
    // Made a std::string so that the comparisons below are of text; between two const char* they
    // would compare addresses.
    const std::string hazirlik = d.hazirlik;
    y().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, ikram, durum)"
                 " VALUES ($1, $2, $3, 'Kebap', 40000, 1, $4, 'teslim')",
                 {tab + "-k", b_, tab, std::string(hazirlik == "ikram" ? "1" : "0")});
    // These payments are written over y() and not as the member, so the preparation does not
    // depend on the keys under test.
    auto odeme = [&](const std::string& id, const char* yontem, int64_t tutar, std::optional<std::string> iptalOf) {
      y().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, iptal_of) VALUES ($1, $2, $3, $4, $5, $6)",
                   {id, b_, tab, std::to_string(tutar), std::string(yontem), iptalOf});
    };
    if (hazirlik == "odenmez") odeme(tab + "-p", "odenmez", 40000, std::nullopt);
    if (hazirlik == "nakit") odeme(tab + "-p", "nakit", 40000, std::nullopt);
    // The uncollected payment is cancelled by a row of the opposite amount and cash follows: 40000
    // - 40000 + 40000 = 40000. What is left is money, so the voided row must no longer make this a
    // closing without payment.
    if (hazirlik == "odenmez-iptal") {
      odeme(tab + "-p", "odenmez", 40000, std::nullopt);
      odeme(tab + "-v", "odenmez", -40000, tab + "-p");
      odeme(tab + "-n", "nakit", 40000, std::nullopt);
    }
    ver(d.yetkiler, std::nullopt);
    // The request comes last, when the bill already holds its payments or complimentary line, so
    // it is the closing itself that is judged.
    yetkiyleDene(d.ad, d.izin, [&] { return yama("tabs", tab, {{"durum", "kapali"}}); });
  }
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
