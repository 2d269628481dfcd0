// The business account page against a real tabvela-sunucu: identity fields
// saved one by one, blank as null; the owner closes the business and
// restores it within 30 days; a manager sees the identity but no closure.
#include <gtest/gtest.h>

#include "app/screens/ayarlar/kullanici_kancalari.h"
#include "app/screens/ayarlar/kullanici_test_destek.h"

namespace tabvela::screens::ayarlar {
namespace {

using test::Sayfa;

TEST(IsletmeHesabi, IdentityCloseAndRestoreOverTheRealServer) {
  data::sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto sahip = s.t().kaydol("sahip@ornek.co", "Işık Kafe");
  s.t().yonetici().calistir("UPDATE businesses SET telefon = '0212 000 00 00', adres = 'Eski adres' WHERE id = $1",
                            {sahip.isletme});
  ASSERT_TRUE(test::girisYap("sahip@ornek.co"));
  const auto satir = [&](const char* kolonlar) {
    return s.t().yonetici().calistir(std::string("SELECT ") + kolonlar + " FROM businesses WHERE id = $1", {sahip.isletme});
  };

  {
    Sayfa h(sahip.isletme, "/ayarlar/isletme");
    EXPECT_TRUE(h.icerir("İşletme bilgisi ve hesabı kapatma."));
    EXPECT_TRUE(h.icerir("placeholder=\"Işık Kafe\"")) << "the trade name falls back to the business name";
    EXPECT_TRUE(h.icerir("Tehlikeli bölge"));
    // Only the edited fields go; an emptied one is stored as null.
    h.yaz("name=\"unvan\"", "  Işık Gıda Ltd. Şti. ");
    h.olay(h.hid("input", "name=\"adres\""), {.tur = "input", .deger = "   "});
    s.t().yonetici().calistir("UPDATE businesses SET telefon = 'başka cihazdan' WHERE id = $1", {sahip.isletme});
    h.tikla("Kaydet</");
    ASSERT_FALSE(ui::onayKuyrugu().empty());
    EXPECT_EQ(ui::onayKuyrugu()[0].baslik, "Kaydedildi");
    h.cevapla(true);
    const auto r = satir("unvan, adres, telefon");
    EXPECT_EQ(r.metin(0, 0), "Işık Gıda Ltd. Şti.");
    EXPECT_EQ(r.deger(0, 1), std::nullopt);
    EXPECT_EQ(r.metin(0, 2), "başka cihazdan") << "a field nobody edited here is not written";

    // The notification phone is stored trimmed, and blank as null.
    const auto telKaydet = [&] {
      const std::string& m = h.html();
      const size_t kart = m.find("isletme-bildirimler");
      const size_t a = m.find("data-h-click=\"", m.find("kit-buton", kart)) + 14;
      h.olay(m.substr(a, m.find('"', a) - a), {.tur = "click"});
    };
    h.yaz("name=\"bildirim_tel\"", " 0555 111 22 33 ");
    telKaydet();
    EXPECT_EQ(satir("bildirim_tel").metin(0, 0), "0555 111 22 33");
    EXPECT_TRUE(h.icerir("value=\"0555 111 22 33\""));
    h.yaz("name=\"bildirim_tel\"", "  ");
    telKaydet();
    EXPECT_EQ(satir("bildirim_tel").deger(0, 0), std::nullopt);

    // The close button waits for the exact name (Turkish case ignored).
    h.tikla("Hesabı sil ve işletmeyi kapat</");
    const auto kapatKapali = [&] {
      const std::string& m = h.html();
      const size_t b = m.rfind("<button", m.find("İşletmeyi kapat</button>"));
      return m.substr(b, m.find('>', b) - b).find("disabled") != std::string::npos;
    };
    EXPECT_TRUE(kapatKapali());
    h.yaz("name=\"kapatma-onayi\"", "ISIK KAFE");
    EXPECT_TRUE(kapatKapali()) << "\"ISIK\" is not \"Işık\"";
    h.yaz("name=\"kapatma-onayi\"", "Işık  Kafe");
    EXPECT_TRUE(kapatKapali()) << "an extra inner blank is another name";
    h.yaz("name=\"kapatma-onayi\"", " IŞIK KAFE ");
    h.tikla("İşletmeyi kapat</");
    EXPECT_EQ(ui::onayKuyrugu().at(0).baslik, "İşletme kapatılıyor");
    h.cevapla(true);
    EXPECT_NE(satir("kapatildi_at").deger(0, 0), std::nullopt);
    EXPECT_TRUE(h.icerir("Kapatma sürecinde. 30 gün içinde geri alabilirsiniz")) << h.html();
  }

  // 29.5 days later one day is left, and the undo brings the business back.
  s.t().yonetici().calistir("UPDATE businesses SET kapatildi_at = now() - interval '29 days 12 hours' WHERE id = $1",
                            {sahip.isletme});
  {
    Sayfa h(sahip.isletme, "/ayarlar/isletme");
    EXPECT_TRUE(h.icerir("Kapatma sürecinde. 1 gün içinde geri alabilirsiniz")) << h.html();
    h.tikla("Kapatmayı geri al</");
    EXPECT_EQ(ui::onayKuyrugu().at(0).mesaj, "İşletme yeniden aktifleştirilsin mi?");
    h.cevapla(true);
    EXPECT_EQ(ui::onayKuyrugu().at(0).baslik, "Geri alındı");
    h.cevapla(true);
    EXPECT_EQ(satir("kapatildi_at").deger(0, 0), std::nullopt);
    EXPECT_TRUE(h.icerir("Tehlikeli bölge"));
  }

  // A manager with the settings permission edits the identity but never sees the closure.
  const std::string grup =
      test::bitmis(addKullaniciGrubu("g-mudur", sahip.isletme, YeniGrup{"Müdür", "salon", "garson", {{"ayar", true}}}));
  test::uyeEkle(s, sahip.isletme, "mudur@ornek.co", "Müdür", grup);
  ASSERT_TRUE(test::girisYap("mudur@ornek.co", "gecici-1"));
  {
    Sayfa h(sahip.isletme, "/ayarlar/isletme");
    EXPECT_TRUE(h.icerir("İşletme bilgileri")) << h.html();
    EXPECT_FALSE(h.icerir("Tehlikeli bölge"));
    EXPECT_TRUE(isletmeKapat(sahip.isletme).hataliMi()) << "the server keeps the close to the owner";
  }
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
