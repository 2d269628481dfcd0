#include <gtest/gtest.h>

#include "app/data/adisyon/odeyip_kapat.h"
#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/yerel/kuyruk.h"

namespace tabvela::data::adisyon {
namespace {

// Bill 't1' with one unsent line, its opening already uploaded: what the
// action writes is the only thing queued.
class OdeyipKapat : public ParaIslemleri {
 protected:
  void SetUp() override {
    ParaIslemleri::SetUp();
    db().writeTransaction([](Islem& t) {
      t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar, durum) VALUES"
                " ('k1', 'b1', 't1', 'Çay', 3000, 2, 'yeni')");
    });
    while (auto i = siradakiIslem(db())) islemiTamamla(db(), i->no);
  }
  // Makes the statement that writes `tablo` fail, as a full disk or a kill
  // would at that step.
  void bozulsun(const std::string& olay) {
    db().execute("CREATE TEMP TRIGGER bozuk " + olay + " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  }
  std::string durum() { return *db().getAll("SELECT durum FROM tabs WHERE id = 't1'")[0].metin("durum"); }
  bool gonderildi() { return db().getAll("SELECT gonderildi_at FROM order_items WHERE id = 'k1'")[0].metin("gonderildi_at").has_value(); }
  OdeyipKapatGirdisi girdi() {
    return {.businessId = "b1", .tabId = "t1", .userId = std::string("u1"), .gonderilecekler = {"k1"}, .tutar = 6000,
            .yontem = "nakit", .bahsis = odeme::BahsisEki{500, "nakit", std::string("u2")}};
  }
};

// Whichever step fails (the last one, the close, among them), nothing of the
// action stays: no payment on an open bill, no tip, the line still unsent,
// nothing queued.
TEST_F(OdeyipKapat, AFailureAtAnyStepLeavesNothing) {
  const char* adimlar[] = {"AFTER UPDATE OF gonderildi_at ON main.order_items",
                           "AFTER INSERT ON main.bahsis", "AFTER INSERT ON main.payments",
                           "AFTER UPDATE OF durum ON main.tabs WHEN NEW.durum = 'kapali'"};
  for (const char* adim : adimlar) {
    SCOPED_TRACE(adim);
    bozulsun(adim);
    EXPECT_THROW(odeyipKapat(girdi()), std::exception);
    db().execute("DROP TRIGGER bozuk");
    EXPECT_TRUE(tum("payments").empty());
    EXPECT_TRUE(tum("bahsis").empty());
    EXPECT_EQ(durum(), "acik");
    EXPECT_FALSE(gonderildi());
    EXPECT_EQ(bekleyenIslemSayisi(db()), 0);
  }
}

// Succeeding, the send, the tip, the payment and the close go up as one
// upload transaction; without the key to close only the payment is written.
TEST_F(OdeyipKapat, ASuccessIsOneUploadTransaction) {
  const std::string id = odeyipKapat(girdi());
  EXPECT_EQ(durum(), "kapali");
  EXPECT_TRUE(gonderildi());
  ASSERT_EQ(bekleyenIslemSayisi(db()), 1);
  const auto islem = siradakiIslem(db());
  std::set<std::string> yazilan;
  for (const auto& g : islem->girdiler) yazilan.insert(g.tablo + " " + girdiTuruAdi(g.op));
  EXPECT_EQ(yazilan, (std::set<std::string>{"order_items PATCH", "bahsis PUT", "payments PUT", "tabs PATCH"}));
  const auto p = tum("payments");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].metin("id"), id);
  EXPECT_EQ(p[0].sayi("tutar"), 6000);
  islemiTamamla(db(), islem->no);

  openTab("b1", "m2", std::string("u1"), "t2");
  OdeyipKapatGirdisi g{.businessId = "b1", .tabId = "t2", .userId = std::string("u1"), .tutar = 1000, .yontem = "kart",
                       .kapat = false};
  odeyipKapat(g);
  EXPECT_EQ(*db().getAll("SELECT durum FROM tabs WHERE id = 't2'")[0].metin("durum"), "acik");
  EXPECT_EQ(db().getAll("SELECT count(*) AS n FROM payments WHERE tab_id = 't2'")[0].sayi("n"), 1);
}

// On account or from the balance: the customer link, the payment, the audit
// and the close stand or fall together.
TEST_F(OdeyipKapat, ACustomerCloseIsOneTransaction) {
  for (const auto tur : {MusteriKapanisi::veresiye, MusteriKapanisi::bakiye}) {
    bozulsun("AFTER UPDATE OF durum ON main.tabs WHEN NEW.durum = 'kapali'");
    EXPECT_THROW(musteriyleKapat(tur, "b1", "t1", 6000, "mu1", baglam()), std::exception);
    db().execute("DROP TRIGGER bozuk");
    EXPECT_TRUE(tum("payments").empty());
    EXPECT_TRUE(tum("islem_log").empty());
    EXPECT_FALSE(db().getAll("SELECT musteri_id FROM tabs WHERE id = 't1'")[0].metin("musteri_id"));
  }
  musteriyleKapat(MusteriKapanisi::bakiye, "b1", "t1", 6000, "mu1", baglam());
  EXPECT_EQ(durum(), "kapali");
  const auto p = tum("payments");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].metin("yontem"), "bakiye");
  EXPECT_EQ(p[0].metin("musteri_id"), "mu1");
  EXPECT_EQ(bekleyenIslemSayisi(db()), 1);
}

}  // namespace
}  // namespace tabvela::data::adisyon
