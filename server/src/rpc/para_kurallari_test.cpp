// The money rules of a bill as the backend holds them for any client: what a
// hostile member or a second till sends over REST or to the refund procedure
// is refused with a Turkish message and leaves nothing behind; the till's
// own sequences (lines, payment, close; voids; a tip corrected the same day;
// an uncollected rest with its key) still pass.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"
#include "server/src/rpc/test_uyelik.h"

namespace tabvela::sunucu::rpc {
namespace {
using json = nlohmann::json;
using namespace test;

// Owner `a` holds every key. Cashier `w` may take payments and close bills;
// waiter `n` holds no key at all; `o` may write a rest off.
//   ta: open, Kebap 7,500, 1,000 paid in cash (pa).
//   tk: closed a minute ago by "ilk": Su 6,000 paid 6,000 cash (pk).
//   t2: closed today: Su 6,000 and Çay 4,000, paid 10,000 cash.
//   tb: merged into ta. tu: closed two days ago. t0: closed, nothing paid.
//   td: open, Çay 3 × 3,333 less 10 % (net 8,999), 8,998 paid.
class ParaKurallari : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!t_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = t_.kaydol("a@ornek.co", "A");
    b_ = a_.isletme;
    w_ = isletmesiz(t_, "w@ornek.co");
    n_ = isletmesiz(t_, "n@ornek.co");
    o_ = isletmesiz(t_, "o@ornek.co");
    grupEkle(t_, b_, "g-bos", "salon", "{}", "{}");
    uyeEkle(t_, b_, w_.id, "garson", "g-bos", R"({"odeme_al": true, "hesap_kapat": true})");
    uyeEkle(t_, b_, n_.id, "garson", "g-bos");
    uyeEkle(t_, b_, o_.id, "garson", "g-bos", R"({"tabvela_odenmez": true, "hesap_kapat": true})");
    v().calistir(
        "INSERT INTO tabs (id, business_id, table_id, durum, tip, acildi_at, kapandi_at, kapatan_user, birlesti_hedef,"
        " iskonto_deger) VALUES"
        " ('ta', $1, 'm1', 'acik', 'masa', now(), NULL, NULL, NULL, 0),"
        " ('tk', $1, 'm2', 'kapali', 'masa', now(), now() - interval '1 minute', 'ilk', NULL, 0),"
        " ('t2', $1, 'm3', 'kapali', 'masa', now(), now(), 'ilk', NULL, 0),"
        " ('tb', $1, 'm4', 'kapali', 'masa', now(), now(), 'ilk', 'ta', 0),"
        " ('tu', $1, 'm5', 'kapali', 'masa', now(), now() - interval '2 days', 'ilk', NULL, 0),"
        " ('t0', $1, 'm6', 'kapali', 'masa', now(), now(), 'ilk', NULL, 0)",
        {b_});
    v().calistir("UPDATE tabs SET acan_user = $1 WHERE id = 'tk'", {w_.id});
    v().calistir("INSERT INTO bahsis (id, business_id, tab_id, tutar, yontem) VALUES ('b2', $1, 't2', 700, 'nakit')",
                 {b_});
    v().calistir("INSERT INTO tabs (id, business_id, table_id, durum, iskonto_tip, iskonto_deger) VALUES"
                 " ('td', $1, 'm7', 'acik', 'yuzde', 10)",
                 {b_});
    v().calistir(
        "INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram, iskonto_kurus)"
        " VALUES ('ka', $1, 'ta', 'Kebap', 7500, 1, 'teslim', 0, 0), ('kk', $1, 'tk', 'Su', 6000, 1, 'teslim', 0, 0),"
        " ('k2', $1, 't2', 'Su', 6000, 1, 'teslim', 0, 0), ('k3', $1, 't2', 'Çay', 4000, 1, 'teslim', 0, 0),"
        " ('k0', $1, 't0', 'Su', 6000, 1, 'teslim', 0, 0), ('kd', $1, 'td', 'Çay', 3333, 3, 'teslim', 0, 0)",
        {b_});
    v().calistir(
        "INSERT INTO payments (id, business_id, tab_id, tutar, yontem, created_at) VALUES"
        " ('pa', $1, 'ta', 1000, 'nakit', now()), ('pk', $1, 'tk', 6000, 'nakit', now()),"
        " ('p2', $1, 't2', 10000, 'nakit', now()), ('pu', $1, 'tu', 500, 'nakit', now()),"
        " ('pd', $1, 'td', 8998, 'nakit', now())",
        {b_});
    v().calistir("INSERT INTO iptal_sebepleri (id, business_id, ad, tur, aktif) VALUES ('r1', $1, 'Bozuk', 'iade', 1)",
                 {b_});
  }
  db::Baglanti& v() { return t_.yonetici(); }
  std::string tek(const std::string& sql, std::vector<std::optional<std::string>> p = {}) {
    return v().calistir(sql, p).metin(0, 0);
  }
  // Every money trace: bills as they stand, lines, payments, tips.
  std::string izler() {
    return tek("SELECT md5(concat_ws('/', (SELECT string_agg(concat_ws(',', id, durum, kapandi_at, kapatan_user, iskonto_tip,"
               " iskonto_deger), ';' ORDER BY id) FROM tabs), (SELECT string_agg(concat_ws(',', id, tab_id, birim_fiyat,"
               " miktar), ';' ORDER BY id) FROM order_items), (SELECT string_agg(concat_ws(',', id, tab_id, tutar), ';'"
               " ORDER BY id) FROM payments), (SELECT string_agg(concat_ws(',', id, tutar), ';' ORDER BY id) FROM bahsis)))");
  }
  http::Yanit ekle(const std::string& tablo, const json& satir, const http::TestKullanici& kim) {
    return t_.istek("POST", "/rest/v1/" + tablo, satir.dump(), kim.erisim);
  }
  http::Yanit yama(const std::string& tablo, const std::string& id, const json& d, const http::TestKullanici& kim) {
    return t_.istek("PATCH", "/rest/v1/" + tablo + "?id=eq." + id, d.dump(), kim.erisim);
  }
  json odeme(const std::string& id, const std::string& tab, int64_t tutar, const char* yontem = "nakit") {
    return {{"id", id}, {"business_id", b_}, {"tab_id", tab}, {"tutar", tutar}, {"yontem", yontem}};
  }
  json kalem(const std::string& id, const std::string& tab, int64_t fiyat) {
    return {{"id", id}, {"business_id", b_}, {"tab_id", tab}, {"urun_ad", "Ayran"}, {"birim_fiyat", fiyat},
            {"miktar", 1}, {"durum", "yeni"}, {"ikram", 0}};
  }
  http::Yanit iade(const std::string& tab, const json& kalemler, const json& odemeler,
                   const std::optional<std::string>& istek = std::nullopt) {
    json p = {{"p_tab_id", tab}, {"p_kalemler", kalemler}, {"p_odemeler", odemeler}, {"p_sebep_id", "r1"}};
    if (istek) p["p_istek_id"] = *istek;
    return rpc(t_, "web_iade_et", p, a_.erisim);
  }

  http::TestIstemci t_;
  http::TestKullanici a_, w_, n_, o_;
  std::string b_;
};

TEST_F(ParaKurallari, WhatAHostileMemberOrASecondTillSendsIsRefusedAndLeavesNothing) {
  using I = std::function<http::Yanit()>;
  struct D {
    const char* ad;
    I yap;
    const char* kod;
    const char* mesaj;  // the start of the message
  };
  const D durumlar[] = {
      // Refunds: each entry with its amount, per method, within the chosen lines.
      {"a refund entry without an amount on an unpaid bill",
       [&] {
         return iade("t0", json::array(),
                     json::array({{{"yontem", "nakit"}}, {{"yontem", "nakit"}, {"tutar", 200000000000LL}}}));
       },
       "22023", "İade ödemesi geçersiz"},
      {"a card refund of a bill paid in cash",
       [&] { return iade("tk", json::array(), json::array({{{"yontem", "kart"}, {"tutar", 100}}})); }, "P0001",
       "Bu fişten kart olarak en çok 0,00 ₺ geri verilebilir"},
      {"more than the chosen line",
       [&] {
         return iade("t2", json::array({{{"kalem_id", "k3"}, {"miktar", 1}}}),
                     json::array({{{"yontem", "nakit"}, {"tutar", 10000}}}));
       },
       "P0001", "İade tutarı seçilen kalemlerin tutarını (40,00 ₺) aşıyor."},
      // Payments over REST are positive; a negative row is an exact void.
      {"a negative payment by a cashier",
       [&] { return ekle("payments", odeme("p-eksi", "ta", -5000), w_); }, "22023",
       "Ödeme tutarı sıfırdan büyük olmalı"},
      {"a payment of nothing", [&] { return ekle("payments", odeme("p-sifir", "ta", 0), w_); }, "22023",
       "Ödeme tutarı sıfırdan büyük olmalı"},
      {"a void larger than its payment",
       [&] {
         json p = odeme("p-iptal", "ta", -5000);
         p["iptal_of"] = "pa";
         return ekle("payments", p, a_);
       },
       "22023", "Ödeme iptali"},
      {"a void of a payment of another bill",
       [&] {
         json p = odeme("p-iptal2", "ta", -6000);
         p["iptal_of"] = "pk";
         return ekle("payments", p, a_);
       },
       "22023", "Ödeme iptali"},
      {"a negative tip", [&] { return ekle("bahsis", odeme("b-eksi", "ta", -500), w_); }, "22023",
       "Bahşiş tutarı sıfırdan büyük olmalı"},
      // A close needs the net covered or the write-off key.
      {"a waiter with no keys closes an unpaid bill",
       [&] { return yama("tabs", "ta", {{"durum", "kapali"}}, n_); }, "P0001",
       "Hesap ödenmeden kapatılamaz: 65,00 ₺ kalan."},
      {"a cashier closes a bill paid in part",
       [&] { return yama("tabs", "ta", {{"durum", "kapali"}, {"kapandi_at", "2026-01-01T00:00:00Z"}}, w_); }, "P0001",
       "Hesap ödenmeden kapatılamaz"},
      {"a discounted bill a kuruş short", [&] { return yama("tabs", "td", {{"durum", "kapali"}}, w_); }, "P0001",
       "Hesap ödenmeden kapatılamaz: 0,01 ₺ kalan."},
      // A closed or merged bill takes no new money row.
      {"a second till's payment of a closed bill",
       [&] { return ekle("payments", odeme("p-ikinci", "tk", 6000), w_); }, "P0001",
       "Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi. Alınan tutarı müşteriye iade edin ya da kasada "
       "ayrıca sayın."},
      {"a line added to a closed bill", [&] { return ekle("order_items", kalem("k-yeni", "tk", 3000), w_); }, "P0001",
       "Bu hesap başka bir cihazda kapatıldı; bu kalem eklenmedi."},
      {"a line added to a merged bill", [&] { return ekle("order_items", kalem("k-yeni", "tb", 3000), w_); }, "P0001",
       "Bu hesap başka bir hesapla birleştirildi; bu kalem eklenmedi."},
      {"a payment of a merged bill", [&] { return ekle("payments", odeme("p-ikinci", "tb", 3000), w_); }, "P0001",
       "Bu hesap başka bir hesapla birleştirildi; bu ödeme kaydedilmedi."},
      {"a line moved onto a closed bill", [&] { return yama("order_items", "ka", {{"tab_id", "tk"}}, a_); }, "P0001",
       "Bu hesap kapandı; kalemleri değiştirilemez."},
      {"a closed bill's line made cheaper", [&] { return yama("order_items", "kk", {{"birim_fiyat", 1}}, a_); },
       "P0001", "Bu hesap kapandı; kalemleri değiştirilemez."},
      {"a discount on a closed bill",
       [&] { return yama("tabs", "tk", {{"iskonto_tip", "tutar"}, {"iskonto_deger", 1000}}, a_); }, "P0001",
       "Bu hesap kapandı; indirimi değiştirilemez."},
      {"a tip on a bill closed on an earlier day", [&] { return ekle("bahsis", odeme("b-eski", "tu", 500), w_); },
       "P0001", "Bu hesabın bahşişi artık değiştirilemez"},
      // A same-day tip correction is the payments table's: its key, the
      // member's own bill unless he sees the turnover, the bill's kind, and
      // a void and a new row, never a change of the row.
      {"a waiter without the payment key corrects a closed bill's tip",
       [&] { return ekle("bahsis", odeme("b-garson", "tk", 500), n_); }, "42501",
       "Bu işlem için \"Ödeme al (tahsilat)\" yetkisi gerekir."},
      {"a cashier corrects the tip of a bill another opened",
       [&] { return ekle("bahsis", odeme("b-baska", "t2", 500), w_); }, "42501",
       "Başkasının açtığı kapalı hesabın bahşişini"},
      {"a closed cash bill's tip written as card",
       [&] { return ekle("bahsis", odeme("b-kart", "tk", 500, "kart"), w_); }, "22023",
       "Kapalı hesabın bahşişi hesabın ödendiği türle (nakit) yazılır."},
      {"a closed bill's tip raised by an update", [&] { return yama("bahsis", "b2", {{"tutar", 90000}}, a_); },
       "P0001", "Kapalı hesabın bahşiş kaydı değiştirilemez"},
      {"a closed bill's tip deleted",
       [&] { return t_.istek("DELETE", "/rest/v1/bahsis?id=eq.b2", "", a_.erisim); }, "P0001",
       "Kapalı hesabın bahşiş kaydı değiştirilemez"},
      {"a merged bill opened again over REST", [&] { return yama("tabs", "tb", {{"durum", "acik"}}, a_); }, "P0001",
       "Başka bir hesapla birleştirilmiş hesap"},
      // Opening a closed bill again needs the reopen key, as the procedure does.
      {"a cashier without the key opens a paid bill again", [&] { return yama("tabs", "tk", {{"durum", "acik"}}, w_); },
       "42501", "Bu işlem için \"Tabvela geri aç\" yetkisi gerekir."},
      {"a waiter cancels a closed bill", [&] { return yama("tabs", "t2", {{"durum", "iptal"}}, n_); }, "42501",
       "Bu işlem için \"Tabvela geri aç\" yetkisi gerekir."},
  };
  for (const auto& d : durumlar) {
    const std::string once = izler();
    const auto y = d.yap();
    EXPECT_EQ(kod(y), d.kod) << d.ad << ": " << y.govde;
    EXPECT_EQ(mesaj(y).rfind(d.mesaj, 0), 0u) << d.ad << ": " << mesaj(y);
    EXPECT_EQ(izler(), once) << d.ad << ": a refused write left a trace";
  }

  // A second close goes through and changes nothing: the first close's time
  // and closer stay.
  const std::string ilk = tek("SELECT concat_ws('/', kapandi_at, kapatan_user) FROM tabs WHERE id = 'tk'");
  const auto y = yama("tabs", "tk", {{"durum", "kapali"}, {"kapandi_at", "2020-01-01T00:00:00Z"}, {"kapatan_user", w_.id}},
                      w_);
  EXPECT_EQ(kod(y), "") << y.govde;
  EXPECT_EQ(tek("SELECT concat_ws('/', kapandi_at, kapatan_user) FROM tabs WHERE id = 'tk'"), ilk);
}

TEST_F(ParaKurallari, TheTillsOwnSequencesStillPass) {
  using I = std::function<http::Yanit()>;
  const std::pair<const char*, I> adimlar[] = {
      // A bill's life as the till uploads it: line, payment, close, the
      // lines set delivered after the close.
      {"the rest paid", [&] { return ekle("payments", odeme("p-kalan", "ta", 6500), w_); }},
      {"a line", [&] { return ekle("order_items", kalem("k-yeni", "ta", 2000), w_); }},
      {"its payment", [&] { return ekle("payments", odeme("p-yeni", "ta", 2000, "kart"), w_); }},
      {"the close", [&] { return yama("tabs", "ta", {{"durum", "kapali"}, {"kapatan_user", w_.id}}, w_); }},
      {"lines delivered after the close", [&] { return yama("order_items", "k-yeni", {{"durum", "teslim"}}, w_); }},
      {"the same payment sent again", [&] {
         return t_.istek("POST", "/rest/v1/payments?on_conflict=id", odeme("p-yeni", "ta", 2000, "kart").dump(),
                         w_.erisim, "resolution=ignore-duplicates");
       }},
      // The net after the bill discount, paid to the kuruş, closes.
      {"the discounted bill's last kuruş", [&] { return ekle("payments", odeme("pd2", "td", 1), w_); }},
      {"its close", [&] { return yama("tabs", "td", {{"durum", "kapali"}}, w_); }},
      // A tip corrected on the day of the close: the old one voided, the new one written.
      {"a tip", [&] { return ekle("bahsis", odeme("b1", "tk", 500), w_); }},
      {"its void", [&] {
         json b = odeme("b1-iptal", "tk", -500);
         b["iptal_of"] = "b1";
         return ekle("bahsis", b, w_);
       }},
      // A void of a payment on an open bill, by a member with the key.
      {"a bill opened again", [&] { return rpc(t_, "web_tab_geri_ac", {{"p_tab_id", "t0"}}, a_.erisim); }},
      {"a payment on it", [&] { return ekle("payments", odeme("p0", "t0", 6000), a_); }},
      {"that payment voided", [&] {
         json p = odeme("p0-iptal", "t0", -6000);
         p["iptal_of"] = "p0";
         return ekle("payments", p, a_);
       }},
      // The rest written off by the member who holds that key, then the close.
      {"the rest uncollected", [&] { return ekle("payments", odeme("p0-odenmez", "t0", 6000, "odenmez"), o_); }},
      {"the close of the written-off bill", [&] { return yama("tabs", "t0", {{"durum", "kapali"}}, o_); }},
      // A cancelled fiscal receipt opens its bill again by an update, by a
      // member with the reopen key.
      {"a closed bill opened again with the key", [&] { return yama("tabs", "tu", {{"durum", "acik"}}, a_); }},
  };
  for (const auto& [ad, yap] : adimlar) {
    const auto y = yap();
    EXPECT_EQ(kod(y), "") << ad << ": " << y.govde;
  }
  EXPECT_EQ(tek("SELECT concat_ws('/', durum, kapatan_user) FROM tabs WHERE id = 'ta'"), "kapali/" + w_.id);
  EXPECT_EQ(tek("SELECT sum(tutar) FROM payments WHERE tab_id = 'ta'"), "9500");
  EXPECT_EQ(tek("SELECT durum FROM tabs WHERE id = 't0'"), "kapali");

  // The owner holds the write-off key: an uncovered close is his to make.
  v().calistir("INSERT INTO tabs (id, business_id, durum, iskonto_deger) VALUES ('t9', $1, 'acik', 0)", {b_});
  v().calistir("INSERT INTO order_items (id, business_id, tab_id, birim_fiyat, miktar, ikram) VALUES ('k9', $1, 't9', 900, 1, 0)",
               {b_});
  EXPECT_EQ(kod(yama("tabs", "t9", {{"durum", "kapali"}}, a_)), "");
}

TEST_F(ParaKurallari, ARefundRetriedAfterALostAnswerIsBookedOnce) {
  const json odemeler = json::array({{{"yontem", "nakit"}, {"tutar", 2500}}});
  const auto ilk = iade("tk", json::array(), odemeler, std::string("istek-1"));
  ASSERT_EQ(kod(ilk), "") << ilk.govde;
  const auto tekrar = iade("tk", json::array(), odemeler, std::string("istek-1"));
  ASSERT_EQ(kod(tekrar), "") << tekrar.govde;
  EXPECT_EQ(json::parse(tekrar.govde), json::parse(ilk.govde)) << "a repeat answers the first result";
  EXPECT_EQ(tek("SELECT count(*) FROM tabs WHERE iade_of = 'tk'"), "1");
  EXPECT_EQ(tek("SELECT sum(p.tutar) FROM payments p JOIN tabs r ON r.id = p.tab_id WHERE r.iade_of = 'tk'"), "-2500");
  // The id belongs to that refund; a new attempt has its own.
  EXPECT_EQ(kod(iade("t2", json::array(), odemeler, std::string("istek-1"))), "22023");
  ASSERT_EQ(kod(iade("tk", json::array(), odemeler, std::string("istek-2"))), "");
  EXPECT_EQ(tek("SELECT count(*) FROM tabs WHERE iade_of = 'tk'"), "2");
  // A caller without an id works as before.
  EXPECT_EQ(kod(iade("tk", json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1000}}}))), "");
  EXPECT_EQ(kod(iade("tk", json::array(), json::array({{{"yontem", "nakit"}, {"tutar", 1}}}))), "P0001")
      << "6,000 given back: nothing is left";
}

}  // namespace
}  // namespace tabvela::sunucu::rpc
