// The online writes against a real backend: what each changes, the audit
// row each leaves (and that a write with nothing to change leaves none), a
// platform order written twice, and a refused write thrown to the caller.
#include "app/data/ikiz/yazmalar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/data/adisyon/okumalar.h"
#include "app/data/deneme/ikiz_test_tabani.h"
#include "app/data/cevrimici/satir_bicimi.h"
#include "app/data/hub/hata.h"
#include "app/data/kasa/okumalar.h"
#include "app/data/satis_cozum.h"

namespace tabvela::data::ikiz {

using namespace cevrimici;
namespace {

class IkizYazma : public IkizTabani {
 protected:
  void SetUp() override {
    IkizTabani::SetUp();
    if (IsSkipped()) return;
    yaz("musteriler", {{{"id", "mu1"}, {"ad", "Zeynep"}}, {{"id", "mu2"}, {"ad", "Can"}}});
    yaz("tabs", {{{"id", "tab1"}, {"durum", "acik"}, {"table_id", "t1"}, {"acan_user", kullanici_}}});
  }
  // The audit rows as "tip hedef_tip hedef_id tab_id tutar eski yeni actor".
  std::vector<std::string> denetim() {
    const auto& c = bitmis(sunucu::backend()
                               .tablo("islem_log")
                               .sec("islem_tipi,hedef_tip,hedef_id,tab_id,tutar,eski_deger,yeni_deger,actor_user")
                               .calistir());
    EXPECT_FALSE(c.hata);
    std::vector<std::string> o;
    for (const auto& r : json::parse(c.veri)) {
      std::string s;
      for (const auto& [k, v] : r.items()) s += (s.empty() ? "" : " ") + (v.is_null() ? "-" : v.is_string() ? v.get<std::string>() : v.dump());
      o.push_back(s);
    }
    std::sort(o.begin(), o.end());
    return o;
  }
  std::string tabKolonu(const char* kolon) {
    const auto& c = bitmis(sunucu::backend().tablo("tabs").sec(kolon).esit("id", "tab1").tek().calistir());
    const json j = json::parse(c.veri);
    return j[kolon].is_string() ? j[kolon].get<std::string>() : "-";
  }
};

TEST_F(IkizYazma, EachWriteChangesItsRowAndLeavesItsAuditRow) {
  const std::string U = kullanici_;
  const IslemBaglami b{isletme_, U, std::string("tab1"), std::nullopt};
  // Keys of the json objects come sorted: actor_user eski_deger hedef_id hedef_tip islem_tipi tab_id tutar yeni_deger.
  const struct {
    const char* ne;
    std::function<ui::Soz<>()> yaz;
    const char* kolon;        // tabs column after the write
    std::string deger;
    std::vector<std::string> yeniDenetim;  // audit rows added by the write
  } ADIMLAR[] = {
      {"transferTab", [&] { return ikiz::transferTab("tab1", "u-2", b); }, "acan_user", "u-2",
       {U + " - tab1 tab sahip_devri tab1 - u-2"}},
      {"bağla", [&] { return ikiz::tabMusteriBagla("tab1", "mu1", b); }, "musteri_id", "mu1",
       {U + " - mu1 musteri musteri_bagla tab1 - mu1"}},
      {"aynı müşteri", [&] { return ikiz::tabMusteriBagla("tab1", "mu1", b); }, "musteri_id", "mu1", {}},
      {"başkası", [&] { return ikiz::tabMusteriBagla("tab1", "mu2", b); }, "musteri_id", "mu2",
       {U + " mu1 mu2 musteri musteri_bagla tab1 - mu2"}},
      {"kopar", [&] { return ikiz::tabMusteriKopar("tab1", b); }, "musteri_id", "-",
       {U + " mu2 mu2 musteri musteri_kopar tab1 - -"}},
      {"müşterisiz kopar", [&] { return ikiz::tabMusteriKopar("tab1", b); }, "musteri_id", "-", {}},
  };
  auto once = denetim();
  for (const auto& a : ADIMLAR) {
    SCOPED_TRACE(a.ne);
    bitmis(a.yaz());
    EXPECT_EQ(tabKolonu(a.kolon), a.deger);
    auto simdi = denetim();
    std::vector<std::string> eklenen;
    std::set_difference(simdi.begin(), simdi.end(), once.begin(), once.end(), std::back_inserter(eklenen));
    EXPECT_EQ(eklenen, a.yeniDenetim);
    once = simdi;
  }

  bitmis(ikiz::addExpense(isletme_, {4500, std::nullopt, std::string("Kırtasiye"), std::string("nakit"), std::nullopt,
                               std::string("2026-03-01 09:30:00"), std::nullopt},
                    U));
  const auto g = bitmis(tanim::sunucudanOku(kasa::GIDERLER, isletme_,
                                            {std::string("2026-03-01 00:00:00"), std::string("2026-03-02 00:00:00")}));
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].metin("gider_at"), "2026-03-01 09:30:00");
  EXPECT_EQ(g[0].metin("tip_ad"), "Kırtasiye");
  EXPECT_EQ(g[0].sayi("tutar"), 4500);
  const auto d = denetim();
  EXPECT_NE(std::find(d.begin(), d.end(), U + " - - gider gider_ekle - 4500 Kırtasiye"), d.end());

  bitmis(ikiz::platformKomutYaz({isletme_, "bg1", "ps1", "hazir", std::nullopt, U}));
  bitmis(ikiz::platformKomutYaz({isletme_, "bg1", "ps1", "iptal", std::string(R"({"sebep":"stok"})"), U}));
  const auto& k = bitmis(sunucu::backend().tablo("platform_komutlari").sec("tur,parametre,isteyen_user,baglanti_id").sirala("tur").calistir());
  ASSERT_FALSE(k.hata);
  EXPECT_EQ(json::parse(k.veri), json::parse(R"([{"tur":"hazir","parametre":{},"isteyen_user":")" + U +
                                             R"(","baglanti_id":"bg1"},{"tur":"iptal","parametre":{"sebep":"stok"},"isteyen_user":")" +
                                             U + R"(","baglanti_id":"bg1"}])"));
}

TEST_F(IkizYazma, ARefusedWriteThrowsTheBackendsErrorAndWritesNoAuditRow) {
  const auto once = denetim();
  // Another business's bill: the backend refuses the row.
  auto s = ikiz::transferTab("tab1", "u-2", {"baska-isletme", kullanici_, std::nullopt, std::nullopt});
  ASSERT_TRUE(s.bitti());
  EXPECT_EQ(tabKolonu("acan_user"), kullanici_);
  auto g = ikiz::addExpense("baska-isletme", {100, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                        std::nullopt},
                      kullanici_);
  ASSERT_TRUE(g.bitti());
  EXPECT_THROW(g.deger(), hub::SunucuHatasi);
  EXPECT_EQ(denetim(), once);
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
  EXPECT_EQ(bitmis(ikiz::platformKalemleriniYaz(siparis, kaynak, true)), 2);
  EXPECT_EQ(bitmis(ikiz::platformKalemleriniYaz(siparis, kaynak, true)), 2);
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
                                                 "ps-ps1-0-0 mutfak yeni 1 0 ps-ps1-0 gönderildi"}));
  // No lines built: nothing sent.
  platformKalemUreticiAyarla([](const Satir&) { return std::vector<PlatformKalemi>{}; });
  const size_t gonderilen = s_.ag().gidenler.size();
  EXPECT_EQ(bitmis(ikiz::platformKalemleriniYaz(siparis, kaynak, true)), 0);
  EXPECT_EQ(s_.ag().gidenler.size(), gonderilen);
}

TEST_F(IkizYazma, BillLinesOnlineComeWithoutVatRateAndWithTheirDefaults) {
  yaz("order_items", {{{"id", "k1"}, {"tab_id", "tab1"}, {"urun_ad", "Çay"}, {"kdv_orani", 10}, {"durum", "yeni"},
                       {"created_at", "2026-03-01T10:00:00Z"}, {"secimler", "bozuk"}}});
  const auto k = bitmis(tanim::sunucudanOku(adisyon::TAB_ITEMS, isletme_, {std::string("tab1")}));
  ASSERT_EQ(k.size(), 1u);
  const auto& ad = k[0].kolonlar();
  EXPECT_EQ(std::find(ad.begin(), ad.end(), "kdv_orani"), ad.end());
  EXPECT_EQ(k[0].sayi("ikram"), 0);
  EXPECT_EQ(k[0].sayi("servis_sira"), 0);
  EXPECT_EQ(k[0].sayi("iskonto_kurus"), 0);
  for (const char* bos : {"koltuk", "gonderildi_at", "hazirla_at", "iskonto_indirim_id"}) EXPECT_TRUE(bosMu(k[0][bos])) << bos;
}

}  // namespace
}  // namespace tabvela::data::ikiz
