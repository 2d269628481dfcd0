#include "app/data/mutfak/baski_uzlastir.h"

#include <gtest/gtest.h>

#include "app/base/hata_kuyusu.h"
#include "app/base/tarih.h"
#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/yerel/yerel_db.h"

namespace tabvela::data::mutfak {
namespace {

// A business with a kitchen centre printing through profile P (printer y1),
// a bar centre without a profile, a table; lines sent through the local
// operations, which run the planner after their commit. The clock is ours.
class BaskiUzlastir : public ::testing::Test {
 protected:
  void SetUp() override {
    yerelDbAyarla(Veritabani::ac(":memory:"));
    cihazKimligiAyarla("cihaz-1");
    base::saatKaynagiAyarla([this] { return saat_; });
    base::hatalariTemizle();
    baskiPlanlayicisiniKur();
    db().yakalamadan([](Islem& t) {
      t.execute("INSERT INTO pos_yapilandirmalari (id, business_id, varsayilan, servis_akisi)"
                " VALUES ('yap-v', 'b1', 1, 'aninda')");
      t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1')");
      t.execute("INSERT INTO uretim_merkezleri (id, business_id, ad, yazdirma_profili_id)"
                " VALUES ('mutfak', 'b1', 'Mutfak', 'P'), ('bar', 'b1', 'Bar', NULL)");
      t.execute("INSERT INTO yazdirma_profilleri (id, business_id, ad, aktif) VALUES ('P', 'b1', 'Mutfak', 1)");
      t.execute("INSERT INTO yazicilar (id, business_id, ad, aktif) VALUES ('y1', 'b1', 'Mutfak yazıcısı', 1)");
      t.execute("INSERT INTO yazdirma_profili_yazici (id, business_id, profil_id, yazici_id, sira)"
                " VALUES ('py1', 'b1', 'P', 'y1', 0)");
    });
    adisyon::openTab("b1", "m1", std::string("u1"), "t1");
  }
  void TearDown() override {
    baskiPlanlayiciAyarla({});
    yerelDbAyarla(nullptr);
    base::saatKaynagiAyarla({});
  }
  Veritabani& db() { return *yerelDb(); }
  void saniye(int s) { saat_ = T0 + s * 1000; }
  std::vector<std::string> sat(const adisyon::SatisUrunu& u, const adisyon::KalemBaglami& b = {}) {
    return adisyon::addItem("b1", "t1", u, std::string("u1"), true, {}, std::nullopt, b);
  }
  // Each job as "state ready-time batches".
  std::vector<std::string> isler() {
    std::vector<std::string> o;
    for (const auto& r : db().getAll(
             "SELECT j.durum, j.hazir_at, j.merkez_id, j.tip, (SELECT count(*) FROM baski_isi_partileri p"
             " WHERE p.is_id = j.id) AS n FROM baski_isleri j ORDER BY j.created_at, j.rowid"))
      o.push_back(r.metin("tip").value_or("") + " " + r.metin("merkez_id").value_or("-") + " " +
                  r.metin("durum").value_or("") + " " + r.metin("hazir_at").value_or("") + " " +
                  std::to_string(r.sayi("n").value_or(0)));
    return o;
  }

  static inline const base::ZamanMs T0 = *base::utcMetinDate("2026-12-16 11:00:00");
  base::ZamanMs saat_ = T0;
  const adisyon::SatisUrunu kofte_{std::string("p1"), "Köfte", 25000, std::string("mutfak"), 10, std::string("mutfak"), {}};
  const adisyon::SatisUrunu cay_{std::string("p2"), "Çay", 2500, std::string("bar"), 10, std::string("bar"), {}};
};

TEST_F(BaskiUzlastir, QuickServiceSendsJoinOneWaitingJob) {
  sat(kofte_);
  saniye(10);
  sat(kofte_);
  sat(cay_);  // the bar has no print profile: its lines make no job
  saniye(20);
  sat(kofte_);
  EXPECT_EQ(isler(), (std::vector<std::string>{"bilet mutfak bekliyor 2026-12-16 11:00:35 3"}));
  saniye(40);
  sat(kofte_);
  EXPECT_EQ(isler(), (std::vector<std::string>{"bilet mutfak bekliyor 2026-12-16 11:00:35 3",
                                               "bilet mutfak bekliyor 2026-12-16 11:00:55 1"}));
  // A repeated run over the same sends adds nothing.
  EXPECT_EQ(baskiUzlastir("b1"), (UzlastirmaSonucu{0, 0, 5}));
  EXPECT_TRUE(base::sonHatalariAl().empty());
}

TEST_F(BaskiUzlastir, SendGateMakesAJobPerSendReadyAtOnce) {
  db().execute("UPDATE pos_yapilandirmalari SET servis_akisi = 'gonder'");
  const auto a = sat(kofte_, {.gonderimKapisi = true});
  EXPECT_TRUE(isler().empty());  // not sent yet
  adisyon::sendItems(a);
  saniye(5);
  adisyon::sendItems(sat(kofte_, {.gonderimKapisi = true}));
  EXPECT_EQ(isler(), (std::vector<std::string>{"bilet mutfak bekliyor 2026-12-16 11:00:00 1",
                                               "bilet mutfak bekliyor 2026-12-16 11:00:05 1"}));
}

TEST_F(BaskiUzlastir, CancelledAndOldSendsAreNotPlanned) {
  db().yakalamadan([](Islem& t) {
    t.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, prep_station, merkez_id, durum,"
              " gonderim_id, gonderildi_at) VALUES"
              " ('i1', 'b1', 't1', 'Köfte', 'mutfak', 'mutfak', 'iptal', 'g-iptal', '2026-12-16 10:59:00'),"
              " ('i2', 'b1', 't1', 'Köfte', 'mutfak', 'mutfak', 'yeni', 'g-eski', '2026-12-16 10:29:59'),"
              " ('i3', 'b1', 't1', 'Su', 'yok', 'mutfak', 'teslim', 'g-yok', '2026-12-16 10:59:00'),"
              " ('i4', 'b1', 't1', 'Köfte', 'mutfak', 'mutfak', 'yeni', 'g-iso', '2026-12-16T10:59:30.000Z')");
  });
  EXPECT_EQ(baskiUzlastir("b1"), (UzlastirmaSonucu{1, 0, 1}));
  // Only the ISO-stamped send from another device remains, ready 15 s after it.
  EXPECT_EQ(isler(), (std::vector<std::string>{"bilet mutfak bekliyor 2026-12-16 10:59:45 1"}));
  EXPECT_EQ(baskiUzlastir(""), (UzlastirmaSonucu{}));
}

TEST_F(BaskiUzlastir, AFailedRunLeavesNoPartialJobAndTheSaleStands) {
  db().yakalamadan([](Islem& t) {
    t.execute("CREATE TRIGGER bozuk BEFORE INSERT ON baski_isi_partileri BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
  });
  EXPECT_EQ(sat(kofte_).size(), 1u);
  EXPECT_TRUE(isler().empty());
  ASSERT_EQ(base::sonHatalariAl().size(), 1u);
  // Once the fault is gone the next run picks the send up.
  db().yakalamadan([](Islem& t) { t.execute("DROP TRIGGER bozuk"); });
  EXPECT_EQ(baskiUzlastir("b1").yeni, 1);
}

}  // namespace
}  // namespace tabvela::data::mutfak
