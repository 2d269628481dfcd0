// The bill screen rendered natively over a local database: a table opened
// and left stores nothing; products, the keypad and the totals; the routes'
// not-found states; a paid counter sale renews itself.
#include <gtest/gtest.h>

#include "app/data/hub/kaynak.h"
#include "app/data/islemler/kalem.h"
#include "app/data/kanca/isletme.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/test_host.h"
#include "app/screens/adisyon/tus_takimi.h"
#include "app/ui/eleman.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;

bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

class AdisyonEkrani : public ::testing::Test {
 protected:
  void SetUp() override {
    data::cihazKimligiAyarla("c1");
    data::hub::yerelVeriSabitle(true);
    tusTakimiUnut();
    data::yerelDbAyarla(data::Veritabani::ac(":memory:"));
    data::yerelDb()->yakalamadan([](data::Islem& t) {
      t.execute("INSERT INTO tables_ (id, business_id, ad) VALUES ('m1', 'b1', 'Masa 1')");
      t.execute("INSERT INTO products (id, business_id, ad, fiyat, kdv_orani, prep_station, aktif, tip) VALUES"
                " ('p-cay', 'b1', 'Çay', 2500, 10, 'bar', 1, 'urun'),"
                " ('p-tost', 'b1', 'Tost', 6000, 20, 'mutfak', 1, 'urun')");
    });
  }
  void TearDown() override {
    ui::detay::onayKuyrugunuTemizle();
    data::yerelDbAyarla(nullptr);
    data::cihazKimligiAyarla("");
  }
  static Node yigin(const std::string& adres) {
    return bilesen(data::IsletmeProvider,
                   {.userId = std::string("u1"),
                    .oku = [] { return Soz<std::vector<data::IsletmeOzeti>>::hazir({{"b1", "Çınar Kafe"}}); },
                    .cocuk = parca(bilesen(EkranYigini, {.adres = adres}), bilesen(OnayKatmani))});
  }
  int64_t say(const std::string& sql) { return *data::yerelDb()->getAll(sql).at(0).sayi("n"); }
};

TEST_F(AdisyonEkrani, AFreeTableOpenedAndLeftStoresNothing) {
  {
    host::TestHost h(yigin("/masa/m1"));
    EXPECT_TRUE(var(h.html(), "Henüz kalem yok.")) << h.html();
    EXPECT_TRUE(var(h.html(), "Sağdaki ürünlere dokun."));
    EXPECT_TRUE(var(h.html(), ">Masa 1<"));
  }
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 0);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);

  host::TestHost yok(yigin("/masa/m9"));
  EXPECT_TRUE(var(yok.html(), "Bu masa bu işletmede bulunamadı.")) << yok.html();
  EXPECT_TRUE(var(yok.html(), "Masalara dön"));
  host::TestHost hesap(yigin("/bar/yok"));
  EXPECT_TRUE(var(hesap.html(), "Bu hesap bulunamadı.")) << hesap.html();
}

TEST_F(AdisyonEkrani, ProductsAndTheKeypadFillTheBillAndItsTotals) {
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-cay\"");
  h.tikla("data-urun=\"p-cay\"");
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE table_id = 'm1' AND durum = 'acik' AND tip = 'masa'"), 1);
  EXPECT_TRUE(var(h.html(), "2 × Çay")) << h.html();

  // The keypad starts collapsed for tables; 1 then 2 makes 12 of the next product.
  EXPECT_TRUE(var(h.html(), "Tuş takımı kapalı"));
  h.tikla("adisyon-tus-baslik");
  EXPECT_TRUE(var(h.html(), "Miktar gir, ürüne dokun"));
  h.tikla("data-tus=\"1\"");
  h.tikla("data-tus=\"2\"");
  EXPECT_TRUE(var(h.html(), "12× sonraki ürün — C ile iptal"));
  h.tikla("data-urun=\"p-tost\"");
  EXPECT_TRUE(var(h.html(), "12 × Tost"));
  EXPECT_TRUE(var(h.html(), "Miktar gir, ürüne dokun")) << "the quantity applies to one product only";
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 14);
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs"), 1);

  // 2 × 25 + 12 × 60 = 770 ₺; VAT contained per rate.
  const std::string s = h.html();
  EXPECT_TRUE(var(s, "770,00 ₺")) << s;
  EXPECT_TRUE(var(s, "İçindeki KDV %10"));
  EXPECT_TRUE(var(s, "İçindeki KDV %20"));
  EXPECT_TRUE(var(s, ">Öde · 770,00 ₺<")) << s;
  EXPECT_FALSE(var(s, "Ara toplam"));

  // Everything complimentary: nothing to pay, no VAT, "Öde" without an amount.
  std::vector<std::string> hepsi;
  for (const auto& r : data::yerelDb()->getAll("SELECT id FROM order_items")) hepsi.push_back(*r.metin("id"));
  data::setItemsIkram(hepsi, true, {"b1", std::string("u1"), std::nullopt, std::nullopt});
  h.calis();
  const std::string ikram = h.html();
  EXPECT_TRUE(var(ikram, "İkram (14 kalem)")) << ikram;
  EXPECT_TRUE(var(ikram, "Ara toplam"));
  EXPECT_TRUE(var(ikram, ">Öde<"));
  EXPECT_FALSE(var(ikram, "İçindeki KDV"));
  data::setItemsIkram(hepsi, false, {"b1", std::string("u1"), std::nullopt, std::nullopt});

  // Coming back to the table shows the same bill.
  host::TestHost geri(yigin("/masa/m1"));
  EXPECT_TRUE(var(geri.html(), "2 × Çay")) << geri.html();
  EXPECT_TRUE(var(geri.html(), "12 × Tost"));
}

TEST_F(AdisyonEkrani, APaidCounterSaleGivesWayToAFreshOne) {
  host::TestHost h(yigin("/satis?yeni=s1"));
  h.tikla("data-urun=\"p-cay\"");
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE id = 's1' AND tip = 'dogrudan'"), 1);
  EXPECT_TRUE(var(h.html(), "1 × Çay"));
  data::yerelDb()->execute("UPDATE tabs SET durum = 'kapali' WHERE id = 's1'");
  h.calis();
  EXPECT_TRUE(var(h.html(), "Henüz kalem yok.")) << h.html();
  h.tikla("data-urun=\"p-tost\"");
  EXPECT_EQ(say("SELECT count(*) AS n FROM tabs WHERE durum = 'acik' AND id <> 's1'"), 1);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE tab_id = 's1'"), 1);
}

TEST_F(AdisyonEkrani, TheOptionSheetAddsEachIncludedUnitWithItsOptionRows) {
  data::yerelDb()->yakalamadan([](data::Islem& t) {
    t.execute("INSERT INTO modifier_gruplari (id, business_id, ad, min_secim, max_secim, sira, aktif) VALUES"
              " ('g1', 'b1', 'Peynir', 1, 1, 0, 1), ('g2', 'b1', 'Ekstra', 0, NULL, 1, 1), ('g3', 'b1', 'Boş', 0, 1, 2, 1)");
    t.execute("INSERT INTO modifier_secenekleri (id, business_id, grup_id, ad, fiyat_farki, varsayilan, sira, aktif) VALUES"
              " ('o1', 'b1', 'g1', 'Kaşar', 500, 0, 0, 1), ('o2', 'b1', 'g1', 'Beyaz', 0, 1, 1, 1),"
              " ('o3', 'b1', 'g2', 'Sucuk', 1500, 0, 0, 1), ('o4', 'b1', 'g3', 'Pasif', 0, 0, 0, 0)");
    t.execute("INSERT INTO urun_modifier_gruplari (id, business_id, product_id, grup_id, sira) VALUES"
              " ('l1', 'b1', 'p-tost', 'g1', 0), ('l2', 'b1', 'p-tost', 'g2', 1), ('l3', 'b1', 'p-tost', 'g3', 2),"
              " ('l4', 'b1', 'p-tost', 'g1', 3)");
  });
  host::TestHost h(yigin("/masa/m1"));
  h.tikla("data-urun=\"p-tost\"");
  const std::string acik = h.html();
  ASSERT_TRUE(var(acik, "Seçenekleri belirle, sepete ekle")) << acik;
  EXPECT_TRUE(var(acik, "★ Peynir"));
  EXPECT_TRUE(var(acik, "1 / 2")) << "a group without an active option is left out, a repeated link counted once";
  EXPECT_TRUE(var(acik, "Peynir: Beyaz")) << "a new unit starts with the defaults";
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items"), 0);

  // A second unit with Kaşar; the first one left out.
  h.tikla("Farklı seçeneklerle ekle");
  h.tikla("data-secenek=\"o1\"");
  EXPECT_TRUE(var(h.html(), "Peynir: Kaşar"));
  EXPECT_TRUE(var(h.html(), "Tabvelaa ekle (2)"));
  h.tikla("aria-label=\"Kalem 1\"");
  EXPECT_TRUE(var(h.html(), ">Tabvelaa ekle<")) << h.html();
  h.tikla(">Tabvelaa ekle<");
  EXPECT_FALSE(var(h.html(), "Seçenekleri belirle, sepete ekle"));
  EXPECT_TRUE(var(h.html(), "1 × Tost")) << h.html();
  EXPECT_TRUE(var(h.html(), "+ Kaşar"));
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE modifier_parent_id IS NULL"), 1);
  EXPECT_EQ(say("SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Kaşar' AND birim_fiyat = 500"
                " AND modifier_parent_id IS NOT NULL"), 1);
  EXPECT_TRUE(var(h.html(), "65,00 ₺"));
}

}  // namespace
}  // namespace tabvela::screens::adisyon
