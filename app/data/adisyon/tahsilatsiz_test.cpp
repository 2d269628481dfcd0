#include <gtest/gtest.h>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/adisyon/tahsilatsiz.h"

namespace tabvela::data::adisyon {
namespace {

// A bill of three lines, one complimentary and one cancelled, closed
// without money: as a complimentary bill every live paying line becomes
// complimentary; as uncollected the rest is one 'odenmez' payment.
TEST_F(ParaIslemleri, ABillClosedWithoutMoneyKeepsItsReason) {
  db().yakalamadan([](Islem& t) {
    t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram) VALUES"
              " ('k1', 'b1', 't1', 'Çay', 3000, 2, 'teslim', 0), ('k2', 'b1', 't1', 'Kek', 2000, 1, 'teslim', 1),"
              " ('k3', 'b1', 't1', 'Su', 1000, 1, 'iptal', 0)");
  });
  IslemBaglami b = baglam();
  b.sebep = IKRAM_SEBEPLERI[2];
  EXPECT_EQ(hesabiIkramEt(b), 1);
  EXPECT_EQ(db().getAll("SELECT group_concat(id || '=' || ikram, ',') AS v FROM order_items ORDER BY id")[0].metin("v"),
            "k1=1,k2=1,k3=0");
  EXPECT_EQ(db().getAll("SELECT durum FROM tabs WHERE id = 't1'")[0].metin("durum"), "kapali");
  EXPECT_TRUE(tum("payments").empty());

  openTab("b1", "m2", std::string("u1"), "t2");
  tahsilEdilemediKapat("b1", "t2", 4500, {"b1", std::string("u1"), std::nullopt, std::nullopt});
  const auto p = tum("payments");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].metin("yontem"), "odenmez");
  EXPECT_EQ(p[0].sayi("tutar"), 4500);
  EXPECT_EQ(db().getAll("SELECT durum FROM tabs WHERE id = 't2'")[0].metin("durum"), "kapali");
  EXPECT_EQ(db().getAll("SELECT sebep FROM islem_log WHERE islem_tipi = 'odenmez'")[0].metin("sebep"), TAHSIL_EDILEMEDI);
  // Nothing to record: refused, the bill stays as it was.
  openTab("b1", "m3", std::string("u1"), "t3");
  EXPECT_THROW(tahsilEdilemediKapat("b1", "t3", 0, baglam()), std::invalid_argument);
  EXPECT_EQ(db().getAll("SELECT durum FROM tabs WHERE id = 't3'")[0].metin("durum"), "acik");
}

// A discounted line made complimentary loses its discount (the bill's folded
// discount with it): the bill closes with nothing to pay.
TEST_F(ParaIslemleri, AComplimentaryBillDropsItsLineDiscounts) {
  db().yakalamadan([](Islem& t) {
    t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram, iskonto_kurus,"
              " iskonto_indirim_id) VALUES ('k1', 'b1', 't1', 'Çay', 3000, 1, 'teslim', 0, 300, 'd1'),"
              " ('k2', 'b1', 't1', 'Kek', 2000, 1, 'teslim', 0, 0, NULL)");
    t.execute("UPDATE tabs SET iskonto_tip = 'tutar', iskonto_deger = 300, iskonto_kalem_toplam = 300 WHERE id = 't1'");
  });
  EXPECT_EQ(hesabiIkramEt(baglam()), 2);
  const auto k = tum("order_items");
  for (const auto& r : k) {
    EXPECT_EQ(r.sayi("ikram"), 1) << *r.metin("id");
    EXPECT_EQ(r.sayi("iskonto_kurus").value_or(0), 0) << *r.metin("id");
    EXPECT_FALSE(r.metin("iskonto_indirim_id")) << *r.metin("id");
  }
  const auto t = db().getAll("SELECT durum, COALESCE(iskonto_deger, 0) AS d FROM tabs WHERE id = 't1'");
  EXPECT_EQ(t[0].metin("durum"), "kapali");
  EXPECT_EQ(t[0].sayi("d"), 0);
}

// The close fails after the lines or the payment were written: the whole
// operation rolls back, so the bill is never half closed without money.
TEST_F(ParaIslemleri, AFailedCloseLeavesNothingOfACloseWithoutMoney) {
  db().yakalamadan([](Islem& t) {
    t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum, ikram) VALUES"
              " ('k1', 'b1', 't1', 'Çay', 3000, 1, 'teslim', 0)");
    t.execute("CREATE TRIGGER _test_kapanis_bozuk BEFORE UPDATE OF durum ON tabs BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  const auto logSayisi = [&] { return db().getAll("SELECT count(*) AS n FROM islem_log")[0].sayi("n"); };
  const auto once = logSayisi();
  EXPECT_ANY_THROW(hesabiIkramEt(baglam()));
  EXPECT_EQ(tum("order_items")[0].sayi("ikram"), 0);
  EXPECT_ANY_THROW(tahsilEdilemediKapat("b1", "t1", 3000, baglam()));
  EXPECT_TRUE(tum("payments").empty());
  EXPECT_EQ(logSayisi(), once);
  EXPECT_EQ(db().getAll("SELECT durum FROM tabs WHERE id = 't1'")[0].metin("durum"), "acik");
}

}  // namespace
}  // namespace tabvela::data::adisyon
