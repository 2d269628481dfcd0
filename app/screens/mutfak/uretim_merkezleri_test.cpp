// The production centre editor against a real backend: the ticket settings
// and the order profiles left out are written with the save, and the old
// kitchen/bar split is shown and removed only after confirmation.
#include <gtest/gtest.h>

#include "app/screens/cerceve/panel_ekran_testi.h"

namespace tabvela::screens::mutfak {
namespace {

using namespace ui;
using cerceve::test::var;

// Each test starts from one production centre with two old rules and one order profile. The ids
// kept in merkez_ and paket_ let the tests open the centre's page and read its rows back with SQL.
class MerkezEditoru : public cerceve::test::PanelEkranTesti {
 protected:
  void kur() override {
    // The centre has to be written first, because the rule rows and the page path both need the id
    // this statement returns.
    merkez_ = sql("INSERT INTO uretim_merkezleri (id, business_id, ad, sira) VALUES (gen_random_uuid()::text, $1,"
                  " 'Sıcak', 0) RETURNING id",
                  {isletme_});
    // These two rows of kapsam 'istasyon', one for 'mutfak' and one for 'bar', make up the old
    // split that the second test counts.
    sql("INSERT INTO uretim_merkezi_kural (id, business_id, merkez_id, kapsam, hedef_kod) VALUES"
        " (gen_random_uuid()::text, $1, $2, 'istasyon', 'mutfak'), (gen_random_uuid()::text, $1, $2, 'istasyon', 'bar')",
        {isletme_, merkez_});
    paket_ = sql("INSERT INTO order_profilleri (id, business_id, ad) VALUES (gen_random_uuid()::text, $1, 'Paket Servis')"
                 " RETURNING id",
                 {isletme_});
  }
  std::string merkez_, paket_;
};

TEST_F(MerkezEditoru, TicketSettingsAndLeftOutProfilesAreSaved) {
  host::TestHost h(kok("/ayarlar/uretim-merkezleri/" + merkez_));
  ASSERT_TRUE(var(h.html(), "Basılan biletler")) << h.html();
  EXPECT_TRUE(var(h.html(), "Bu ayarlar kaydedilir; kâğıda bilet basımı açıldığında uygulanır."));
  EXPECT_TRUE(var(h.html(), "Seçili olmayan profilin siparişleri bu merkezde basılmaz."));

  // Pressing the profile takes it out of the selection, so its id is expected in
  // kapali_siparis_profilleri.
  h.tikla(">Paket Servis<");
  h.tikla(">+<");
  h.tikla(">+<");
  h.tikla(">Büyük<");
  h.tikla("aria-label=\"Her kalemi ayrı bilete bas\"");
  h.tikla("aria-label=\"Teslimat bilgisini bas\"");
  h.tikla(">Kaydet<");
  // The two presses of + show up as 2. The last two columns are not touched by the test, so their
  // 1 and 0 check that the save leaves them at their starting values.
  EXPECT_EQ(sql("SELECT concat_ws('|', kapali_siparis_profilleri, ust_bosluk, yazi_boyu, kalem_basina_bilet,"
                " teslimat_bilgisi, bilet_siparis, cekmece_ac) FROM uretim_merkezleri WHERE id = $1",
                {merkez_}),
            "[\"" + paket_ + "\"]|2|buyuk|1|0|1|0");
}

TEST_F(MerkezEditoru, TheOldSplitIsRemovedAfterConfirmation) {
  // A lambda, so that each call counts the live rows afresh after a press. Rows with deleted_at
  // set are left out.
  const auto canli = [&] {
    return sql("SELECT count(*) FROM uretim_merkezi_kural WHERE merkez_id = $1 AND deleted_at IS NULL", {merkez_});
  };
  host::TestHost h(kok("/ayarlar/uretim-merkezleri/" + merkez_));
  ASSERT_TRUE(var(h.html(), "Eski ayrım: Mutfak / Bar kalemleri")) << h.html();
  h.tikla(">Eski ayrımı kaldır<");
  ASSERT_TRUE(var(h.html(), "&quot;Sıcak&quot; bundan sonra yalnız bağlı ürün gruplarından kalem alacak.")) << h.html();
  h.tikla(">Vazgeç<");
  EXPECT_EQ(canli(), "2") << "nothing changes without the confirmation";

  h.tikla(">Eski ayrımı kaldır<");
  h.tikla(">Kaldır<");
  EXPECT_EQ(canli(), "0");
  EXPECT_FALSE(var(h.html(), "Eski ayrım:")) << h.html();
}

}  // namespace
}  // namespace tabvela::screens::mutfak
