/*
 * Checks the close's calculations with fixed inputs, with no backend call. Most cases sit in
 * tables whose `ad` is printed on failure, so a new case is one more line. Amounts are in kuruş,
 * and the expected texts are the Turkish ones the screen shows or the close stores, so a reworded
 * label fails here too.
 */
#include "app/data/kasa/kapanis_hesabi.h"

#include <gtest/gtest.h>

#include "app/data/deneme/deneme_tabani.h"

namespace tabvela::data::kasa {
namespace {

using okuma::I;
using okuma::M;
using okuma::satirKur;

// Every case opens with 5000, and the components it does not name are 0. The second is 5000 +
// 10000 + 1500 + 2500 = 19000, the third 5000 - 100 - 600 - 1000 - 400 = 2900.
TEST(KasaKapanisHesabi, ExpectedCashAddsAndSubtractsEachTermOnce) {
  struct D {
    const char* ad;
    KasaBilesenleri b;
    int64_t beklenen;
    std::vector<std::string> dokum;  // the breakdown's labels
  };
  // The labels are compared in order, and they also show that cash sales are listed at 0 while
  // other terms at 0 are left out.
  const D durumlar[] = {
      {"opening only", {}, 5000, {"Açılış fonu", "Nakit satış"}},
      {"sales, collections, top-ups", {.satisNakit = 10000, .cariNakit = 1500, .kaporaNakit = 2500}, 19000,
       {"Açılış fonu", "Nakit satış", "Borç tahsilatı (nakit)", "Bakiye yükleme (nakit)"}},
      {"everything subtracted",
       {.kuryePaketNakit = 100, .nakitGider = 600, .nakitCikar = 1000, .bakiyeIadeNakit = 400}, 2900,
       {"Açılış fonu", "Nakit satış", "Kuryedeki paket nakiti", "Nakit gider", "Gün içi nakit çıkarma",
        "Bakiye iadesi (nakit)"}},
      {"couriers and pay-ins", {.kuryeTeslim = 700, .kuryeBorcNakit = 300, .nakitEkle = 3000}, 9000,
       {"Açılış fonu", "Nakit satış", "Kuryeden teslim alınan", "Kurye borç ödemesi", "Gün içi nakit ekleme"}},
      {"refunds beyond the sales go below the float", {.satisNakit = -6000}, -1000, {"Açılış fonu", "Nakit satış"}},
  };
  for (const auto& d : durumlar) {
    EXPECT_EQ(beklenenHesapla(5000, d.b), d.beklenen) << d.ad;
    std::vector<std::string> etiketler;
    int64_t toplam = 0;
    for (const auto& s : beklenenDokumu(5000, d.b)) {
      etiketler.push_back(s.etiket);
      // Adding the lines up again by their own flag ties the breakdown to the formula: a term with
      // the wrong sign in either one breaks the sum.
      toplam += s.eksi ? -s.tutar : s.tutar;
    }
    EXPECT_EQ(etiketler, d.dokum) << d.ad;
    EXPECT_EQ(toplam, d.beklenen) << d.ad << ": the breakdown adds up to the expected cash";
  }
  // Components read from a row, missing ones as 0.
  EXPECT_EQ(bilesenlerOku(satirKur({{"satis_nakit", I(10)}, {"nakit_cikar", I(3)}})),
            (KasaBilesenleri{.satisNakit = 10, .nakitCikar = 3}));
}

TEST(KasaKapanisHesabi, DenominationCountsStoreOnlyWhatWasCounted) {
  // 3 × 200 ₺, 2 × 5 ₺ and 12,50 ₺ of coins.
  const KupurSayimi k{.adet = {{20000, 3}, {500, 2}, {1000, 0}}, .bozuk = 1250};
  // 3 × 20000 + 2 × 500 + 0 × 1000 + 1250 = 62250.
  EXPECT_EQ(kupurToplam(k), 62250);
  EXPECT_EQ(kupurJson(k), R"({"20000":3,"500":2,"bozuk":1250})");
  // The count read back is not equal to `k`: the 1000 entry with 0 pieces is never written, and
  // the comparison covers the whole map, so the expected value leaves it out.
  EXPECT_EQ(kupurOku(kupurJson(k)), (KupurSayimi{.adet = {{20000, 3}, {500, 2}}, .bozuk = 1250}));
  EXPECT_EQ(kupurJson({}), "{}");
  EXPECT_EQ(kupurOku("bozuk değil"), KupurSayimi{});
}

TEST(KasaKapanisHesabi, ReasonLabelsAndTheLastStandingClose) {
  EXPECT_EQ(farkSebepAd("bahsis_odendi"), "Bahşiş kasadan ödendi");
  // A key the table does not know is shown as it is, so a stored reason without a label still says
  // something.
  EXPECT_EQ(farkSebepAd("yeni_sebep"), "yeni_sebep");
  EXPECT_EQ(farkSebepAd(std::nullopt), "—");
  // Newest first, with the newest cancelled. Both k2 and k1 stand, so getting k2 shows that the
  // first standing one is taken, not just any.
  const Satirlar liste = {satirKur({{"id", M("k3")}, {"deleted_at", M("2026-12-16T10:00:00Z")}}),
                          satirKur({{"id", M("k2")}}), satirKur({{"id", M("k1")}})};
  ASSERT_NE(sonAktifKapanis(liste), nullptr);
  EXPECT_EQ(sonAktifKapanis(liste)->metin("id"), "k2");
  // The list here is a temporary, gone at the end of the statement, so the result is only compared
  // with null and not read.
  EXPECT_EQ(sonAktifKapanis({liste[0]}), nullptr);
}

TEST(KasaKapanisHesabi, TheWindowStartsAtTheLaterOfPeriodAndLastClose) {
  // Handed back unchanged when there is neither a period nor a close.
  const std::string gece = "2026-12-15T21:00:00.000Z";
  struct D {
    const char* ad;
    std::optional<std::string> donem, kapanis;
    std::string beklenen;
  };
  // The period's .123456 goes up to .124, since .123 would lie before the period began. A close's
  // end that wins keeps its digits and its +00:00, so the expected text is the input itself and
  // not a Z form. In the fifth case the close at 23:00 the day before is earlier than the period's
  // 08:00, so the period wins.
  const D durumlar[] = {
      {"neither: local midnight", std::nullopt, std::nullopt, gece},
      {"the period", "2026-12-16 08:00:00", std::nullopt, "2026-12-16T08:00:00.000Z"},
      {"the period's sub-millisecond digits move it up", "2026-12-16T08:00:00.123456Z", std::nullopt,
       "2026-12-16T08:00:00.124Z"},
      {"a close after the period's start, kept exactly", "2026-12-16 08:00:00", "2026-12-16T12:00:00.654321+00:00",
       "2026-12-16T12:00:00.654321+00:00"},
      {"a close before the period", "2026-12-16 08:00:00", "2026-12-15T23:00:00.5+00:00", "2026-12-16T08:00:00.000Z"},
      {"only a close", std::nullopt, "2026-12-15T23:00:00.5+00:00", "2026-12-15T23:00:00.5+00:00"},
  };
  for (const auto& d : durumlar) EXPECT_EQ(pencereBaslangici(d.donem, d.kapanis, gece), d.beklenen) << d.ad;
}

}  // namespace
}  // namespace tabvela::data::kasa

namespace tabvela::data::kasa {
namespace {

// 60 ₺ the backend refused are in the drawer: counted to the screen's
// expected cash the close needs no reason from the cashier, and the stored
// close explains the difference the backend sees.
TEST(KasaKapanisHesabi, RefusedCashExplainsTheDifferenceTheBackendSees) {
  // Written out in full instead of built with `reddedilenNotu`, so the label, the count and the
  // money format are checked as well.
  const std::string satir = "Reddedilen tahsilat (nakit): 1 ödeme, 60,00 ₺ — sunucu kabul etmedi, para çekmecede.";
  struct D {
    const char* ad;
    int64_t sayilan;
    NakitOzeti reddedilen;
    const char* sebep;
    const char* not_;
    KapanisAciklamasi beklenen;
  };
  // The backend expects 10000 in each case. 16000 is exactly 6000 more, so the refused payment
  // explains it even where "diger" was chosen. 15900 leaves 100 unexplained, so the cashier's
  // "kayip" stays. In the last case the count equals 10000: the chosen reason is dropped, but the
  // note keeps both the typed words and the refused line.
  const D durumlar[] = {
      {"nothing refused, even", 10000, {}, "", "  ", {}},
      {"nothing refused, short", 9900, {}, "sayim_hatasi", " yanlış ", {"sayim_hatasi", "yanlış"}},
      {"refused cash counted", 16000, {1, 6000}, "", "", {"kayit_disi_odeme", satir}},
      {"refused cash counted, a chosen reason is not needed", 16000, {1, 6000}, "diger", "not", {"kayit_disi_odeme", "not\n" + satir}},
      {"refused cash and 1 ₺ short", 15900, {1, 6000}, "kayip", "eksik", {"kayip", "eksik\n" + satir}},
      {"refused cash given back: even for the backend", 10000, {1, 6000}, "diger", "geri verildi", {std::nullopt, "geri verildi\n" + satir}},
  };
  for (const auto& d : durumlar) EXPECT_EQ(kapanisAciklamasi(d.sayilan, 10000, d.reddedilen, d.sebep, d.not_), d.beklenen) << d.ad;
}

}  // namespace
}  // namespace tabvela::data::kasa
