// Tip payouts against a real backend: the balance, a payout above it refused
// without the screen's confirmation, a payout to someone outside the business
// refused, a reversal once and never of a reversal, repeats answered with
// the first record, the rows closed to every other write; and the day of a
// tip counted in Turkey's time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/data/satis_kurallari/bahsis.h"
#include "app/data/satis_kurallari/yazma_test_tabani.h"

namespace tabvela::data::satis_kurallari {
namespace {

using ikiz::bitmis;
using nlohmann::json;

class BahsisYazma : public KuralYazmaTabani {
 protected:
  void SetUp() override {
    KuralYazmaTabani::SetUp();
    if (IsSkipped()) return;
    yazSunucuda("tabs", {{{"id", "t1"}, {"durum", "kapali"}, {"tip", "dogrudan"}}});
    // 50,00 of tips, 10,00 of them taken at 00:30 on the 2nd in Turkey (21:30 UTC on the 1st).
    yazSunucuda("bahsis", {{{"id", "b1"}, {"tab_id", "t1"}, {"yontem", "nakit"}, {"garson_user", kullanici_}, {"tutar", 4000},
                            {"created_at", "2026-03-01T10:00:00Z"}},
                           {{"id", "b2"}, {"tab_id", "t1"}, {"yontem", "kart"}, {"garson_user", kullanici_}, {"tutar", 1000},
                            {"created_at", "2026-03-01T21:30:00Z"}}});
  }
  json rpc(const std::string& ad, json p) {
    p["p_business_id"] = isletme_;
    const auto& c = bitmis(sunucu::backend().rpc(ad, p.dump()));
    EXPECT_FALSE(c.hata) << ad << ": " << (c.hata ? c.hata->message : "");
    return json::parse(c.veri);
  }
  BahsisOde ode(const std::string& id, int64_t tutar, bool onay = false) {
    return {.id = id, .businessId = isletme_, .garsonUser = kullanici_, .tutar = tutar, .not_ = "  avans ", .fazlaOnay = onay};
  }
};

TEST_F(BahsisYazma, PayoutsAndReversalsKeepTheBalanceHonest) {
  EXPECT_EQ(hataMetni(bahsisOde(ode("o1", 3000))), "");
  EXPECT_EQ(hataMetni(bahsisOde(ode("o1", 3000))), "");  // a repeat: the same payout
  EXPECT_EQ(sql("SELECT count(*) || ':' || sum(tutar) || ':' || max(not_) FROM bahsis_odeme"), "1:3000:avans");
  struct D {
    const char* ne;
    BahsisOde o;
    const char* hata;
  };
  const D durumlar[] = {
      {"above the balance", ode("o2", 2500), "P0001 Tutar kalan bahşişten fazla (kalan 2000)."},
      {"nothing", ode("o3", 0), "22023 Sıfırdan büyük bir tutar gir."},
      {"someone of no business of ours",
       {.id = "o4", .businessId = isletme_, .garsonUser = "baska-biri", .tutar = 100},
       "P0001 Personel bu işletmede bulunamadı."},
      {"above it after the confirmation", ode("o5", 2500, true), ""},
  };
  for (const auto& d : durumlar) EXPECT_EQ(hataMetni(bahsisOde(d.o)), d.hata) << d.ne;
  const json bakiye = rpc("web_bahsis_bakiye", json::object());
  ASSERT_EQ(bakiye.size(), 1u);
  EXPECT_EQ(bakiye[0]["toplanan"], 5000);
  EXPECT_EQ(bakiye[0]["odenen"], 5500);
  EXPECT_EQ(bakiye[0]["kalan"], -500);

  EXPECT_EQ(hataMetni(bahsisOdemeIptal("r1", isletme_, "o5")), "");
  EXPECT_EQ(hataMetni(bahsisOdemeIptal("r1", isletme_, "o5")), "");  // a repeat
  EXPECT_EQ(hataMetni(bahsisOdemeIptal("r2", isletme_, "o5")), "P0001 Bu ödeme zaten geri alınmış.");
  EXPECT_EQ(hataMetni(bahsisOdemeIptal("r3", isletme_, "r1")), "P0001 Bir iptal kaydı geri alınamaz.");
  EXPECT_EQ(sql("SELECT tutar || ':' || yontem || ':' || not_ FROM bahsis_odeme WHERE id = 'r1'"), "-2500:nakit:iptal (ters kayıt)");
  const json son = rpc("web_bahsis_odemeler", {{"p_limit", 8}});
  ASSERT_EQ(son.size(), 3u);
  EXPECT_EQ(son[0]["id"], "r1");

  // No member writes or reads the rows directly.
  const auto& g = bitmis(sunucu::backend().tablo("bahsis_odeme").guncelle(R"({"tutar":1})").esit("id", "o1").calistir());
  EXPECT_TRUE(g.hata);
  EXPECT_EQ(sql("SELECT tutar FROM bahsis_odeme WHERE id = 'o1'"), "3000");
}

TEST_F(BahsisYazma, TheTipDayIsTurkeys) {
  const json g = rpc("web_bahsis_gunluk", json::object());
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0]["gun"], "2026-03-01");
  EXPECT_EQ(g[0]["toplam"], 4000);
  EXPECT_EQ(g[1]["gun"], "2026-03-02");
  EXPECT_EQ(g[1]["toplam"], 1000);
}

}  // namespace
}  // namespace tabvela::data::satis_kurallari
