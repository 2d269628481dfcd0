#include "app/data/kasa/bekleyen_nakit.h"

#include <gtest/gtest.h>

#include <map>

#include "app/data/adisyon/para_islemleri_tabani.h"
#include "app/data/odeme/odeme_islemleri.h"
#include "app/data/yerel/yukleme.h"

namespace tabvela::data::kasa {
namespace {

using adisyon::ParaIslemleri;

// Bill 't1' of 'b1' paid in every kind that matters to the drawer: cash, a
// card, a meal card counted in the drawer, a voided cash payment; and a cash
// payment of another business on the same till.
class KasaKuyrukTesti : public ParaIslemleri {
 protected:
  void SetUp() override {
    ParaIslemleri::SetUp();
    db().yakalamadan([](Islem& t) {
      t.execute("INSERT INTO payment_methods (id, business_id, ad, tip, kasada_sayilir) VALUES"
                " ('y-kart', 'b1', 'Kart', 'kart', 0), ('y-yemek', 'b1', 'Yemek kartı', 'diger', 1)");
    });
    while (auto i = siradakiIslem(db())) islemiTamamla(db(), i->no);
    nakit_ = odeme::recordPayment("b1", "t1", 6000, "nakit", std::string("u1"), std::nullopt);
    kart_ = odeme::recordPayment("b1", "t1", 2000, "kart", std::string("u1"), std::string("y-kart"));
    yemek_ = odeme::recordPayment("b1", "t1", 1500, "diger", std::string("u1"), std::string("y-yemek"));
    odeme::voidPayment({nakit_, 6000, "nakit"}, baglam());
    odeme::recordPayment("b2", "t9", 999, "nakit", std::string("u1"), std::nullopt);
  }
  // Uploads the queue with the backend's answer per payment id (success for
  // anything else), writing refusals to the inbox as the upload driver does.
  void yukle(const std::map<std::string, RestSonucu>& cevaplar) {
    while (auto i = siradakiIslem(db())) {
      std::vector<std::string> ids;
      for (const auto& g : i->girdiler) ids.push_back(g.kayitId);
      YuklemeOturumu o(*i);
      size_t k = 0;
      while (auto istek = o.siradaki()) {
        const auto it = cevaplar.find(ids.at(k++));
        o.sonuc(it != cevaplar.end() ? it->second : RestSonucu{.basarili = true, .etkilenen = 1, .durum = 201});
      }
      ASSERT_TRUE(o.bitti());
      redleriYaz(db(), o.redler(), std::string("u1"));
      islemiTamamla(db(), i->no);
    }
  }
  std::vector<NakitTahsilat> reddedilenler(const std::string& baslangic) {
    const Sorgu s = reddedilenNakitSorgusu("b1");
    return reddedilenNakit(db().getAll(s.sql, s.parametreler), baslangic);
  }
  static RestSonucu red(const char* kod, const char* mesaj) {
    return {.kod = std::string(kod), .mesaj = mesaj, .durum = 400};
  }
  std::string nakit_, kart_, yemek_;
};

// Queued: the business's cash, the meal card counted in the drawer and the
// void (negative); not the card, not another business's. Uploaded, none.
TEST_F(KasaKuyrukTesti, QueuedCashIsWhatTheDrawerWaitsFor) {
  const auto b = bekleyenNakitTahsilatlar(db(), "b1");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].id, nakit_);
  EXPECT_EQ(b[0].tabId, "t1");
  EXPECT_EQ(b[1].id, yemek_);
  EXPECT_EQ(ozetle(b), (NakitOzeti{3, 1500}));
  yukle({});
  EXPECT_TRUE(bekleyenNakitTahsilatlar(db(), "b1").empty());
}

// The bill was closed on another device: the cash and the meal card are
// refused into the inbox with their amounts, and the close of the window
// they were refused in counts them; the card is not cash, and a payment the
// backend holds already (23505) is counted there, not here.
TEST_F(KasaKuyrukTesti, RefusedCashInTheInboxIsCountedInItsWindow) {
  const RestSonucu kapandi = red("P0001", "Bu hesap başka bir cihazda kapatıldı; para iade edilmeli.");
  yukle({{nakit_, kapandi}, {kart_, kapandi}, {yemek_, red("23505", "var")}});
  ASSERT_EQ(db().getAll("SELECT * FROM senkron_reddi WHERE tablo = 'payments'").size(), 3u);
  const auto r = reddedilenler("2026-12-15T11:00:00.000Z");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].id, nakit_);
  EXPECT_EQ(r[0].tutar, 6000);
  EXPECT_EQ(r[0].mesaj, "Bu hesap başka bir cihazda kapatıldı; para iade edilmeli.");
  // Refused at 12:00:00: a window from that moment has it, a later one not.
  EXPECT_EQ(reddedilenler("2026-12-15T12:00:00.000Z").size(), 1u);
  EXPECT_TRUE(reddedilenler("2026-12-15T12:00:00.001Z").empty());
}

}  // namespace
}  // namespace tabvela::data::kasa
