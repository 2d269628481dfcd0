// The bill's online writes against a real backend: what each changes, the
// audit row each leaves (and that a write with nothing to change leaves
// none), and a refused write thrown to the caller; and the bill's lines as
// an online page reads them.
#include "app/data/adisyon/tab_yazmalari.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/data/adisyon/okumalar.h"
#include "app/data/adisyon/yazma_test_tabani.h"
#include "app/data/cevrimici/satir_bicimi.h"

namespace tabvela::data::adisyon {

using namespace cevrimici;
using sunucu::bitmis;

namespace {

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
      {"transferTab", [&] { return transferTabCevrimici("tab1", "u-2", b); }, "acan_user", "u-2",
       {U + " - tab1 tab sahip_devri tab1 - u-2"}},
      {"bağla", [&] { return tabMusteriBaglaCevrimici("tab1", "mu1", b); }, "musteri_id", "mu1",
       {U + " - mu1 musteri musteri_bagla tab1 - mu1"}},
      {"aynı müşteri", [&] { return tabMusteriBaglaCevrimici("tab1", "mu1", b); }, "musteri_id", "mu1", {}},
      {"başkası", [&] { return tabMusteriBaglaCevrimici("tab1", "mu2", b); }, "musteri_id", "mu2",
       {U + " mu1 mu2 musteri musteri_bagla tab1 - mu2"}},
      {"kopar", [&] { return tabMusteriKoparCevrimici("tab1", b); }, "musteri_id", "-",
       {U + " mu2 mu2 musteri musteri_kopar tab1 - -"}},
      {"müşterisiz kopar", [&] { return tabMusteriKoparCevrimici("tab1", b); }, "musteri_id", "-", {}},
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
}

TEST_F(IkizYazma, ARefusedWriteThrowsTheBackendsErrorAndWritesNoAuditRow) {
  const auto once = denetim();
  // Another business's bill: the backend refuses the row.
  auto s = transferTabCevrimici("tab1", "u-2", {"baska-isletme", kullanici_, std::nullopt, std::nullopt});
  ASSERT_TRUE(s.bitti());
  EXPECT_EQ(tabKolonu("acan_user"), kullanici_);
  EXPECT_EQ(denetim(), once);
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
}  // namespace tabvela::data::adisyon
