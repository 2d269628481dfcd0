// The payment screen's fiscal branch: what a send stores and shows.
#include <gtest/gtest.h>

#include "app/screens/odeme/fatura_talebi.h"
#include "app/screens/odeme/okc_odeme.h"

namespace tabvela::screens::odeme {
namespace {

// Builds one payment method row. The values must follow the order of the column list, which is
// created once and shared by the rows. A missing okc or firma becomes an empty value, the case
// where the type has to come from tip.
data::Satir yontem(const char* id, const char* ad, const char* tip, std::optional<int64_t> okc, std::optional<int64_t> firma = {}) {
  static const auto kolonlar = std::make_shared<const std::vector<std::string>>(
      std::vector<std::string>{"id", "ad", "tip", "okc_odeme_tipi", "okc_yemek_karti_firma"});
  auto belki = [](std::optional<int64_t> v) { return v ? data::Deger(*v) : data::Deger(); };
  return data::Satir(kolonlar, {std::string(id), std::string(ad), std::string(tip), belki(okc), belki(firma)});
}

// Cash and card carry no fiscal type yet stay in the list, because their tip is enough to resolve
// one.
TEST(OkcOdeme, MethodsAndThePlansPaymentName) {
  const data::Satirlar y = {yontem("n", "Nakit", "nakit", std::nullopt), yontem("k", "Kart", "kart", std::nullopt),
                            yontem("x", "Havale", "diger", std::nullopt), yontem("g", "Gönderilmez", "kart", 0),
                            yontem("m1", "Yemek A", "diger", 7, 1), yontem("m2", "Yemek B", "diger", 7, 2)};
  const auto o = okcYontemleri(y);
  ASSERT_EQ(o.size(), 4u) << "no type, or type 0, stays off the register";
  EXPECT_EQ(o[0], (OkcYontemi{"n", "Nakit", "nakit", 1, std::nullopt}));
  // Index 3 is "m2": "x" and "g" drop out, which leaves n, k, m1 and m2.
  EXPECT_EQ(o[3].firma, 2);
  struct Durum {
    std::optional<mali::OdemePlani> plan;
    std::optional<std::string> ad;
  };
  // Each plan ends at a different step of the lookup. The id "k" wins before types are compared,
  // and company 2 skips "m1". Company 9 matches nobody, so the first method of type 7 is named,
  // and type 18 matches no method at all.
  const Durum durumlar[] = {
      {std::nullopt, std::nullopt},
      {mali::OdemePlani{}, "Parçalı (cihazda böl)"},
      {mali::OdemePlani{.tip = 3, .yontemId = "k"}, "Kart"},
      {mali::OdemePlani{.tip = 7, .firma = 2}, "Yemek B"},
      {mali::OdemePlani{.tip = 7, .firma = 9}, "Yemek A"},
      {mali::OdemePlani{.tip = 18}, std::nullopt},
  };
  for (const auto& d : durumlar) EXPECT_EQ(planOdemeAdi(d.plan, y), d.ad);
}

// Amounts are in kuruş, so 10000 reads as 100,00 ₺. The table checks the shown sum, the kind of
// plan, the refusal and the texts together, since they all follow from the same few conditions.
TEST(OkcOdeme, WhatASendStoresAndShows) {
  struct Durum {
    const char* ad;
    OkcGonderimGirdisi g;
    int64_t gosterilen;
    bool kalemPlani, tutarPlani;
    std::optional<std::string> engel;
    std::string alt, bilgiBaslik;
  };
  // The third row has quantity 0, which is why the label expects two rows and not three.
  const std::vector<tahsilat::Secilen> iki = {{"a", 1}, {"b", 0.5}, {"c", 0}};
  // The chosen rows case sets a tip of 500 but expects 4000, since a partial send carries no tip.
  // The register split ignores both the 4000 and the rows and sends all 10000. A refusal leaves
  // the plan and its label in place and fills only engel, and a discount blocks rows but not the
  // whole bill.
  const Durum durumlar[] = {
      {"the whole bill with its tip", {.kalan = 10000, .odenecek = 10000, .bahsis = 500, .yontemAdi = "Kart"}, 10500, false, false,
       std::nullopt, "Tüm hesap · 5,00 ₺ bahşiş dahil", "Ödeme ÖKC cihazında alınır"},
      {"chosen rows", {.kalan = 10000, .odenecek = 4000, .secim = iki, .bahsis = 500}, 4000, true, false, std::nullopt,
       "Seçili 2 kalem", "Ayrı fiş"},
      {"a typed amount spreads", {.kalan = 10000, .odenecek = 4000, .elle = true, .secim = iki}, 4000, false, true, std::nullopt,
       "Kısmi · kalan 60,00 ₺", "Ayrı fiş"},
      {"split on the register sends the rest", {.kalan = 10000, .odenecek = 4000, .parcali = true, .secim = iki}, 10000, false,
       false, std::nullopt, "Cihazda bölünür", "Cihazda parçalı ödeme"},
      {"rows after an amount payment are refused",
       {.kalan = 10000, .odenecek = 4000, .secim = iki, .kapsanan = {"kalemt:a:100"}}, 4000, true, false,
       "Tutarla ödeme yapıldı — kalanı tutarla ödeyin", "Seçili 2 kalem", "Ayrı fiş"},
      {"rows on a discounted bill are refused", {.kalan = 10000, .odenecek = 4000, .secim = iki, .iskontolu = true}, 4000, true,
       false, "İndirimli tabvelada ÖKC'ye kalem seçilerek gönderilmez", "Seçili 2 kalem", "Ayrı fiş"},
      {"the whole of a discounted bill goes", {.kalan = 10000, .odenecek = 10000, .iskontolu = true}, 10000, false, false,
       std::nullopt, "Tüm hesap", "Ödeme ÖKC cihazında alınır"},
  };
  for (const auto& d : durumlar) {
    const auto o = okcGonderimi(d.g);
    EXPECT_EQ(o.gosterilen, d.gosterilen) << d.ad;
    EXPECT_EQ(o.kalemPlani.has_value(), d.kalemPlani) << d.ad;
    EXPECT_EQ(o.tutarPlani, d.tutarPlani) << d.ad;
    EXPECT_EQ(o.engel, d.engel) << d.ad;
    EXPECT_EQ(o.altMetin, d.alt) << d.ad;
    EXPECT_EQ(o.bilgiBaslik, d.bilgiBaslik) << d.ad;
  }
  const OkcYontemi kart{"k", "Kart", "kart", 3, std::nullopt};
  // 2500 of 10000 typed by hand gives an amount plan and leaves 7500. The stored amount stays in
  // kuruş, 2500.0 and not 25.0.
  const auto tutar = okcGonderimi({.kalan = 10000, .odenecek = 2500, .elle = true, .yontemAdi = "Kart"});
  EXPECT_EQ(gonderimPlani(tutar, kart), (mali::OdemePlani{.tip = 3, .yontemId = "k", .tutar = 2500.0}));
  EXPECT_EQ(tutar.bilgiMetin, "25,00 ₺ ödenmemiş kalemlere oranla dağıtılıp KDV'siyle Kart olarak gider; bu ödeyene ayrı fiş. Kalan "
                              "75,00 ₺ tabvelada kalır.");
  // A split on the register stores neither a method, nor rows, nor an amount, so it equals an
  // empty plan.
  EXPECT_EQ(gonderimPlani(okcGonderimi({.kalan = 10000, .odenecek = 10000, .parcali = true}), std::nullopt), mali::OdemePlani{});
}

// Covers the two document checks and the order in which an invoice request is validated.
TEST(OkcOdeme, LiveDocumentsAndInvoiceChecks) {
  using O = mali::Olay;
  // A single document, which the events below name by its id "d".
  const std::vector<mali::Belge> b = {{"d", 1, false}};
  EXPECT_FALSE(canliMaliBelge(b, {}, true)) << "nothing sent yet";
  EXPECT_TRUE(canliMaliBelge(b, {O{"1", "sepet_gonderildi", "t", "{}", "d", ""}}, false));
  // This event and the next are the same. Only the pending plan differs, and it alone turns the
  // receipt back into a live document.
  EXPECT_FALSE(canliMaliBelge(b, {O{"1", "tamamlandi", "t", "{}", "d", ""}}, false)) << "a receipt, nothing pending";
  EXPECT_TRUE(canliMaliBelge(b, {O{"1", "tamamlandi", "t", "{}", "d", ""}}, true)) << "the rest is still planned";
  // A receipt matched by hand finishes the bill just as one issued by the register does.
  EXPECT_TRUE(fisliBitti(b, {O{"1", "manuel_eslendi", "t", "{}", "d", ""}}, false));
  // Each refused request breaks one field, so each message is tied to its cause: a tax number of 3
  // digits, a name of blanks only, an empty invoice number. The last one passes with 11 digits.
  EXPECT_EQ(faturaTalebiEngeli({9007, "123", "A", "B"}), "VKN (10 hane) ya da TCKN (11 hane) girin.");
  EXPECT_EQ(faturaTalebiEngeli({9007, "1234567890", " ", "B"}), "Alıcının unvanını ya da adını girin.");
  EXPECT_EQ(faturaTalebiEngeli({9007, "1234567890", "A", ""}), "Kesilen faturanın numarasını girin.");
  EXPECT_EQ(faturaTalebiEngeli({9007, "12345678901", "A", "B"}), std::nullopt);
}

}  // namespace
}  // namespace tabvela::screens::odeme
