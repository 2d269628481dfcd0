#include "app/screens/odeme/odeme_hesabi.h"

#include <gtest/gtest.h>

#include <memory>

namespace tabvela::screens::odeme {
namespace {

using data::Deger;
using data::Satir;

Satir S(std::vector<std::pair<std::string, Deger>> v) {
  std::vector<std::string> k;
  std::vector<Deger> d;
  for (auto& [a, b] : v) {
    k.push_back(a);
    d.push_back(b);
  }
  return Satir(std::make_shared<const std::vector<std::string>>(std::move(k)), std::move(d));
}
Deger M(const char* s) { return std::string(s); }
Deger I(int64_t v) { return v; }

TEST(OdemeHesabi, TitleFollowsTheChannel) {
  struct D { Satir tab; std::optional<std::string> masa; const char* beklenen; };
  const D durumlar[] = {
      {S({{"table_id", M("m1")}, {"tip", M("masa")}}), std::string("Bahçe 4"), "Bahçe 4"},
      {S({{"table_id", M("m1")}, {"tip", M("masa")}}), std::nullopt, "Masa"},
      {S({{"tip", M("bar")}, {"musteri_ad", M("  Ayşe ")}}), std::nullopt, "Ayşe"},
      {S({{"tip", M("bar")}, {"musteri_ad", M("  ")}}), std::nullopt, "Bar hesabı"},
      {S({{"tip", M("paket")}, {"siparis_no", M(" 42 ")}}), std::nullopt, "42"},
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(odemeBasligi(data::tanim::satirdan<data::adisyon::Tab>(d.tab), d.masa), d.beklenen);
}

TEST(OdemeHesabi, MethodsGroupByKindAndPaymentsKnowTheirVoids) {
  const data::Satirlar yontemler = {
      S({{"id", M("y1")}, {"ad", M("Nakit")}, {"tip", M("nakit")}, {"nakit_benzeri", I(1)}}),
      S({{"id", M("y2")}, {"ad", M("Multinet")}, {"tip", M("diger")}}),
      S({{"id", M("y3")}, {"ad", M("Kart")}, {"tip", M("kart")}}),
      S({{"id", M("y4")}, {"ad", M("PMS")}, {"tip", M("entegre")}}),
  };
  const auto g = yontemGruplari(yontemler);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].baslik, "Nakit");
  EXPECT_TRUE(g[0].yontemler[0].nakitBenzeri);
  EXPECT_EQ(g[1].baslik, "Kart");
  EXPECT_EQ(g[1].yontemler.size(), 2u);
  EXPECT_EQ(g[2].baslik, "Diğer");
  EXPECT_TRUE(yontemGruplari({yontemler[1]}).size() == 1 && yontemGruplari({yontemler[1]})[0].baslik == "Diğer");

  const data::Satirlar odemeler = {
      S({{"id", M("p1")}, {"tutar", I(1000)}, {"yontem", M("nakit")}}),
      S({{"id", M("p2")}, {"tutar", I(500)}, {"yontem", M("kart")}}),
      S({{"id", M("v2")}, {"tutar", I(-500)}, {"yontem", M("kart")}, {"iptal_of", M("p2")}}),
  };
  const auto l = alinanOdemeler(odemeler);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_FALSE(l[0].iptalEdildi);
  EXPECT_TRUE(l[1].iptalEdildi);
  for (auto [yontem, etiket] : std::vector<std::pair<const char*, const char*>>{
           {"nakit", "Nakit"}, {"odenmez", "Ödenmez"}, {"acik_hesap", "Veresiye"}, {"bakiye", "Bakiye"},
           {"entegre", "Kart"}})
    EXPECT_EQ(odemeEtiketi(yontem), etiket);
}

TEST(OdemeHesabi, AmountsFollowTheRestAndARecordNeverPassesIt) {
  struct K { int64_t istenen, kalan; bool yetki; Kayit beklenen; };
  const K kayitlar[] = {
      {5000, 3000, true, {3000, true}},    // larger than the rest: recorded as the rest, and it closes
      {3000, 3000, false, {3000, false}},  // the rest without the close right: no close
      {1000, 3000, true, {1000, false}},   // partial
      {0, 3000, true, {0, false}},
      {1000, 0, true, {0, false}},
  };
  for (const auto& k : kayitlar) EXPECT_EQ(odemeKaydi(k.istenen, k.kalan, k.yetki), k.beklenen) << k.istenen;

  struct U { OdenecekTutar once; int64_t kalan; OdenecekTutar sonra; };
  const U uyumlar[] = {
      {{0, false}, 9000, {9000, false}},
      {{4000, true}, 9000, {4000, true}},   // a typed partial amount stays
      {{9000, true}, 5000, {5000, false}},  // the rest fell below it (a payment from elsewhere)
  };
  for (const auto& u : uyumlar) EXPECT_EQ(kalanaUy(u.once, u.kalan), u.sonra);

  struct A { int64_t yazilan, odenecek, kalan; AlinanSonucu beklenen; };
  const A alinanlar[] = {
      {2000, 5000, 5000, {2000, 2000}},        // below the amount: a partial payment of it
      {10000, 5000, 5000, {10000, std::nullopt}},
      {0, 5000, 5000, {5000, std::nullopt}},
  };
  for (const auto& a : alinanlar) EXPECT_EQ(alinanGirildi(a.yazilan, a.odenecek, a.kalan), a.beklenen) << a.yazilan;
}

TEST(OdemeHesabi, SummaryMergesEqualLinesAndKeepsOptionsUnderTheirUnit) {
  auto T = [](Satir r, std::vector<data::adisyon::Secim> s = {}) { return data::adisyon::TabKalemi{std::move(r), std::move(s)}; };
  const std::vector<data::adisyon::TabKalemi> kalemler = {
      T(S({{"id", M("a")}, {"product_id", M("cay")}, {"urun_ad", M("Çay")}, {"birim_fiyat", I(1500)}, {"miktar", I(1)}})),
      T(S({{"id", M("b")}, {"product_id", M("cay")}, {"urun_ad", M("Çay")}, {"birim_fiyat", I(1500)}, {"miktar", I(1)}})),
      T(S({{"id", M("c")}, {"product_id", M("cay")}, {"urun_ad", M("Çay")}, {"birim_fiyat", I(1500)}, {"ikram", I(1)}})),
      T(S({{"id", M("d")}, {"product_id", M("seker")}, {"urun_ad", M("Şeker")}, {"modifier_parent_id", M("a")}})),
      T(S({{"id", M("e")}, {"product_id", M("kahve")}, {"urun_ad", M("Kahve")}, {"birim_fiyat", I(3000)}, {"miktar", 2.0}}),
        {{"Süt", "Yulaf", 500, false}}),
  };
  const auto fis = tahsilat::grupla(fisGirdileri(kalemler));
  ASSERT_EQ(fis.size(), 4u);
  EXPECT_EQ(fis[0].ad, "Çay");  // the unit with its option
  EXPECT_EQ(fis[0].secenekler, (std::vector<tahsilat::FisSecenegi>{{"Şeker", 0}}));
  EXPECT_DOUBLE_EQ(fis[1].adet, 1);
  EXPECT_TRUE(fis[2].ikram);
  EXPECT_DOUBLE_EQ(fis[3].adet, 2);
  EXPECT_EQ(fis[3].secenekler, (std::vector<tahsilat::FisSecenegi>{{"Yulaf", 500}}));
  // Only the lines still to pay, with what is left of them.
  const std::map<std::string, double> kalan = {{"e", 1}};
  const auto kalanFis = tahsilat::grupla(fisGirdileri(kalemler, &kalan));
  ASSERT_EQ(kalanFis.size(), 1u);
  EXPECT_DOUBLE_EQ(kalanFis[0].adet, 1);
  EXPECT_EQ(tahsilat::brutKurus(hesapKalemleri({kalemler[0], kalemler[1], kalemler[2]})), 3000);
}

}  // namespace
}  // namespace tabvela::screens::odeme
