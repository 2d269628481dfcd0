// Stamps written by the backend when a bill closes: once per bill however
// often the close arrives, only for a live, not complimentary, marked line,
// within the campaign's days in Turkey's time; and the balance query.
#include <gtest/gtest.h>

#include "app/data/satis_kurallari/yazma_test_tabani.h"

#include "app/data/satis_kurallari/sadakat.h"

namespace tabvela::data::satis_kurallari {
namespace {

using ikiz::bitmis;

// Gives the tests two customers, one marked and one unmarked product, and a campaign, plus helpers
// that close a bill and read back its stamps.
class SadakatYazma : public KuralYazmaTabani {
 protected:
  void SetUp() override {
    IkizTabani::SetUp();
    // A skip inside the base SetUp only leaves that function, so without this check the writes
    // below would still run.
    if (IsSkipped()) return;
    yazSunucuda("musteriler", {{{"id", "m1"}, {"ad", "Ayşe"}}, {{"id", "m2"}, {"ad", "Can"}}});
    yazSunucuda("products", {{{"id", "kahve"}, {"ad", "Kahve"}, {"fiyat", 5000}, {"aktif", 1}},
                             {{"id", "su"}, {"ad", "Su"}, {"fiyat", 1000}, {"aktif", 1}}});
    // Only kahve earns stamps; su stays unmarked as the counterexample.
    bitmis(setProductDamgaToplu({"kahve"}, true));
    // The target of 2 is small enough to reach with two earning bills, and the start day sets the
    // window's edge for the time zone cases.
    bitmis(addSadakatKampanya("k1", isletme_, {.ad = "10 kahve 1 bedava", .hedef = 2, .baslangicGun = "2026-01-02"}));
  }
  // A bill of customer `musteri` with one line, closed at `kapandi` (UTC).
  void kapat(const std::string& tab, const std::string& musteri, const std::string& urun, int ikram,
             const std::string& kapandi) {
    // The bill is stored open, then given its line, and closed last by an update, because the
    // stamp is decided at the moment of closing and the line has to be there by then.
    yazSunucuda("tabs", {{{"id", tab}, {"durum", "acik"}, {"tip", "dogrudan"}, {"musteri_id", musteri}}});
    yazSunucuda("order_items", {{{"id", tab + "-1"}, {"tab_id", tab}, {"product_id", urun}, {"urun_ad", urun},
                                 {"miktar", 1}, {"birim_fiyat", 5000}, {"ikram", ikram}, {"durum", "teslim"}}});
    calistir("UPDATE tabs SET durum = 'kapali', kapandi_at = $2::timestamptz WHERE id = $1", {tab, kapandi});
  }
  std::string damga(const std::string& tab) {
    return sql("SELECT count(*) FROM sadakat_hareket WHERE tab_id = $1", {tab});
  }
  // Calls the balance procedure without the screen hook but reads the answer with the same
  // sadakatBakiyesi.
  SadakatBakiye bakiye(const std::string& musteri) {
    const auto& c = bitmis(sunucu::backend().rpc(
        "web_sadakat_bakiye", nlohmann::json({{"p_business_id", isletme_}, {"p_musteri_id", musteri}}).dump()));
    EXPECT_FALSE(c.hata);
    return sadakatBakiyesi(nlohmann::json::parse(c.veri));
  }
};

TEST_F(SadakatYazma, AStampPerClosedBillOnlyWhenEarnedWithinTheWindowInTurkeysTime) {
  struct D {
    const char* ne;
    const char* tab;
    const char* urun;
    int ikram;
    const char* kapandi;
    const char* beklenen;
  };
  // Only t1 and t4 earn, which makes the balance of 2 checked at the end. For t5, 20:30 UTC is
  // 23:30 on the 1st in Turkey, half an hour before the campaign starts.
  const D durumlar[] = {
      {"marked product", "t1", "kahve", 0, "2026-03-01T10:00:00Z", "1"},
      {"unmarked product", "t2", "su", 0, "2026-03-01T10:00:00Z", "0"},
      {"marked but complimentary", "t3", "kahve", 1, "2026-03-01T10:00:00Z", "0"},
      // 21:30 UTC on the 1st is 00:30 on the 2nd in Turkey: inside the window.
      {"just after local midnight of the first day", "t4", "kahve", 0, "2026-01-01T21:30:00Z", "1"},
      {"just before it", "t5", "kahve", 0, "2026-01-01T20:30:00Z", "0"},
  };
  for (const auto& d : durumlar) {
    kapat(d.tab, "m1", d.urun, d.ikram, d.kapandi);
    EXPECT_EQ(damga(d.tab), d.beklenen) << d.ne;
  }
  // The close again (a retried upload) and a reopen and close: still one stamp.
  calistir("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");
  calistir("UPDATE tabs SET durum = 'acik' WHERE id = 't1'");
  calistir("UPDATE tabs SET durum = 'kapali' WHERE id = 't1'");
  EXPECT_EQ(damga("t1"), "1");
  const SadakatBakiye b = bakiye("m1");
  // Two stamps against a target of 2: reaching the target exactly is enough for the reward.
  EXPECT_EQ(b.bakiye, 2);
  EXPECT_EQ(b.hedef, 2);
  EXPECT_TRUE(b.odulHazir);
  // This customer has no bills at all, so the balance is 0 and no reward is due.
  const SadakatBakiye yok = bakiye("m2");
  EXPECT_EQ(yok.bakiye, 0);
  EXPECT_FALSE(yok.odulHazir);
}

TEST_F(SadakatYazma, MembersCannotWriteStampsAndBadCampaignsAreRefused) {
  const auto& h = bitmis(sunucu::backend()
                             .tablo("sadakat_hareket")
                             .ekle(nlohmann::json({{"id", "x"}, {"business_id", isletme_}, {"musteri_id", "m1"},
                                                   {"tip", "kazanim"}, {"miktar", 100}})
                                       .dump())
                             .calistir());
  ASSERT_TRUE(h.hata);
  struct D {
    const char* ne;
    SadakatKampanya k;
    const char* mesaj;
  };
  // updateSadakatKampanya does not run kampanyaHatalari, so these values reach the backend and its
  // own messages come back. 2026-02-30 has the right shape, but February 2026 ends on the 28th.
  const D durumlar[] = {
      {"target 0", {.ad = "A", .hedef = 0}, "Hedef damga sayısı 1 ile 1000 arasında olmalı."},
      {"end before start", {.ad = "A", .baslangicGun = "2026-02-02", .bitisGun = "2026-02-01"},
       "Bitiş tarihi başlangıçtan önce olamaz."},
      {"not a day", {.ad = "A", .baslangicGun = "2026-02-30"}, "Geçersiz tarih."},
  };
  for (const auto& d : durumlar) {
    // The error is kept in the finished Soz, so the test first makes sure there is one; rethrowing
    // a null exception pointer is undefined.
    auto s = updateSadakatKampanya("k1", d.k);
    ASSERT_TRUE(s.bitti());
    ASSERT_TRUE(s.hataliMi()) << d.ne;
    try {
      std::rethrow_exception(s.hata());
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), d.mesaj) << d.ne;
    }
  }
  // No case carries a target of 2: the first has 0, the others the default 10. Any update that
  // slipped through would therefore show here.
  EXPECT_EQ(sql("SELECT hedef FROM sadakat_kampanya WHERE id = 'k1'"), "2");
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
