// A choice product's image against a real backend: offered only once the
// record exists, a file of another type is refused before anything goes
// up, a PNG is stored unchanged under its own name, and the removal asks first.
#include <gtest/gtest.h>

#include "app/screens/cerceve/panel_ekran_testi.h"

namespace tabvela::screens::katalog {
namespace {

using namespace ui;
using cerceve::test::var;

class SecimliUrunGorseli : public cerceve::test::PanelEkranTesti {
 protected:
  void kur() override {
    urun_ = sql("INSERT INTO products (id, business_id, ad, tip, fiyat, aktif) VALUES (gen_random_uuid()::text, $1,"
                " 'Garnitür', 'grup', 0, 1) RETURNING id",
                {isletme_});
  }
  void birak(host::TestHost& h, SecilenDosya d) {
    h.olay(h.hid("dosya", "gorsel-kutusu"), {.tur = "dosya", .dosyalar = {std::move(d)}});
  }
  std::string yol() { return sql("SELECT coalesce(gorsel_path, '-') FROM products WHERE id = $1", {urun_}); }
  std::string urun_;
};

TEST_F(SecimliUrunGorseli, OnlyASavedOneTakesAJpgOrPng) {
  host::TestHost yeni(kok("/ayarlar/urun-grubu/yeni"));
  yeni.tikla(">Görünüm<");
  EXPECT_TRUE(var(yeni.html(), "Görsel eklemek için önce seçimli ürünü kaydet.")) << yeni.html();
  EXPECT_FALSE(var(yeni.html(), "gorsel-kutusu"));

  host::TestHost h(kok("/ayarlar/urun-grubu/" + urun_));
  h.tikla(">Görünüm<");
  ASSERT_TRUE(var(h.html(), "Fotoğraf ekle")) << h.html();
  birak(h, {"kapak.gif", "image/gif", "GIF89a"});
  EXPECT_TRUE(var(h.html(), "Yalnız JPG ya da PNG yüklenebilir.")) << h.html();
  EXPECT_EQ(yol(), "-");
  h.tikla(">Tamam<");

  birak(h, {"kapak.png", "image/png", std::string("\x89PNG\r\n\x1a\n", 8) + "gövde"});
  EXPECT_EQ(yol(), isletme_ + "/" + urun_ + ".png");
  ASSERT_TRUE(var(h.html(), ">Görseli kaldır<")) << h.html();

  h.tikla(">Görseli kaldır<");
  ASSERT_TRUE(var(h.html(), "“Garnitür” seçimli ürününün görseli silinecek.")) << h.html();
  h.tikla("data-diyalog-hayir");
  EXPECT_EQ(yol(), isletme_ + "/" + urun_ + ".png") << "kept without the confirmation";
  h.tikla(">Görseli kaldır<");
  h.tikla("data-diyalog-evet");
  EXPECT_EQ(yol(), "-");
}

}  // namespace
}  // namespace tabvela::screens::katalog
