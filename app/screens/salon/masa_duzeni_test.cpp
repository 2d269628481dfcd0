// The floor editor against a real tabvela-sunucu: bulk add skips the names
// an area has, the table sheet refuses a name its area has, an occupied table
// and area are not deleted, and a bill opened on another device that this
// page has not seen yet still stops the delete, at the backend.
#include <gtest/gtest.h>

#include "app/data/sunucu/test_sunucu.h"
#include "app/screens/ayarlar/kullanici_test_destek.h"
#include "app/ui/onay.h"

namespace tabvela::screens::salon {
namespace {

using ayarlar::test::Sayfa;

class MasaDuzeni : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!s_.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
    a_ = s_.t().kaydol("sahip@ornek.co", "Çınar Kafe");
    ASSERT_TRUE(ayarlar::test::girisYap("sahip@ornek.co"));
    sql("INSERT INTO areas (id, business_id, ad, sira) VALUES ('s1', $1, 'Salon', 0), ('s2', $1, 'Bahçe', 1)");
    sql("INSERT INTO tables_ (id, business_id, area_id, ad, sira) VALUES ('m3', $1, 's1', 'Masa 3', 0),"
        " ('mb', $1, 's2', 'Bahçe 1', 0)");
  }
  void sql(const std::string& q) { s_.t().yonetici().calistir(q, {a_.isletme}); }
  std::string tek(const std::string& q) { return s_.t().yonetici().calistir(q).metin(0, 0); }
  std::string masalar(const char* alan) {
    return tek(std::string("SELECT coalesce(string_agg(ad, ',' ORDER BY ad), '') FROM tables_ WHERE deleted_at IS NULL"
                           " AND area_id ") + (alan ? std::string("= '") + alan + "'" : "IS NULL"));
  }
  // The first dialog's title and text.
  static std::string diyalog() {
    const auto& k = ui::onayKuyrugu();
    return k.empty() ? std::string() : k.front().baslik + " / " + k.front().mesaj;
  }

  data::sunucu::TestSunucusu s_;
  ::tabvela::sunucu::http::TestKullanici a_;
};

TEST_F(MasaDuzeni, BulkAddSkipsTheNamesTheAreaHasAndTheSheetRefusesThem) {
  Sayfa h(a_.isletme, "/ayarlar/masalar");
  ASSERT_TRUE(h.icerir("Masa Düzeni")) << h.html();
  EXPECT_TRUE(h.icerir("Salon (1)"));
  EXPECT_TRUE(h.icerir("Bahçe (1)"));

  h.tikla(">Toplu masa ekle<");
  EXPECT_TRUE(h.icerir("9 masa eklenecek")) << h.html();
  EXPECT_TRUE(h.icerir("Masa 1, Masa 2, Masa 4 … Masa 10"));
  EXPECT_TRUE(h.icerir("1 tanesi zaten var, atlanacak."));
  h.tikla("9 masa ekle<");
  EXPECT_EQ(masalar("s1"), "Masa 1,Masa 10,Masa 2,Masa 3,Masa 4,Masa 5,Masa 6,Masa 7,Masa 8,Masa 9");
  EXPECT_TRUE(h.icerir("Salon (10)")) << "the list follows the write";

  // The same name in another letter case is refused in the area, allowed in another.
  h.tikla("+ Yeni masa");
  h.yaz("name=\"masa-adi\"", " masa 5");
  EXPECT_TRUE(h.icerir("Bu bölgede aynı adla bir masa var."));
  h.tikla("Kaydet<");
  EXPECT_TRUE(h.icerir("Kırmızı alanları düzelt.")) << h.html();
  h.tikla(">Bahçe<");
  EXPECT_FALSE(h.icerir("Bu bölgede aynı adla bir masa var."));
  h.yaz("name=\"kisi\"", "4a");
  h.tikla("Kaydet<");
  EXPECT_EQ(masalar("s2"), "Bahçe 1,masa 5");
  EXPECT_EQ(tek("SELECT concat_ws('/', kapasite, sekil, doku, sandalye_stili) FROM tables_ WHERE ad = 'masa 5'"),
            "4/kare/slate/koltuk");
}

TEST_F(MasaDuzeni, AnOccupiedTableOrAreaStaysEvenWhenThisPageHasNotSeenTheBill) {
  sql("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('t3', $1, 'm3', 'acik', 'masa')");
  {
    Sayfa h(a_.isletme, "/ayarlar/masalar");
    EXPECT_TRUE(h.icerir("Tabvela açık")) << h.html();
    h.tikla("Toplu masa sil");
    EXPECT_TRUE(h.icerir("Silmek istediğin masaları seç. Açık tabvelalı masa seçilemez."));
    h.tikla("Tümünü seç");
    EXPECT_TRUE(h.icerir("Sil (0)")) << "the only table of the area is occupied";
    h.tikla("Vazgeç");
    h.tikla("✎ Salon");
    h.tikla("Sil<");
    EXPECT_EQ(diyalog(), "Bölge silinemez / “Salon” içindeki bazı masalarda açık tabvela var. Önce o hesapları kapat.");
    h.cevapla(true);
  }
  // The bill of the garden table opens on another device after the page has read the open bills.
  Sayfa h(a_.isletme, "/ayarlar/masalar");
  h.tikla("Bahçe (1)");
  h.tikla("Bahçe 1");
  EXPECT_TRUE(h.icerir("Masayı düzenle")) << h.html();
  sql("INSERT INTO tabs (id, business_id, table_id, durum, tip) VALUES ('tb', $1, 'mb', 'acik', 'masa')");
  h.tikla("Sil<");
  EXPECT_EQ(diyalog(), "Masayı sil / Bahçe 1 silinsin mi?");
  h.cevapla(true);
  EXPECT_EQ(diyalog(), "Hata / Masa silinemez: Bahçe 1 üzerinde açık tabvela var. Önce hesabı kapat.");
  h.cevapla(true);
  EXPECT_EQ(masalar("s2"), "Bahçe 1");

  // Once the bills are closed the area goes with its table, and the table's delete can be undone.
  sql("UPDATE tabs SET durum = 'kapali' WHERE business_id = $1");
  h.tikla("Sil<");
  h.cevapla(true);
  EXPECT_EQ(masalar("s2"), "");
  EXPECT_TRUE(h.icerir("“Bahçe 1” silindi")) << h.html();
  h.tikla("Geri al");
  EXPECT_EQ(masalar("s2"), "Bahçe 1");
  h.tikla("✎ Bahçe");
  h.tikla("Sil<");
  EXPECT_EQ(diyalog(), "Bölgeyi sil / “Bahçe” ve içindeki 1 masa silinsin mi? Masaların geçmiş tabvelaları raporlarda "
                       "kalır, masalar listeden kalkar.");
  h.cevapla(true);
  EXPECT_EQ(tek("SELECT string_agg(id, ',') FROM areas"), "s1");
  EXPECT_EQ(tek("SELECT concat_ws('/', (area_id IS NULL)::text, (deleted_at IS NOT NULL)::text) FROM tables_ WHERE id = 'mb'"), "true/true");
}

}  // namespace
}  // namespace tabvela::screens::salon
