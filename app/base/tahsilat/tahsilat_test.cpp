/*
 * Checks the payment rules with small bills whose expected amounts can be worked out by hand. Most
 * tests run a table of cases through one function; the grouping and scope tests instead feed one
 * function's result into the next, as from rows to receipt lines and back to rows. K and G build
 * the rows, with defaults for whatever a case does not care about.
 */
#include <gtest/gtest.h>

#include "app/base/tahsilat/bahsis.h"
#include "app/base/tahsilat/bolme.h"
#include "app/base/tahsilat/grupla.h"
#include "app/base/tahsilat/hesap.h"
#include "app/base/tahsilat/iade.h"
#include "app/base/tahsilat/kapsam.h"

namespace tabvela::tahsilat {
namespace {

// Builds a money row. The arguments are ordered by how often the tests set them, so they are
// rearranged here into the field order of the aggregate.
HesapKalemi K(std::string id, int64_t fiyat, double miktar = 1, std::optional<int64_t> koltuk = {}, bool ikram = false,
              int64_t kdv = 10, std::optional<std::string> gonderim = {}) {
  return {std::move(id), std::move(gonderim), fiyat, miktar, ikram, koltuk, kdv};
}

// Each case divides what the previous person left: 10,000 among three gives 3,333, then half of
// 6,667 rounds up to 3,334, then the last takes 3,333, which adds up to 10,000 again.
TEST(Bolme, PersonSharesLeaveNoKurusBehind) {
  struct D { int64_t kalan, pay, beklenen; };
  const D durumlar[] = {
      {6667, 2, 3334}, {3333, 1, 3333},                      // 6,667 in two
      {10000, 3, 3333}, {6667, 2, 3334}, {3333, 1, 3333},    // three persons on 10,000
      {500, 0, 500},                                          // no share left counts as the last
  };
  for (const auto& d : durumlar) EXPECT_EQ(kisiPayi(d.kalan, d.pay), d.beklenen) << d.kalan << "/" << d.pay;
}

// A 10 % bill discount must reach the chosen lines as well, so the expected shares are nine tenths
// of their gross prices.
TEST(Bolme, ChosenLinesCarryTheBillDiscountAndSkipComplimentary) {
  // The gross is 3,000 + 2,000 + 5,000; the complimentary 4,000 stays out of it.
  const std::vector<HesapKalemi> kalemler = {K("a", 3000), K("b", 2000), K("c", 5000), K("i", 4000, 1, {}, true)};
  const auto d = hesapDurumu(kalemler, "yuzde", 10, {});
  ASSERT_EQ(d.brut, 10000);
  ASSERT_EQ(d.net, 9000);
  struct D { std::vector<SecimAdedi> secim; int64_t kalan, beklenen; };
  // In order: 5,000 gross becomes 4,500; 3,000 becomes 2,700; 8,000 would become 7,200 but is held
  // at the rest of 4,000; an empty choice gives 0.
  const D durumlar[] = {
      {{{kalemler[0], 1}, {kalemler[1], 1}}, 9000, 4500},
      {{{kalemler[0], 1}, {kalemler[3], 1}}, 9000, 2700},  // the complimentary line adds nothing
      {{{kalemler[2], 1}, {kalemler[0], 1}}, 4000, 4000},  // never above the rest
      {{}, 9000, 0},
  };
  for (const auto& c : durumlar) EXPECT_EQ(secimTutari(c.secim, d.net, d.brut, c.kalan), c.beklenen);
  // Gross 0 must give 0 and not a division by 0.
  EXPECT_EQ(secimTutari({{kalemler[0], 1}}, 0, 0, 100), 0);  // an all-complimentary bill
}

// The gross is 6,000. The common 2,000 adds 1,000 to each seat, so seat 1 owes 3,000 + 1,000 and
// seat 2 owes 1,000 + 1,000; seat 2's complimentary row adds nothing.
TEST(Bolme, SeatSharesSplitCommonLinesAndEndOnTheWholeRest) {
  const std::vector<HesapKalemi> kalemler = {K("a", 3000, 1, 1), K("b", 1000, 1, 2), K("o", 2000),
                                             K("i", 900, 1, 2, true)};
  struct D { const char* ad; std::string tip; double deger; std::set<int64_t> odenen; int64_t kalan;
             std::vector<KoltukPayi> beklenen; };
  // With 10 % off the shares 4,000 and 2,000 shrink to 3,600 and 1,800. In the last case only seat
  // 1's 4,000 exceeds the rest and is cut to 3,000. Each unpaid seat is capped on its own, so the
  // shares shown together may exceed the rest.
  const D durumlar[] = {
      {"plain", "", 0, {}, 6000, {{1, 4000, false}, {2, 2000, false}}},
      {"after seat 1", "", 0, {1}, 2000, {{1, 0, true}, {2, 2000, false}}},
      {"10% off", "yuzde", 10, {}, 5400, {{1, 3600, false}, {2, 1800, false}}},
      {"rest below a share", "", 0, {}, 3000, {{1, 3000, false}, {2, 2000, false}}},
  };
  for (const auto& c : durumlar) {
    const auto d = hesapDurumu(kalemler, c.tip, c.deger, {});
    EXPECT_EQ(koltukPaylari(kalemler, c.odenen, d.net, d.brut, c.kalan), c.beklenen) << c.ad;
  }
  // Without any seat there is nothing to split by, so the list is empty and does not hold the
  // common row.
  EXPECT_TRUE(koltukPaylari({K("o", 100)}, {}, 100, 100, 100).empty());
}

FisGirdisi G(std::string id, std::string ad, int64_t fiyat, double miktar = 1) {
  FisGirdisi g;
  g.id = std::move(id);
  // Must come before the name is moved into the row, since it still reads it.
  g.productId = "p-" + ad;
  g.ad = std::move(ad);
  g.birimFiyat = fiyat;
  g.miktar = miktar;
  return g;
}

// Runs one mixed order through grupla and then turns a choice of its lines back into rows, so the
// keys and parts are checked together with the totals.
TEST(Grupla, RowsFoldIntoReceiptLinesAndAChoiceGoesBackToRows) {
  // An option row is an ordinary row that names its parent.
  auto altOpt = [](std::string id, std::string parent, std::string ad, int64_t fiyat) {
    FisGirdisi g = G(std::move(id), std::move(ad), fiyat);
    g.modifierParentId = std::move(parent);
    return g;
  };
  // The first two teas differ only in quantity and must merge into 1 + 2 = 3; the complimentary
  // one needs a line of its own.
  FisGirdisi cay1 = G("c1", "Çay", 2000), cay2 = G("c2", "Çay", 2000, 2), cayIkram = G("c3", "Çay", 2000);
  cayIkram.ikram = true;
  FisGirdisi sutlu = G("c4", "Çay", 2000);
  // Same product and price as the plain tea, so only the choice keeps the two apart.
  sutlu.secimler = {{"Süt", "Sütlü", 0}};
  // Two burgers with the same options in another order are one line of two
  // units; the third has a note of its own.
  FisGirdisi b1 = G("b1", "Burger", 30000), b2 = G("b2", "Burger", 30000), b3 = G("b3", "Burger", 30000);
  b3.not_ = "az pişmiş";
  FisGirdisi menu = G("m1", "Menü", 40000), menuKola = G("m2", "Kola", 0), menuPatates = G("m3", "Patates", 0);
  // The head carries no parent id; the two components point to it below.
  menu.comboAd = menuKola.comboAd = menuPatates.comboAd = "Menü";
  menuKola.comboParentId = menuPatates.comboParentId = "m1";
  // The choice shows up in the component's text, while its price counts through the row's unit
  // price, set below.
  menuPatates.secimler = {{"Boy", "Büyük", 500}};
  menuPatates.birimFiyat = 500;
  // Rows are interleaved on purpose: a line takes its place from its first row, so the second tea
  // and the second burger do not open new lines.
  const std::vector<FisGirdisi> girdi = {
      cay1, b1, altOpt("o1", "b1", "Peynir", 1500), altOpt("o2", "b1", "Acı sos", 0), cay2, b2,
      altOpt("o3", "b2", "Acı sos", 0), altOpt("o4", "b2", "Peynir", 1500), cayIkram, sutlu, menu, menuKola, menuPatates,
      b3, altOpt("o5", "b3", "Peynir", 1500)};
  const auto fis = grupla(girdi);
  struct Beklenen { std::string ad; int64_t birim; double adet; bool ikram; size_t parca, secenek; };
  // The burger's unit price is 30,000 + 1,500 + 0, and the menu's 40,000 + 0 + 500. Two teas make
  // two parts, while the menu's three rows form one.
  const std::vector<Beklenen> beklenen = {
      {"Çay", 2000, 3, false, 2, 0}, {"Burger", 31500, 2, false, 2, 2}, {"Çay", 2000, 1, true, 1, 0},
      {"Çay", 2000, 1, false, 1, 1}, {"Menü", 40500, 1, false, 1, 0},   {"Burger", 31500, 1, false, 1, 1}};
  ASSERT_EQ(fis.size(), beklenen.size());
  for (size_t i = 0; i < fis.size(); ++i) {
    EXPECT_EQ(fis[i].ad, beklenen[i].ad) << i;
    EXPECT_EQ(fis[i].birimFiyat, beklenen[i].birim) << i;
    EXPECT_DOUBLE_EQ(fis[i].adet, beklenen[i].adet) << i;
    EXPECT_EQ(fis[i].ikram, beklenen[i].ikram) << i;
    EXPECT_EQ(fis[i].parcalar.size(), beklenen[i].parca) << i;
    EXPECT_EQ(fis[i].secenekler.size(), beklenen[i].secenek) << i;
  }
  EXPECT_EQ(fis[1].secenekler, (std::vector<FisSecenegi>{{"Acı sos", 0}, {"Peynir", 1500}}));  // by product id
  EXPECT_EQ(fis[4].bilesenler, (std::vector<std::string>{"Kola", "Patates (Büyük)"}));

  // Two teas of the three: the whole first row, then one of the second's
  // two; one burger unit goes with its options; the menu whole.
  const auto secim = secimKalemleri(fis, {{fis[0].anahtar, 2}, {fis[1].anahtar, 1}, {fis[4].anahtar, 1}});
  std::vector<std::string> s;
  for (const auto& k : secim) s.push_back(kapsamMiktar(k.kalemId, k.miktar));
  // The burger's options come back in sorted order, o2 before o1, although o1 was entered first.
  EXPECT_EQ(s, (std::vector<std::string>{"kalemk:c1:1", "kalemk:c2:1", "kalemk:b1:1", "kalemk:o2:1", "kalemk:o1:1",
                                         "kalemk:m1:1", "kalemk:m2:1", "kalemk:m3:1"}));
  // Lines missing from the choice count as 0 and give no rows.
  EXPECT_TRUE(secimKalemleri(fis, {}).empty());
}

// Covers both percentage and fixed suggestions, the threshold on either side of its limit, and the
// dropping of repeated or zero tips.
TEST(Bahsis, SuggestionsFollowTheSettingAndDropRepeats) {
  BahsisOneri esik;
  esik.tip = "esik";
  BahsisOneri tekrar;
  // On 1,000 the second 10 % repeats the tip of 100 and 0 % gives 0, so a single chip remains.
  tekrar.yuzdeler = {10, 10, 0};
  struct D { const char* ad; BahsisOneri o; int64_t tutar; std::vector<BahsisSecenegi> beklenen; };
  const D durumlar[] = {
      {"percent", {}, 10000, {{"%5", 500}, {"%10", 1000}, {"%15", 1500}}},
      {"threshold not passed", esik, 15000, {{"", 1000}, {"", 2000}, {"", 5000}}},
      {"threshold at the limit", esik, 20000, {{"", 1000}, {"", 2000}, {"", 5000}}},
      {"threshold passed", esik, 25000, {{"%5", 1250}, {"%10", 2500}, {"%15", 3750}}},
      {"repeats and zero", tekrar, 1000, {{"%10", 100}}},
      {"rounding half up", {}, 10, {{"%5", 1}, {"%15", 2}}},  // 0.5 → 1, 1 again, 1.5 → 2
      {"nothing to pay", {}, 0, {}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(bahsisSecenekleri(d.o, d.tutar), d.beklenen) << d.ad;
}

// Total, change and quick amounts are checked without any tip configuration.
TEST(Bahsis, CounterTotalsChangeAndQuickAmounts) {
  struct P { int64_t alinan, tutar, bahsis; bool nakit; int64_t toplam, ustu; };
  // 3,000 plus a tip of 500 is 3,500, so 5,000 in cash returns 1,500 and another method 0.
  // Tendering too little gives 0, not −500, and a tip of −200 counts as none.
  const P paralar[] = {
      {5000, 3000, 500, true, 3500, 1500}, {5000, 3000, 500, false, 3500, 0},
      {3000, 3000, 500, true, 3500, 0},    {3000, 3000, -200, true, 3000, 0},
  };
  for (const auto& p : paralar) {
    EXPECT_EQ(tezgahToplami(p.tutar, p.bahsis), p.toplam);
    EXPECT_EQ(tezgahParaUstu(p.alinan, p.tutar, p.bahsis, p.nakit), p.ustu) << p.alinan << " " << p.nakit;
  }
  struct H { int64_t tutar; std::vector<int64_t> beklenen; };
  // 20,000 lies on a multiple of every step, so each step moves one further and all seven amounts
  // differ; for 1,000 the steps 1,000 and 2,000 meet at 2,000.
  const H hizli[] = {
      {1000, {1000, 1500, 2000, 5000, 10000, 20000}},  // strictly above: 1,000 is not offered twice
      {1234, {1234, 1500, 2000, 5000, 10000, 20000}},
      {20000, {20000, 20500, 21000, 22000, 25000, 30000, 40000}},
      {0, {}},
  };
  for (const auto& h : hizli) EXPECT_EQ(hizliTutarlar(h.tutar), h.beklenen) << h.tutar;
}

// Follows payments through to their scope strings, the rows left and the rows covered.
TEST(Kapsam, PaymentsCoverLinesByRowQuantityAndBatch) {
  // The void v3 removes both itself and p3, so k2 stays open. Broken JSON in p4 and no scope in p5
  // add nothing and stop nothing.
  const std::vector<KapsamliOdeme> odemeler = {
      {"p1", {}, R"(["kalemk:k1:1","kalem:k3"])"},
      {"p2", {}, R"(["g7"])"},
      {"p3", {}, R"(["kalem:k2"])"},  // voided below
      {"v3", std::string("p3"), R"(["kalem:k2"])"},
      {"p4", {}, "bozuk"},
      {"p5", {}, std::nullopt},
  };
  const auto kapsam = odemeKapsami(odemeler);
  EXPECT_EQ(kapsam, (std::vector<std::string>{"kalemk:k1:1", "kalem:k3", "g7"}));
  // k1 loses 1 of its 3, k3 goes as a whole row, and k4 goes through its batch g7; k2 and k5 are
  // untouched.
  const std::vector<HesapKalemi> kalemler = {K("k1", 1000, 3), K("k2", 500), K("k3", 700), K("k4", 200, 1, {}, false, 10, "g7"),
                                             K("k5", 300, 0.5)};
  const auto kalan = kalanKalemler(kalemler, kapsam);
  ASSERT_EQ(kalan.size(), 3u);
  EXPECT_EQ(kalan[0].id, "k1");
  EXPECT_DOUBLE_EQ(kalan[0].miktar, 2);
  EXPECT_EQ(kalan[1].id, "k2");
  EXPECT_EQ(kalan[2].id, "k5");
  // The covered side mirrors the rest: 3 − 2 = 1 of k1, and k3 and k4 in full because they no
  // longer appear among the rows left.
  const auto odenmis = odenmisKalemler(kalemler, kalan);
  ASSERT_EQ(odenmis.size(), 3u);
  EXPECT_EQ(odenmis[0].id, "k1");
  EXPECT_DOUBLE_EQ(odenmis[0].miktar, 1);
  EXPECT_EQ(odenmis[1].id, "k3");
  EXPECT_EQ(odenmis[2].id, "k4");

  // Quantities add up and round to 1/1000: three thirds cover the row.
  const auto ucte = kalanKalemler({K("k1", 900, 1)}, {kapsamMiktar("k1", 0.3333), kapsamMiktar("k1", 0.3333),
                                                       kapsamMiktar("k1", 0.3334)});
  // The sum may miss 1 by a tiny binary fraction; rounding turns that residue into 0, so no sliver
  // of the row stays open.
  EXPECT_TRUE(ucte.empty());
  // A chosen quantity of 0 produces no string.
  EXPECT_EQ(secimKapsami({{"k1", 2}, {"k2", 0}, {"k3", 0.5}}), (std::vector<std::string>{"kalemk:k1:2", "kalemk:k3:0.5"}));
}

// Scopes are applied to the rows as they are now, so a scope stays valid when other rows
// disappear.
TEST(Kapsam, ALineCancelledAfterAPartialPaymentLeavesTheRestOnTheLiveLines) {
  // Two lines; the first is paid by its row, then the second is cancelled:
  // nothing is left to pay by lines, and the rest never goes below 0.
  const std::vector<HesapKalemi> once = {K("k1", 3000), K("k2", 2000)};
  const std::vector<KapsamliOdeme> odemeler = {{"p1", {}, R"(["kalem:k1"])"}};
  const std::vector<HesapKalemi> sonra = {K("k1", 3000)};
  // Before the cancel only k2 is still open.
  EXPECT_EQ(kalanKalemler(once, odemeKapsami(odemeler)).size(), 1u);
  EXPECT_TRUE(kalanKalemler(sonra, odemeKapsami(odemeler)).empty());
  // Net and paid are both 3,000, so the money agrees with the empty list of rows.
  EXPECT_EQ(hesapDurumu(sonra, "", 0, {3000}), (HesapDurumu{3000, 3000, 3000, 0}));
  // A cash payment above the net after the cancel: the rest stays 0.
  EXPECT_EQ(hesapDurumu(sonra, "", 0, {3000, 1000}).kalan, 0);
  // A void gives the amount back to the rest.
  EXPECT_EQ(hesapDurumu(once, "", 0, {3000, -3000}).kalan, 5000);
}

// A 10 % discount separates net from gross, which shows on which of them the VAT is computed.
TEST(Hesap, VatIsContainedInTheNetNotInTheGross) {
  // The gross is 10,000 + 5,000 + 800 = 15,800 without the complimentary row, and nine tenths of
  // it is 14,220.
  const std::vector<HesapKalemi> kalemler = {K("a", 10000, 1, {}, false, 10), K("b", 5000, 1, {}, false, 20),
                                             K("c", 3000, 1, {}, true, 20), K("d", 800, 1, {}, false, 0)};
  const auto d = hesapDurumu(kalemler, "yuzde", 10, {});
  ASSERT_EQ(d.net, 14220);
  // Shares of the net: 0 % 720 (no VAT), 10 % 9,000 → 818, 20 % the last
  // 4,500 → 750 (on the gross it would be 909 and 833).
  EXPECT_EQ(kdvDokumu(kalemler, d.net), (std::vector<KdvPayi>{{10, 818}, {20, 750}}));
  EXPECT_EQ(kdvDokumu(kalemler, 0), (std::vector<KdvPayi>{}));
  // With a single rate the whole net is its share: 1,100 contains 1,000 and 100 of VAT.
  EXPECT_EQ(kdvDokumu({K("a", 1100, 1, {}, false, 10)}, 1100), (std::vector<KdvPayi>{{10, 100}}));
}

// Covers the sharing of a refund over payments and the small helpers for unit price and refundable
// amount.
TEST(Iade, RefundSharesFollowThePaymentsAndCarryTheCustomer) {
  const IadeOdemesi nakit{"nakit", 10000, {}, {}}, kart{"kart", 5000, {}, {}};
  const IadeOdemesi veresiye{"acik_hesap", 3000, std::string("m1"), {}};
  struct D { const char* ad; int64_t tutar; std::vector<IadeOdemesi> odemeler, beklenen; };
  // 6,000 splits two to one like the payments of 10,000 and 5,000. For a refund of 1 the card's
  // third rounds to 0 and is dropped, and cash, being last, takes the 1.
  const D durumlar[] = {
      {"cash and card", 6000, {nakit, kart}, {{"nakit", 4000, {}, {}}, {"kart", 2000, {}, {}}}},
      {"whole", 15000, {nakit, kart}, {{"nakit", 10000, {}, {}}, {"kart", 5000, {}, {}}}},
      {"small: zero share dropped", 1, {kart, nakit}, {{"nakit", 1, {}, {}}}},
      {"on account keeps its customer", 3000, {veresiye}, {{"acik_hesap", 3000, std::string("m1"), {}}}},
      {"no payment", 2500, {}, {{"nakit", 2500, {}, {}}}},
      {"nothing", 0, {nakit}, {}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(iadePaylari(d.tutar, d.odemeler), d.beklenen) << d.ad;
  // 100 over 3 units rounds to 33 per unit; with a quantity of 0 the price stays unchanged.
  EXPECT_EQ(netBirim(1000, 100, 3), 967);
  EXPECT_EQ(netBirim(1000, 100, 0), 1000);
  EXPECT_EQ(iadeEdilebilir(3000, 3000), 0);
  EXPECT_EQ(iadeEdilebilir(3000, 1000), 2000);
}

}  // namespace
}  // namespace tabvela::tahsilat
