#include "app/screens/odeme/bolme_durumu.h"

#include <gtest/gtest.h>

#include "app/base/tahsilat/kapsam.h"

namespace tabvela::screens::odeme {
namespace {

using tahsilat::HesapKalemi;

HesapKalemi K(std::string id, int64_t fiyat, std::optional<int64_t> koltuk = {}, bool ikram = false) {
  return {.id = std::move(id), .birimFiyat = fiyat, .ikram = ikram, .koltuk = koltuk};
}

// The receipt lines of rows, one plain line each.
std::vector<tahsilat::FisKalemi> fisi(const std::vector<HesapKalemi>& kalemler) {
  std::vector<tahsilat::FisGirdisi> g;
  for (const auto& k : kalemler)
    g.push_back({.id = k.id, .productId = k.id, .ad = k.id, .birimFiyat = k.birimFiyat, .miktar = k.miktar,
                 .ikram = k.ikram, .koltuk = k.koltuk});
  return tahsilat::grupla(g);
}

BolmeGirdisi girdi(const std::vector<HesapKalemi>& kalemler, const std::string& iskonto, double deger, int64_t odenen) {
  const auto d = tahsilat::hesapDurumu(kalemler, iskonto, deger, {odenen});
  return {fisi(kalemler), kalemler, d.net, d.brut, d.kalan};
}

TEST(Bolme, PersonsPaySharesUntilTheLastTakesTheRest) {
  // 6,667 in two, and three persons on 10,000, each share paid in turn.
  struct D { int64_t kisi; std::vector<int64_t> kalanlar, paylar; };
  const D durumlar[] = {
      {2, {6667, 3333}, {3334, 3333}},
      {3, {10000, 6667, 3333}, {3333, 3334, 3333}},
      {1, {500}, {500}},
  };
  const std::vector<HesapKalemi> kalemler = {K("a", 10000)};
  for (const auto& d : durumlar) {
    BolmeDurumu b = kisiDegistir(bolmeBaslangici(true, std::nullopt), d.kisi);
    ASSERT_EQ(b.mod, BolmeModu::kisi);
    for (size_t i = 0; i < d.kalanlar.size(); ++i) {
      BolmeGirdisi g = girdi(kalemler, "", 0, 0);
      g.kalan = d.kalanlar[i];
      EXPECT_EQ(bolmeSonucu(b, g).tutar, d.paylar[i]) << d.kisi << " kişi, pay " << i;
      b = odemeSonrasi(b);
    }
    EXPECT_EQ(b.kalanPay, 1);
  }
  EXPECT_EQ(bolmeBaslangici(false, 4).mod, BolmeModu::kalemler);
  EXPECT_EQ(bolmeBaslangici(false, 4).kisi, 4);
  EXPECT_EQ(bolmeBaslangici(false, std::nullopt).kisi, 2);
  EXPECT_EQ(kisiDegistir(bolmeBaslangici(true, 5), 0).kisi, 1);
}

TEST(Bolme, ChosenLinesAndSeatsCarryTheDiscountAndTheirScope) {
  // 10 % off a gross of 10,000 (a complimentary line adds nothing): lines
  // worth 5,000 ask 4,500 and are the payment's scope.
  const std::vector<HesapKalemi> kalemler = {K("a", 3000, 1), K("b", 2000, 1), K("c", 5000, 2), K("i", 900, 2, true)};
  BolmeGirdisi g = girdi(kalemler, "yuzde", 10, 0);
  ASSERT_EQ(g.net, 9000);
  BolmeDurumu b = bolmeBaslangici(false, std::nullopt);
  for (const auto& f : g.fis) b.adetler[f.anahtar] = 1;  // the complimentary line among them
  b.adetler.erase(g.fis[2].anahtar);
  const auto s = bolmeSonucu(b, g);
  EXPECT_EQ(s.tutar, 4500);
  EXPECT_EQ(tahsilat::secimKapsami(s.secim), (std::vector<std::string>{"kalemk:a:1", "kalemk:b:1"}));
  EXPECT_TRUE(odemeSonrasi(b).adetler.empty());

  // Seats 1 and 2 with own lines of 5,000 and 5,000 and nothing shared, 10 %
  // off: each 4,500; after seat 1 pays, seat 2 is the whole rest.
  b.mod = BolmeModu::koltuk;
  b.koltuk = 1;
  EXPECT_EQ(bolmeSonucu(b, g).tutar, 4500);
  EXPECT_EQ(bolmeSonucu(b, g).etiket, "Koltuk 1");
  b = odemeSonrasi(b);
  EXPECT_EQ(b.odenenKoltuklar, (std::set<int64_t>{1}));
  EXPECT_FALSE(b.koltuk);
  EXPECT_EQ(bolmeSonucu(b, g).tutar, 0) << "no seat chosen: the amount is the rest";
  b.koltuk = 2;
  g.kalan = 4501;
  EXPECT_EQ(bolmeSonucu(b, g).tutar, 4501);
  EXPECT_TRUE(koltukVar(kalemler));
  EXPECT_FALSE(koltukVar({K("a", 1)}));
}

TEST(Bolme, TheAmountToPayIsTypedThenThePanelsThenTheRest) {
  struct D { int64_t elle; bool elleMi; std::optional<int64_t> bolme; int64_t kalan, beklenen; };
  const D durumlar[] = {
      {2000, true, 3000, 9000, 2000},          // a typed amount wins over the panel
      {2000, false, 3000, 9000, 3000},         // the panel's
      {0, false, 0, 9000, 9000},               // the panel asks nothing: the rest
      {0, false, 12000, 9000, 9000},           // never above the rest
      {0, false, std::nullopt, 9000, 9000},    // no panel
      {9500, true, std::nullopt, 9000, 9000},  // a typed amount above a rest that fell
  };
  for (const auto& d : durumlar)
    EXPECT_EQ(odenecekTutari(d.elle, d.elleMi, d.bolme, d.kalan), d.beklenen) << d.elle << " " << d.bolme.value_or(-1);
}

}  // namespace
}  // namespace tabvela::screens::odeme
