// The delivery-platform writes online against a real backend: a command
// with its parameters, and an order's lines written twice left once.
#include "app/data/platform/platform_yazmalari.h"

#include "app/data/platform/paket_verisi.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/yazma_test_tabani.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/satis_cozum.h"

namespace tabvela::data::platform {

using namespace cevrimici;
using sunucu::bitmis;

namespace {

using adisyon::IkizYazma;

// The platform's order ps1 of connection bg1, as the backend records it.
class PlatformKomutlari : public IkizYazma {
 protected:
  void SetUp() override {
    IkizYazma::SetUp();
    if (IsSkipped()) return;
    yazSunucuda("platform_baglantilari", {{{"id", "bg1"}, {"ad", "Sanal"}, {"platform", "sanal"}}});
    yazSunucuda("platform_siparisleri", {{{"id", "ps1"}, {"baglanti_id", "bg1"}, {"tab_id", "tab1"}}});
  }
};

TEST_F(PlatformKomutlari, ACommandIsQueuedWithTheBackendsDefaults) {
  const std::string U = kullanici_;
  bitmis(platformKomutYazCevrimici({isletme_, "bg1", "ps1", "hazir", std::nullopt, U, "pk-1"}));
  bitmis(platformKomutYazCevrimici({isletme_, "bg1", "ps1", "reddet", std::string(R"({"neden_id":621})"), U, "pk-2"}));
  const auto& k = bitmis(sunucu::backend().tablo("platform_komutlari").sec("tur,parametre,isteyen_user,baglanti_id,durum,deneme").sirala("tur").calistir());
  ASSERT_FALSE(k.hata);
  EXPECT_EQ(json::parse(k.veri), json::parse(R"([{"tur":"hazir","parametre":{},"isteyen_user":")" + U +
                                             R"(","baglanti_id":"bg1","durum":"bekliyor","deneme":0},)"
                                             R"({"tur":"reddet","parametre":{"neden_id":621},"isteyen_user":")" +
                                             U + R"(","baglanti_id":"bg1","durum":"bekliyor","deneme":0}])"));
}

TEST_F(PlatformKomutlari, ACommandRetriedAfterALostAnswerIsQueuedOnce) {
  const PlatformKomutu k{isletme_, "bg1", "ps1", "reddet", std::string(R"({"neden_id":621})"), kullanici_, "pk-1"};
  ilkCevabiKaybet("platform_komutlari");
  auto ilk = platformKomutYazCevrimici(k);
  ASSERT_TRUE(ilk.bitti());
  EXPECT_TRUE(ilk.hataliMi());
  bitmis(platformKomutYazCevrimici(k));
  EXPECT_EQ(sql("SELECT count(*) FROM platform_komutlari"), "1");
  auto yeni = k;
  yeni.id = "pk-2";
  bitmis(platformKomutYazCevrimici(yeni));
  EXPECT_EQ(sql("SELECT count(*) FROM platform_komutlari"), "2");
}

TEST_F(IkizYazma, APlatformOrderWrittenTwiceLeavesItsLinesOnce) {
  platformKalemUreticiAyarla([](const Satir& s) {
    const std::string id = "ps-" + s.metin("id").value_or("");
    return std::vector<PlatformKalemi>{{id + "-0", std::string("p-burger"), "Burger", 20000, "g-1", std::nullopt, std::nullopt},
                                       {id + "-0-0", std::nullopt, "Ekstra peynir", 1500, "g-1", id + "-0", std::nullopt}};
  });
  const auto siparis = satirYap({"id", "business_id", "tab_id"}, {std::string("ps1"), isletme_, std::string("tab1")});
  auto kaynak = bosCozumKaynak();
  kaynak.urunler["p-burger"] = {"p-burger", std::string("izgara"), 20, std::nullopt, std::nullopt, false};
  EXPECT_EQ(bitmis(platformKalemleriniYazCevrimici(siparis, kaynak, true)), 2);
  EXPECT_EQ(bitmis(platformKalemleriniYazCevrimici(siparis, kaynak, true)), 2);
  const auto k = bitmis(tanim::sunucudanOku(adisyon::TAB_ITEMS, isletme_, {std::string("tab1")}));
  ASSERT_EQ(k.size(), 2u);
  std::vector<std::string> satirlar;
  for (const auto& s : k)
    satirlar.push_back(s.metin("id").value_or("") + " " + s.metin("prep_station").value_or("-") + " " +
                       s.metin("durum").value_or("") + " " + std::to_string(s.sayi("miktar").value_or(0)) + " " +
                       std::to_string(s.sayi("ikram").value_or(9)) + " " + s.metin("modifier_parent_id").value_or("-") +
                       (s.metin("gonderildi_at") ? " gönderildi" : ""));
  std::sort(satirlar.begin(), satirlar.end());
  EXPECT_EQ(satirlar, (std::vector<std::string>{"ps-ps1-0 izgara yeni 1 0 - gönderildi",
                                                 "ps-ps1-0-0 izgara yeni 1 0 ps-ps1-0 gönderildi"}));
  // No lines built: nothing sent.
  platformKalemUreticiAyarla([](const Satir&) { return std::vector<PlatformKalemi>{}; });
  const size_t gonderilen = s_.ag().gidenler.size();
  EXPECT_EQ(bitmis(platformKalemleriniYazCevrimici(siparis, kaynak, true)), 0);
  EXPECT_EQ(s_.ag().gidenler.size(), gonderilen);
}


// A delivery bill moved to delivered and back: its live lines follow, a
// cancelled one stays as it was.
TEST_F(IkizYazma, ADeliveryStepDeliversTheLinesAndAStepBackReturnsThem) {
  yaz("tabs", {{{"id", "tp"}, {"durum", "acik"}, {"tip", "paket"}, {"paket_durum", "hazir"}}});
  yaz("order_items", {{{"id", "k1"}, {"tab_id", "tp"}, {"durum", "yeni"}, {"urun_ad", "A"}, {"birim_fiyat", 100}, {"miktar", 1}},
                      {{"id", "k2"}, {"tab_id", "tp"}, {"durum", "hazir"}, {"urun_ad", "B"}, {"birim_fiyat", 100}, {"miktar", 1}},
                      {{"id", "k3"}, {"tab_id", "tp"}, {"durum", "iptal"}, {"urun_ad", "C"}, {"birim_fiyat", 100}, {"miktar", 1}}});
  const auto hal = [&] {
    return sql("SELECT (SELECT paket_durum FROM tabs WHERE id = 'tp') || ' ' || string_agg(durum, ',' ORDER BY id)"
               " FROM order_items WHERE tab_id = 'tp'");
  };
  bitmis(setPaketDurum("tp", "teslim", "hazir"));
  EXPECT_EQ(hal(), "teslim teslim,teslim,iptal");
  bitmis(setPaketDurum("tp", "hazir", "teslim"));
  EXPECT_EQ(hal(), "hazir hazir,hazir,iptal");
  bitmis(setPaketDurum("tp", "hazirlaniyor", "hazir"));
  EXPECT_EQ(hal(), "hazirlaniyor hazir,hazir,iptal");
}

}  // namespace
}  // namespace tabvela::data::platform
