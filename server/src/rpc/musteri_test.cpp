// A customer's account on the backend: the refund of a prepaid balance
// (limit, right, numbering, the same answer for a repeated id), the rules of
// the account entries members write over REST, and the movements and open
// receipts the till reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` holds every key; cashier `k` may take payments but not collect
// on account; mu1 topped up 5,000 and spent 1,500 of it (3,500 prepaid);
// mu2 owes 3,000 from two bills closed on account (1,000 and 2,000).
class Musteri : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    k_ = isletmesiz(t_, "k@ornek.co");
    grupEkle(t_, b_, "g-kasa", "salon", R"({"odeme_al":true})", "{}");
    uyeEkle(t_, b_, k_.id, "kasa", "g-kasa");
    v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('mu1', $1, 'Ece'), ('mu2', $1, 'Can')", {b_});
    v().calistir("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', $1, 'Masa 1')", {b_});
    v().calistir("INSERT INTO tabs (id, business_id, table_id, durum, tip, siparis_no) VALUES"
                 " ('t1', $1, NULL, 'kapali', 'dogrudan', NULL), ('t2', $1, 'm1', 'kapali', 'masa', NULL),"
                 " ('t3', $1, NULL, 'kapali', 'paket', '42')",
                 {b_});
    v().calistir("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram,"
                 " iskonto_kurus, created_at) VALUES"
                 " ('k1', $1, 't2', 'Çay', 500, 2, 'teslim', 0, 0, now()),"
                 " ('k2', $1, 't2', 'Kek', 900, 1, 'iptal', 0, 0, now())",
                 {b_});
    v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem, musteri_id, created_at) VALUES"
                 " ('p1', $1, 't1', 1500, 'bakiye', 'mu1', now() - interval '3 days'),"
                 " ('p2', $1, 't2', 1000, 'acik_hesap', 'mu2', now() - interval '2 days'),"
                 " ('p3', $1, 't3', 2000, 'acik_hesap', 'mu2', now() - interval '1 day')",
                 {b_});
    v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, amac, created_at) VALUES"
                 " ('c1', $1, 'mu1', 5000, 'nakit', 'kapora', now() - interval '4 days')",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  http::Yanit iade(const std::string& id, int64_t tutar, const http::TestKullanici& kim, const std::string& musteri = "mu1",
                   const std::string& yontem = "nakit") {
    return rpc(t_, "musteri_bakiye_iade",
               {{"p_id", id}, {"p_business_id", kim.isletme.empty() ? b_ : kim.isletme}, {"p_musteri_id", musteri},
                {"p_tutar", tutar}, {"p_yontem", yontem}, {"p_aciklama", " üyelik bitti "}},
               kim.erisim);
  }
  http::Yanit giris(json satir, const http::TestKullanici& kim) {
    satir["business_id"] = b_;
    return t_.istek("POST", "/rest/v1/cari_tahsilat", json::array({satir}).dump(), kim.erisim);
  }
  std::string girisSayisi() { return tek("SELECT count(*) FROM cari_tahsilat"); }

  http::TestIstemci t_;
  http::TestKullanici a_, k_;
  std::string b_;
};

TEST_F(Musteri, ARefundStaysWithinThePrepaidBalanceIsNumberedAndAnsweredOnceForItsId) {
  const auto ilk = iade("r1", 1000, a_);
  ASSERT_EQ(kod(ilk), "") << ilk.govde;
  const json j = json::parse(ilk.govde);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0]["id"], "r1");
  EXPECT_EQ(j[0]["makbuz_no"], 1);
  EXPECT_EQ(j[0]["tutar"], 1000);
  EXPECT_EQ(j[0]["kalan"], 2500);
  EXPECT_EQ(tek("SELECT concat_ws('/', tutar, amac, yontem, aciklama, alan_user = $1) FROM cari_tahsilat WHERE id = 'r1'",
                {a_.id}),
            "-1000/iade/nakit/üyelik bitti/t");

  // The answer got lost and the till asks again: the same refund, nothing new.
  const auto tekrar = iade("r1", 1000, a_);
  ASSERT_EQ(kod(tekrar), "") << tekrar.govde;
  EXPECT_EQ(json::parse(tekrar.govde), j);
  EXPECT_EQ(girisSayisi(), "2");

  // What is refused writes nothing: a kuruş above the 2,500 left, the same id
  // for another refund, a member without the right, kinds and amounts the
  // refund does not take, a customer with nothing prepaid, one of another
  // business.
  const auto yabanci = t_.kaydol("y@ornek.co", "Y");
  v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('my', $1, 'Yabancı')", {yabanci.isletme});
  struct D { const char* ad; http::Yanit y; const char* kod; const char* metin; };
  const D durumlar[] = {
      {"above the balance", iade("r2", 2501, a_), "P0001", "kalan bakiyeyi aşıyor"},
      {"id of another refund", iade("r1", 500, a_), "23505", ""},
      {"no right", iade("r3", 100, k_), "42501", "yetkisi yok"},
      {"card", iade("r4", 100, a_, "mu1", "kart"), "22023", ""},
      {"zero", iade("r5", 0, a_), "22023", ""},
      {"negative", iade("r6", -100, a_), "22023", ""},
      {"owes, nothing prepaid", iade("r7", 1, a_, "mu2"), "P0001", "kalan bakiyeyi aşıyor"},
      {"customer of another business", iade("r8", 1, a_, "my"), "P0001", ""},
      {"another business", rpc(t_, "musteri_bakiye_iade",
                               {{"p_id", "r9"}, {"p_business_id", yabanci.isletme}, {"p_musteri_id", "my"},
                                {"p_tutar", 1}, {"p_yontem", "nakit"}, {"p_aciklama", nullptr}},
                               a_.erisim),
       "42501", ""},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(kod(d.y), d.kod) << d.ad << ": " << d.y.govde;
    EXPECT_NE(mesaj(d.y).find(d.metin), std::string::npos) << d.ad << ": " << mesaj(d.y);
  }
  EXPECT_EQ(girisSayisi(), "2");

  // The rest of the balance by transfer leaves nothing; numbers run on per
  // business, and the next business starts at 1.
  const auto kalan = iade("r2", 2500, a_, "mu1", "havale");
  ASSERT_EQ(kod(kalan), "") << kalan.govde;
  EXPECT_EQ(json::parse(kalan.govde)[0]["makbuz_no"], 2);
  EXPECT_EQ(json::parse(kalan.govde)[0]["kalan"], 0);
  v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, amac) VALUES"
               " ('cy', $1, 'my', 800, 'nakit', 'kapora')",
               {yabanci.isletme});
  const auto oburu = iade("ry", 800, yabanci, "my");
  ASSERT_EQ(kod(oburu), "") << oburu.govde;
  EXPECT_EQ(json::parse(oburu.govde)[0]["makbuz_no"], 1);
  // The first refund asked again after later movements still answers as it did.
  EXPECT_EQ(json::parse(iade("r1", 1000, a_).govde), j);
}

TEST_F(Musteri, AccountEntriesOverRestAreGuardedAndNeverChanged) {
  // A collection of mu2's debt by the owner: the acting member and the time
  // are the backend's, whatever the device sent.
  auto y = giris({{"id", "e1"}, {"musteri_id", "mu2"}, {"tutar", 1200}, {"yontem", "nakit"}, {"amac", "tahsilat"},
                  {"alan_user", k_.id}, {"created_at", "2001-01-01T00:00:00Z"}},
                 a_);
  ASSERT_EQ(kod(y), "") << y.govde;
  EXPECT_EQ(tek("SELECT concat_ws('/', alan_user = $1, created_at > now() - interval '1 minute') FROM cari_tahsilat"
                " WHERE id = 'e1'",
                {a_.id}),
            "t/t");
  const std::string once = girisSayisi();
  struct D { const char* ad; json satir; const http::TestKullanici* kim; const char* kod; };
  const D durumlar[] = {
      {"no right", {{"id", "x1"}, {"musteri_id", "mu2"}, {"tutar", 100}, {"yontem", "nakit"}}, &k_, "42501"},
      {"refund past the procedure", {{"id", "x2"}, {"musteri_id", "mu1"}, {"tutar", -100}, {"yontem", "nakit"},
                                     {"amac", "iade"}}, &a_, "42501"},
      {"receipt number", {{"id", "x3"}, {"musteri_id", "mu1"}, {"tutar", 100}, {"yontem", "nakit"}, {"amac", "kapora"},
                          {"makbuz_no", 7}}, &a_, "22023"},
      {"negative collection", {{"id", "x4"}, {"musteri_id", "mu2"}, {"tutar", -100}, {"yontem", "nakit"}}, &a_, "22023"},
      {"unknown kind", {{"id", "x5"}, {"musteri_id", "mu2"}, {"tutar", 100}, {"yontem", "altin"}}, &a_, "22023"},
      {"unknown customer", {{"id", "x6"}, {"musteri_id", "yok"}, {"tutar", 100}, {"yontem", "nakit"}}, &a_, "23503"},
      {"void of another amount", {{"id", "x7"}, {"musteri_id", "mu2"}, {"tutar", -100}, {"yontem", "nakit"},
                                  {"iptal_of", "e1"}}, &a_, "22023"},
      {"void for another customer", {{"id", "x8"}, {"musteri_id", "mu1"}, {"tutar", -1200}, {"yontem", "nakit"},
                                     {"iptal_of", "e1"}}, &a_, "22023"},
  };
  for (const auto& d : durumlar) {
    const auto r = giris(d.satir, *d.kim);
    EXPECT_EQ(kod(r), d.kod) << d.ad << ": " << r.govde;
  }
  EXPECT_EQ(girisSayisi(), once);

  // Its void mirrors it, once; a void is never voided.
  y = giris({{"id", "e1v"}, {"musteri_id", "mu2"}, {"tutar", -1200}, {"yontem", "nakit"}, {"amac", "tahsilat"},
             {"iptal_of", "e1"}},
            a_);
  ASSERT_EQ(kod(y), "") << y.govde;
  EXPECT_EQ(kod(giris({{"id", "e1w"}, {"musteri_id", "mu2"}, {"tutar", -1200}, {"yontem", "nakit"}, {"iptal_of", "e1"}},
                      a_)),
            "23505");
  EXPECT_EQ(kod(giris({{"id", "e1x"}, {"musteri_id", "mu2"}, {"tutar", 1200}, {"yontem", "nakit"}, {"iptal_of", "e1v"}},
                      a_)),
            "23514");
  // Entries are never edited or deleted.
  EXPECT_NE(kod(t_.istek("PATCH", "/rest/v1/cari_tahsilat?id=eq.e1", json{{"tutar", 1}}.dump(), a_.erisim)), "");
  EXPECT_NE(kod(t_.istek("DELETE", "/rest/v1/cari_tahsilat?id=eq.e1", "", a_.erisim)), "");
  EXPECT_EQ(tek("SELECT tutar FROM cari_tahsilat WHERE id = 'e1'"), "1200");
}

TEST_F(Musteri, TheStatementItemsAndOpenReceiptsOfACustomer) {
  // mu2 paid 1,500 of the 3,000: the older bill (1,000) is covered, the
  // newer one (2,000) is still open, with its full amount.
  v().calistir("INSERT INTO cari_tahsilat (id, business_id, musteri_id, tutar, yontem, amac, created_at) VALUES"
               " ('c2', $1, 'mu2', 1500, 'kart', 'tahsilat', now())",
               {b_});
  const json p = {{"p_business_id", b_}, {"p_musteri_id", "mu2"}};
  const auto ekstre = rpc(t_, "web_customer_statement", p, k_.erisim);
  ASSERT_EQ(kod(ekstre), "") << ekstre.govde;
  std::string ozet;
  for (const auto& r : json::parse(ekstre.govde))
    ozet += r["kaynak"].get<std::string>() + std::to_string(r["tutar"].get<int64_t>()) +
            (r["yontem"].is_string() ? ":" + r["yontem"].get<std::string>() : "") + " ";
  EXPECT_EQ(ozet, "veresiye1000 veresiye2000 tahsilat-1500:kart ");

  const auto fisler = json::parse(rpc(t_, "web_alacak_fisleri", p, k_.erisim).govde);
  ASSERT_EQ(fisler.size(), 1u) << fisler.dump();
  EXPECT_EQ(fisler[0]["tab_id"], "t3");
  EXPECT_EQ(fisler[0]["tutar"], 2000);
  EXPECT_EQ(fisler[0]["siparis_no"], "42");

  const auto kalemler = json::parse(rpc(t_, "web_musteri_hesap_kalemleri", p, k_.erisim).govde);
  ASSERT_EQ(kalemler.size(), 1u) << "the cancelled line is left out: " << kalemler.dump();
  EXPECT_EQ(kalemler[0]["urun_ad"], "Çay");
  EXPECT_EQ(kalemler[0]["tutar"], 1000);
  EXPECT_EQ(kalemler[0]["masa_ad"], "Masa 1");

  // Neither "odeme_al" nor "ciro_gor", another business, or a customer the
  // business does not have: refused.
  const auto w = isletmesiz(t_, "w@ornek.co");
  grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
  uyeEkle(t_, b_, w.id, "garson", "g-bos");
  EXPECT_EQ(kod(rpc(t_, "web_customer_statement", p, w.erisim)), "42501");
  const auto yabanci = t_.kaydol("y@ornek.co", "Y");
  EXPECT_EQ(kod(rpc(t_, "web_alacak_fisleri", p, yabanci.erisim)), "42501");
  EXPECT_EQ(kod(rpc(t_, "web_musteri_hesap_kalemleri", {{"p_business_id", b_}, {"p_musteri_id", "yok"}}, a_.erisim)),
            "P0001");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
