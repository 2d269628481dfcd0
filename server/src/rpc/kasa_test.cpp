// The drawer close on the backend: every cash-bearing row is stamped with the
// drawer of the device that sent it as it arrives, so each drawer's expected
// cash counts only its own money and re-binding a device never moves old
// rows; a close stores the server's figures and time, a reversal of a
// drawer movement happens once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a`; drawers d1 and d2; till c1 bound to d1, till c2 to d2, the
// panel p to none. Method "Çek" (kind 'diger') is counted in the drawer.
class Kasa : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    v().calistir("INSERT INTO kasa_cekmeceleri (id, business_id, ad, varsayilan, acilis_tutari) VALUES"
                 " ('d1', $1, 'Ana', 1, 5000), ('d2', $1, 'Bar', 0, 0)",
                 {b_});
    v().calistir("INSERT INTO cihazlar (id, business_id, ad, tip, kasa_cekmecesi_id) VALUES"
                 " ('c1', $1, 'Kasa 1', 'pos', 'd1'), ('c2', $1, 'Kasa 2', 'pos', 'd2'), ('p', $1, 'Panel', 'panel', NULL)",
                 {b_});
    v().calistir("INSERT INTO payment_methods (id, business_id, ad, tip, kasada_sayilir, aktif, sira) VALUES"
                 " ('cek', $1, 'Çek', 'diger', 1, 1, 9), ('yk', $1, 'Yemek kartı', 'diger', 0, 1, 10)",
                 {b_});
    v().calistir("INSERT INTO tabs (id, business_id, durum, tip) VALUES ('t1', $1, 'acik', 'masa'),"
                 " ('t2', $1, 'acik', 'masa'), ('t3', $1, 'acik', 'masa'), ('t4', $1, 'acik', 'masa'),"
                 " ('t9', $1, 'kapali', 'masa')",
                 {b_});
    v().calistir("INSERT INTO musteriler (id, business_id, ad) VALUES ('m1', $1, 'Ayşe')", {b_});
    // t9 was paid in cash before the day began on no drawer: its refund is today's.
    v().calistir("INSERT INTO payments (id, business_id, tab_id, tutar, yontem) VALUES ('p-t9', $1, 't9', 2000, 'nakit')",
                 {b_});
    v().calistir("INSERT INTO iptal_sebepleri (id, business_id, ad, tur, aktif) VALUES ('r1', $1, 'Bozuk', 'iade', 1)",
                 {b_});
    basla_ = tek("SELECT (now() - interval '1 second')::text");
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // A row sent by a device as its upload does.
  http::Yanit gonder(const std::string& tablo, json satir, const std::string& cihaz) {
    satir["business_id"] = b_;
    return t_.istek("POST", "/rest/v1/" + tablo, json::array({satir}).dump(), a_.erisim, "",
                    {{"x-cihaz-id", cihaz}});
  }
  http::Yanit cagir(const std::string& ad, json govde, const std::string& cihaz = "c1") {
    return t_.istek("POST", "/rest/v1/rpc/" + ad, govde.dump(), a_.erisim, "", {{"x-cihaz-id", cihaz}});
  }
  // The drawer's components since the fixture began, as
  // "sales/collections/top-ups/expenses/in/out/balance refunds".
  std::string bilesenler(const std::string& cekmece) {
    const auto y = cagir("web_kasa_beklenen", {{"p_business_id", b_}, {"p_start", basla_},
                                               {"p_end", tek("SELECT (now() + interval '1 minute')::text")},
                                               {"p_cekmece", cekmece}});
    EXPECT_EQ(kod(y), "") << y.govde;
    const auto j = json::parse(y.govde, nullptr, false);
    if (!j.is_array() || j.empty()) return "?";
    const auto& r = j[0];
    EXPECT_EQ(r["kurye_paket_nakit"], 0);
    std::string s;
    for (const char* k : {"satis_nakit", "cari_nakit", "kapora_nakit", "nakit_gider", "nakit_ekle", "nakit_cikar",
                          "bakiye_iade_nakit"})
      s += (s.empty() ? "" : "/") + std::to_string(r[k].get<long long>());
    return s;
  }
  json kapanis(const std::string& id, const std::string& cekmece, long long acilis, long long beklenen,
               const json& sayilan, long long devir = 0, const json& sebep = nullptr, const json& not_ = nullptr) {
    return {{"p_id", id},           {"p_business_id", b_},    {"p_cekmece", cekmece},   {"p_donem_id", nullptr},
            {"p_baslangic", basla_}, {"p_acilis", acilis},    {"p_beklenen", beklenen}, {"p_sayilan", sayilan},
            {"p_sayilan_at", nullptr}, {"p_kupurler", nullptr}, {"p_devir", devir},     {"p_fark_sebep", sebep},
            {"p_not", not_},        {"p_imza", nullptr}};
  }

  http::TestIstemci t_;
  http::TestKullanici a_;
  std::string b_, basla_;
};

TEST_F(Kasa, EachDrawerCountsTheCashItsOwnDevicesSent) {
  // Each step sends one row and states both drawers' components after it.
  struct Adim {
    const char* ad;
    const char* tablo;
    json satir;
    const char* cihaz;
    const char* d1;
    const char* d2;
  };
  const Adim adimlar[] = {
      {"cash sale", "payments", {{"id", "p1"}, {"tab_id", "t1"}, {"tutar", 10000}, {"yontem", "nakit"}}, "c1",
       "10000/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"card sale stays out", "payments", {{"id", "p2"}, {"tab_id", "t1"}, {"tutar", 5000}, {"yontem", "kart"}}, "c1",
       "10000/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"method counted in the drawer", "payments",
       {{"id", "p3"}, {"tab_id", "t1"}, {"tutar", 700}, {"yontem", "diger"}, {"yontem_id", "cek"}}, "c1",
       "10700/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"method not counted", "payments",
       {{"id", "p4"}, {"tab_id", "t1"}, {"tutar", 900}, {"yontem", "diger"}, {"yontem_id", "yk"}}, "c1",
       "10700/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"cash refund", "web_iade_et",
       {{"p_tab_id", "t9"}, {"p_kalemler", json::array()},
        {"p_odemeler", json::array({{{"yontem", "nakit"}, {"tutar", 2000}}})}, {"p_sebep_id", "r1"}},
       "c1", "8700/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"cash tip is no turnover", "bahsis", {{"id", "b1"}, {"tab_id", "t1"}, {"tutar", 500}, {"yontem", "nakit"}},
       "c1", "8700/0/0/0/0/0/0", "0/0/0/0/0/0/0"},
      {"the other till's sale", "payments", {{"id", "p6"}, {"tab_id", "t2"}, {"tutar", 4000}, {"yontem", "nakit"}},
       "c2", "8700/0/0/0/0/0/0", "4000/0/0/0/0/0/0"},
      {"a void on the other till goes back to the sale's drawer", "payments",
       {{"id", "p7"}, {"tab_id", "t1"}, {"tutar", -700}, {"yontem", "diger"}, {"yontem_id", "cek"}, {"iptal_of", "p3"}},
       "c2", "8000/0/0/0/0/0/0", "4000/0/0/0/0/0/0"},
      {"a panel without a drawer counts nowhere", "payments",
       {{"id", "p8"}, {"tab_id", "t3"}, {"tutar", 300}, {"yontem", "nakit"}}, "p", "8000/0/0/0/0/0/0",
       "4000/0/0/0/0/0/0"},
      {"debt collected in cash", "cari_tahsilat",
       {{"id", "ct1"}, {"musteri_id", "m1"}, {"tutar", 1500}, {"yontem", "nakit"}, {"amac", "tahsilat"}}, "c1",
       "8000/1500/0/0/0/0/0", "4000/0/0/0/0/0/0"},
      {"collection by card", "cari_tahsilat",
       {{"id", "ct2"}, {"musteri_id", "m1"}, {"tutar", 1000}, {"yontem", "kart"}, {"amac", "tahsilat"}}, "c1",
       "8000/1500/0/0/0/0/0", "4000/0/0/0/0/0/0"},
      {"balance top-up", "cari_tahsilat",
       {{"id", "ct3"}, {"musteri_id", "m1"}, {"tutar", 2500}, {"yontem", "nakit"}, {"amac", "kapora"}}, "c1",
       "8000/1500/2500/0/0/0/0", "4000/0/0/0/0/0/0"},
      {"balance refund", "musteri_bakiye_iade",
       {{"p_id", "ct4"}, {"p_business_id", b_}, {"p_musteri_id", "m1"}, {"p_tutar", 400}, {"p_yontem", "nakit"},
        {"p_aciklama", nullptr}},
       "c1", "8000/1500/2500/0/0/0/400", "4000/0/0/0/0/0/0"},
      {"cash expense", "giderler", {{"id", "g1"}, {"tutar", 600}, {"odeme_tipi", "nakit"}}, "c1",
       "8000/1500/2500/600/0/0/400", "4000/0/0/0/0/0/0"},
      {"pay-in", "kasa_hareketleri",
       {{"id", "h1"}, {"tip", "ekle"}, {"tutar", 3000}, {"sebep_kod", "bozuk_para"}, {"kasa_cekmecesi_id", "d1"}}, "c1",
       "8000/1500/2500/600/3000/0/400", "4000/0/0/0/0/0/0"},
      {"pay-out", "kasa_hareketleri",
       {{"id", "h2"}, {"tip", "cikar"}, {"tutar", 1000}, {"sebep_kod", "banka"}, {"kasa_cekmecesi_id", "d1"}}, "c1",
       "8000/1500/2500/600/3000/1000/400", "4000/0/0/0/0/0/0"},
      {"an expense made of the pay-out counts once", "giderler",
       {{"id", "g2"}, {"tutar", 1000}, {"odeme_tipi", "nakit"}, {"kasa_hareket_id", "h2"}}, "c1",
       "8000/1500/2500/600/3000/1000/400", "4000/0/0/0/0/0/0"},
      {"the pay-out reversed on the other till", "kasa_hareketleri",
       {{"id", "h3"}, {"tip", "cikar"}, {"tutar", 1000}, {"sebep_kod", "banka"}, {"iptal_of", "h2"},
        {"iptal_sebep", "yanlış"}},
       "c2", "8000/1500/2500/600/3000/0/400", "4000/0/0/0/0/0/0"},
  };
  for (const auto& a : adimlar) {
    // A balance refund and a bill's refund go only through their procedures.
    const std::string tablo = a.tablo;
    const auto y = tablo == "musteri_bakiye_iade" || tablo == "web_iade_et" ? cagir(a.tablo, a.satir, a.cihaz)
                                                                            : gonder(a.tablo, a.satir, a.cihaz);
    ASSERT_EQ(kod(y), "") << a.ad << ": " << y.govde;
    EXPECT_EQ(bilesenler("d1"), a.d1) << a.ad;
    EXPECT_EQ(bilesenler("d2"), a.d2) << a.ad;
  }

  // Till c1 moves to d2 mid-day: what it sent before stays in d1, what it
  // sends now goes to d2; an upload sent again changes no stamp.
  v().calistir("UPDATE cihazlar SET kasa_cekmecesi_id = 'd2' WHERE id = 'c1'");
  ASSERT_EQ(kod(gonder("payments", {{"id", "p9"}, {"tab_id", "t4"}, {"tutar", 250}, {"yontem", "nakit"}}, "c1")), "");
  EXPECT_EQ(bilesenler("d1"), "8000/1500/2500/600/3000/0/400");
  EXPECT_EQ(bilesenler("d2"), "4250/0/0/0/0/0/0");
  // (The refund's payment, made by its procedure, shows as "iade".)
  EXPECT_EQ(tek("SELECT string_agg(s || '=' || coalesce(cekmece_id, '-'), ',' ORDER BY s) FROM (SELECT cekmece_id,"
                " CASE WHEN satir_id IN (SELECT p.id FROM payments p JOIN tabs r ON r.id = p.tab_id WHERE r.iade_of = 't9')"
                " THEN 'iade' ELSE satir_id END AS s FROM nakit_damgalari WHERE tablo = 'payments') d"),
            "iade=d1,p-t9=-,p1=d1,p2=d1,p3=d1,p4=d1,p6=d2,p7=d1,p8=-,p9=d2");
  t_.istek("POST", "/rest/v1/payments",
           json::array({{{"id", "p1"}, {"business_id", b_}, {"tab_id", "t1"}, {"tutar", 10000}, {"yontem", "nakit"}}})
               .dump(),
           a_.erisim, "resolution=merge-duplicates", {{"x-cihaz-id", "c2"}});
  EXPECT_EQ(tek("SELECT cekmece_id FROM nakit_damgalari WHERE satir_id = 'p1'"), "d1");

  // Members never see the stamps.
  EXPECT_NE(kod(t_.istek("GET", "/rest/v1/nakit_damgalari?select=*", "", a_.erisim)), "");
}

TEST_F(Kasa, AMovementIsReversedOnceAndAReversalNever) {
  ASSERT_EQ(kod(gonder("kasa_hareketleri", {{"id", "h1"}, {"tip", "ekle"}, {"tutar", 10000}, {"sebep_kod", "patrondan"}},
                       "c1")),
            "");
  ASSERT_EQ(kod(gonder("kasa_hareketleri",
                       {{"id", "h2"}, {"tip", "ekle"}, {"tutar", 10000}, {"iptal_of", "h1"}, {"iptal_sebep", "x"}}, "c1")),
            "");
  // Two offline tills reversed h1: the later upload is refused; a reversal
  // of the reversal and a reversal of nothing too.
  struct D { const char* ad; const char* id; const char* iptalOf; const char* kod; };
  const D durumlar[] = {{"second reversal", "h3", "h1", "23505"},
                        {"reversal of a reversal", "h4", "h2", "23514"},
                        {"reversal of nothing", "h5", "yok", "23503"}};
  for (const auto& d : durumlar) {
    const auto y = gonder("kasa_hareketleri", {{"id", d.id}, {"tip", "ekle"}, {"tutar", 10000}, {"iptal_of", d.iptalOf},
                                               {"iptal_sebep", "x"}},
                          "c2");
    EXPECT_EQ(kod(y), d.kod) << d.ad << ": " << y.govde;
  }
  EXPECT_EQ(tek("SELECT count(*) FROM kasa_hareketleri"), "2");
  EXPECT_EQ(bilesenler("d1"), "0/0/0/0/0/0/0");
  // The same reversal uploaded again (its answer was lost) is no second one.
  EXPECT_EQ(kod(t_.istek("POST", "/rest/v1/kasa_hareketleri",
                         json::array({{{"id", "h2"}, {"business_id", b_}, {"tip", "ekle"}, {"tutar", 10000},
                                       {"iptal_of", "h1"}, {"iptal_sebep", "x"}}})
                             .dump(),
                         a_.erisim, "resolution=merge-duplicates", {{"x-cihaz-id", "c1"}})),
            "");
}

TEST_F(Kasa, ACloseStoresTheServersFiguresAndTimeAndIsCancelledNotDeleted) {
  ASSERT_EQ(kod(gonder("payments", {{"id", "p1"}, {"tab_id", "t1"}, {"tutar", 10000}, {"yontem", "nakit"}}, "c1")), "");
  ASSERT_EQ(kod(gonder("kasa_hareketleri", {{"id", "h1"}, {"tip", "cikar"}, {"tutar", 2000}, {"sebep_kod", "banka"}},
                       "c1")),
            "");
  // Expected = 5,000 + 10,000 − 2,000 = 13,000.
  struct D { const char* ad; json govde; const char* kod; };
  const D redler[] = {
      {"the till saw another expected amount", kapanis("k0", "d1", 5000, 12000, 12000), "P0001"},
      {"a difference without a reason", kapanis("k0", "d1", 5000, 13000, 12999), "22023"},
      {"a difference without a note", kapanis("k0", "d1", 5000, 13000, 12999, 0, "sayim_hatasi", " "), "22023"},
      {"carry-over above the count", kapanis("k0", "d1", 5000, 13000, 13000, 13001), "22023"},
      {"an empty count", kapanis("k0", "d1", 5000, 13000, 0), "22023"},
      {"an unknown drawer", kapanis("k0", "yok", 5000, 13000, 13000), "P0002"},
  };
  for (const auto& d : redler) {
    const auto y = cagir("kasa_kapat", d.govde);
    EXPECT_EQ(kod(y), d.kod) << d.ad << ": " << y.govde;
  }
  EXPECT_EQ(tek("SELECT count(*) FROM kasa_kapanis"), "0");

  // Short by one kuruş, with reason and note; carry-over = counted is fine.
  const auto y = cagir("kasa_kapat", kapanis("k1", "d1", 5000, 13000, 12999, 12999, "sayim_hatasi", " bir kuruş "));
  ASSERT_EQ(kod(y), "") << y.govde;
  EXPECT_EQ(tek("SELECT concat_ws('/', satis_nakit, nakit_cikar, beklenen_nakit, sayilan_nakit, devir_nakit,"
                " fark_sebep, not_, donem_bitis <= now() AND donem_bitis > now() - interval '1 minute')"
                " FROM kasa_kapanis WHERE id = 'k1'"),
            "10000/2000/13000/12999/12999/sayim_hatasi/bir kuruş/t");
  // Sent again after a lost answer: the same close, nothing new.
  EXPECT_EQ(kod(cagir("kasa_kapat", kapanis("k1", "d1", 5000, 13000, 12999, 12999, "sayim_hatasi", "x"))), "");
  EXPECT_EQ(tek("SELECT count(*) FROM kasa_kapanis"), "1");
  // Another till's close of the same window is told the drawer was closed.
  EXPECT_EQ(kod(cagir("kasa_kapat", kapanis("k2", "d1", 5000, 13000, 13000))), "P0001");

  // A close without a count, at the expected amount, with no reason kept.
  const auto z = cagir("kasa_kapat", kapanis("k3", "d2", 0, 0, nullptr, 0, "kayip", "x"));
  ASSERT_EQ(kod(z), "") << z.govde;
  EXPECT_EQ(tek("SELECT concat_ws('/', sayilan_nakit, coalesce(fark_sebep, '-'), sayilan_at IS NULL)"
                " FROM kasa_kapanis WHERE id = 'k3'"),
            "0/-/t");

  // Cancelled: kept and marked; the window starts again where it did.
  ASSERT_EQ(kod(cagir("kasa_kapanis_iptal", {{"p_id", "k1"}, {"p_sebep", "Yanlış kapanış (storno)"}})), "");
  EXPECT_EQ(kod(cagir("kasa_kapanis_iptal", {{"p_id", "k1"}, {"p_sebep", "x"}})), "P0001");
  EXPECT_EQ(tek("SELECT concat_ws('/', deleted_at IS NOT NULL, iptal_sebep) FROM kasa_kapanis WHERE id = 'k1'"),
            "t/Yanlış kapanış (storno)");
  EXPECT_EQ(kod(cagir("kasa_kapat", kapanis("k4", "d1", 5000, 13000, 13000))), "");
  const auto l = cagir("web_kasa_kapanislar", {{"p_business_id", b_}, {"p_cekmece", "d1"}});
  ASSERT_EQ(kod(l), "") << l.govde;
  const auto liste = json::parse(l.govde);
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_EQ(liste[0]["id"], "k4");
  EXPECT_EQ(liste[1]["id"], "k1");
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
