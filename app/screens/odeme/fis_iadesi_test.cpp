#include "app/screens/odeme/fis_iadesi.h"

#include <gtest/gtest.h>

namespace tabvela::screens::odeme {
namespace {

IadeKalemGirdisi K(const char* id, int64_t fiyat, double miktar = 1, int64_t iskonto = 0, bool ikram = false,
                   bool secenek = false) {
  return {id, id, miktar, fiyat, iskonto, ikram, secenek};
}
IadeOdemeGirdisi O(const char* id, const char* yontem, int64_t tutar, std::optional<std::string> iptalOf = {},
                   std::optional<std::string> musteri = {}) {
  return {id, yontem, tutar, std::move(iptalOf), std::move(musteri)};
}

TEST(FisIadesi, LinesPaymentsAndTheMaximum) {
  // A line of 3 with a line discount of 100; an option row; a complimentary
  // line; a line refunded once already; a void pair and a card payment.
  const auto d = fisIadeDurumu({K("a", 1000, 3, 100), K("a-op", 200, 3, 0, false, true), K("i", 500, 1, 0, true),
                                K("r", 700, 2)},
                               {{"r", 2}}, {O("p1", "nakit", 4000), O("p2", "kart", 1000), O("v2", "kart", -1000, "p2"),
                                            O("p3", "kart", 2000), O("p4", "nakit", 0)},
                               {1400}, 6000);
  ASSERT_EQ(d.kalemler.size(), 3u);
  EXPECT_EQ(d.kalemler[0], (IadeSatiri{"a", "a", 3, 3, 967, false, true}));
  EXPECT_EQ(d.kalemler[1], (IadeSatiri{"i", "i", 1, 1, 500, true, false}));
  EXPECT_EQ(d.kalemler[2], (IadeSatiri{"r", "r", 2, 0, 700, false, false}));  // "Tamamı iade edildi"
  EXPECT_EQ(d.odemeler, (std::vector<IadeOdemeSatiri>{{"p1", "nakit", 4000, {}}, {"p3", "kart", 2000, {}}}));
  EXPECT_EQ(d.geriVerilen, 1400);
  EXPECT_EQ(d.enCok, 4600);
  EXPECT_TRUE(d.secilebilirVar);
  EXPECT_EQ(tumSecilebilir(d), (std::set<std::string>{"a"}));
}

TEST(FisIadesi, RefundAmountsAndRefusals) {
  const auto nakitKart = fisIadeDurumu({K("a", 6000), K("b", 9000)}, {},
                                       {O("p1", "nakit", 10000), O("p2", "kart", 5000)}, {}, 15000);
  const auto hepsiVerildi = fisIadeDurumu({K("a", 3000)}, {}, {O("p1", "nakit", 3000)}, {3000}, 3000);
  const auto veresiye = fisIadeDurumu({K("a", 2500)}, {}, {O("p1", "acik_hesap", 2500, {}, std::string("m1"))}, {}, 2500);
  // Two lines, 2,000 paid, then the second line cancelled: the first is
  // refunded only up to what was paid.
  const auto iptalSonrasi = fisIadeDurumu({K("a", 3000)}, {}, {O("p1", "kart", 2000)}, {}, 2000);
  const auto yarim = fisIadeDurumu({K("a", 1000, 3)}, {{"a", 1}}, {O("p1", "nakit", 3000)}, {1000}, 3000);
  struct D {
    const char* ad;
    const FisIadeDurumu& d;
    std::set<std::string> secim;
    std::optional<int64_t> serbest;
    std::string hata;
    int64_t tutar;
    std::vector<tahsilat::IadeOdemesi> odemeler;
    std::vector<std::pair<std::string, double>> kalemler;
  };
  const D durumlar[] = {
      {"one line over cash and card", nakitKart, {"a"}, {}, "", 6000,
       {{"nakit", 4000, {}, {}}, {"kart", 2000, {}, {}}}, {{"a", 1}}},
      {"free amount", nakitKart, {}, 6000, "", 6000, {{"nakit", 4000, {}, {}}, {"kart", 2000, {}, {}}}, {}},
      {"free amount above the maximum is cut", nakitKart, {}, 99999, "", 15000,
       {{"nakit", 10000, {}, {}}, {"kart", 5000, {}, {}}}, {}},
      {"the rest of a line refunded once", yarim, {"a"}, {}, "", 2000, {{"nakit", 2000, {}, {}}}, {{"a", 2}}},
      {"on account keeps the customer", veresiye, {"a"}, {}, "", 2500, {{"acik_hesap", 2500, std::string("m1"), {}}},
       {{"a", 1}}},
      {"cancelled after a partial payment", iptalSonrasi, {"a"}, {}, "", 2000, {{"kart", 2000, {}, {}}}, {{"a", 1}}},
      {"nothing chosen", nakitKart, {}, {}, IADE_YOK, 0, {}, {}},
      {"a line not on the bill", nakitKart, {"x"}, {}, IADE_YOK, 0, {}, {}},
      {"free amount of 0", nakitKart, {}, 0, IADE_YOK, 0, {}, {}},
      {"negative free amount", nakitKart, {}, -500, IADE_YOK, 0, {}, {}},
      {"all given back: lines", hepsiVerildi, {"a"}, {}, IADE_YOK, 0, {}, {}},
      {"all given back: free amount", hepsiVerildi, {}, 100, IADE_YOK, 0, {}, {}},
  };
  for (const auto& c : durumlar) {
    const auto p = iadePlani(c.d, c.secim, c.serbest, false);
    EXPECT_EQ(p.hata, c.hata) << c.ad;
    EXPECT_EQ(p.tutar, c.tutar) << c.ad;
    EXPECT_EQ(p.odemeler, c.odemeler) << c.ad;
    std::vector<std::pair<std::string, double>> kalemler;
    for (const auto& k : p.kalemler) kalemler.emplace_back(k.kalemId, k.miktar);
    EXPECT_EQ(kalemler, c.kalemler) << c.ad;
    EXPECT_FALSE(p.yeniKalemler) << c.ad;
  }
}

TEST(FisIadesi, RefundAndReopenTakesEveryLineWithItsQuantityAndComplimentaryFlag) {
  const auto d = fisIadeDurumu({K("a", 1000, 2), K("i", 500, 1, 0, true), K("op", 100, 2, 0, false, true)}, {},
                               {O("p1", "kart", 2000)}, {}, 2000);
  const auto p = iadePlani(d, tumSecilebilir(d), {}, true);
  ASSERT_TRUE(p.hata.empty());
  EXPECT_EQ(p.tutar, 2000);
  ASSERT_TRUE(p.yeniKalemler);
  ASSERT_EQ(p.yeniKalemler->size(), 2u);
  EXPECT_EQ((*p.yeniKalemler)[0].kalemId, "a");
  EXPECT_DOUBLE_EQ((*p.yeniKalemler)[0].miktar, 2);
  EXPECT_FALSE((*p.yeniKalemler)[0].ikram);
  EXPECT_EQ((*p.yeniKalemler)[1].kalemId, "i");
  EXPECT_TRUE((*p.yeniKalemler)[1].ikram);
}

}  // namespace
}  // namespace tabvela::screens::odeme
