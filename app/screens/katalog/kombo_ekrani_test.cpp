// A saved combo's Stok tab against a real backend: the cost shown as stored,
// written with the save and cleared by a blank field; barcodes unique across records.
#include <gtest/gtest.h>

#include "app/screens/cerceve/panel_ekran_testi.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
using cerceve::test::var;

class KomboStogu : public cerceve::test::PanelEkranTesti {
 protected:
  void kur() override {
    const std::string grup = sql("INSERT INTO muhasebe_gruplari (id, business_id, ad, aktif) VALUES"
                                 " (gen_random_uuid()::text, $1, 'Menüler', 1) RETURNING id", {isletme_});
    const std::string ayran = sql("INSERT INTO products (id, business_id, ad, tip, fiyat, aktif, barkod) VALUES"
                                  " (gen_random_uuid()::text, $1, 'Ayran', 'urun', 2000, 1, '869') RETURNING id", {isletme_});
    kombo_ = sql("INSERT INTO products (id, business_id, ad, tip, fiyat, fiyat_tipi, aktif, muhasebe_grup_id, maliyet)"
                 " VALUES (gen_random_uuid()::text, $1, 'Öğle menüsü', 'combo', 15000, 'sabit', 1, $2, 1200) RETURNING id",
                 {isletme_, grup});
    const std::string bilesen = sql("INSERT INTO combo_bilesenleri (id, business_id, combo_product_id, ad, tip, min_secim,"
                                    " max_secim, sira, aktif) VALUES (gen_random_uuid()::text, $1, $2, 'İçecek', 'sabit',"
                                    " 1, 1, 0, 1) RETURNING id", {isletme_, kombo_});
    sql("INSERT INTO combo_secenekleri (id, business_id, bilesen_id, product_id, fiyat_farki, varsayilan, sira, aktif)"
        " VALUES (gen_random_uuid()::text, $1, $2, $3, 0, 1, 0, 1)", {isletme_, bilesen, ayran});
  }
  std::string kolon(const std::string& k) {
    return sql("SELECT coalesce(" + k + "::text, '-') FROM products WHERE id = $1", {kombo_});
  }
  std::string maliyet() { return sql("SELECT coalesce(maliyet::text, '-') FROM products WHERE id = $1", {kombo_}); }
  std::string kombo_;
};

TEST_F(KomboStogu, TheCostIsShownWrittenAndCleared) {
  host::TestHost yeni(kok("/ayarlar/combo/yeni"));
  yeni.tikla(">Stok</button>");
  EXPECT_FALSE(var(yeni.html(), "Maliyet (₺)")) << "a new combo has no cost yet";

  host::TestHost h(kok("/ayarlar/combo/" + kombo_));
  h.tikla(">Stok</button>");
  ASSERT_TRUE(var(h.html(), "Maliyet (₺)")) << h.html();
  EXPECT_TRUE(var(h.html(), "value=\"12\"")) << h.html();
  h.olay(h.hid("input", "value=\"12\""), {.tur = "input", .deger = "15,50"});
  h.tikla(">Kaydet<");
  EXPECT_EQ(maliyet(), "1550");

  host::TestHost b(kok("/ayarlar/combo/" + kombo_));
  b.tikla(">Stok</button>");
  b.olay(b.hid("input", "value=\"15,50\""), {.tur = "input", .deger = ""});
  b.tikla(">Kaydet<");
  EXPECT_EQ(maliyet(), "-");
}

TEST_F(KomboStogu, ABarcodeAnotherRecordHoldsIsRefused) {
  host::TestHost h(kok("/ayarlar/combo/" + kombo_));
  h.tikla(">Stok</button>");
  h.tikla(">+ Barkod ekle<");
  h.olay(h.hid("input", "aria-label=\"Barkod\""), {.tur = "input", .deger = " 869 "});
  h.tikla(">Kaydet<");
  EXPECT_TRUE(var(h.html(), "“869” barkodu zaten “Ayran” kaydında var. Barkod tek bir üründe olabilir.")) << h.html();
  EXPECT_EQ(kolon("barkod"), "-");

  EXPECT_FALSE(var(h.html(), "QR kodu")) << "no SKU, no code";
  h.olay(h.hid("input", "aria-label=\"Barkod\""), {.tur = "input", .deger = "4001"});
  h.tikla(">+ Başka barkod ekle<");
  h.tikla(">Kaydet<");
  EXPECT_EQ(kolon("barkod"), "4001") << "the empty row is not stored";

  sql("UPDATE products SET sku = 'M-12' WHERE id = $1", {kombo_});
  host::TestHost q(kok("/ayarlar/combo/" + kombo_));
  q.tikla(">Stok</button>");
  EXPECT_TRUE(var(q.html(), "SKU&#39;dan otomatik üretilir (M-12). Sipariş ekranında okutunca kombo menü eklenir.")) << q.html();
}

}  // namespace
}  // namespace tabvela::screens::katalog
