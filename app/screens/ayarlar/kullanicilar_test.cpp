// The staff screens against a real tabvela-sunucu: a manager invites a
// person, changes the group, gives a personal exception, closes and opens
// access; a member without the key is refused by the screen and the server.
#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/sunucu/test_sunucu.h"
#include "app/host/test_host.h"
#include "app/screens/ayarlar/kullanici_metinleri.h"
#include "app/screens/ayarlar/kullanici_test_destek.h"
#include "app/ui/onay.h"

namespace tabvela::screens::ayarlar {
namespace {

using test::Sayfa;

// Drives the staff and role pages by their rendered HTML against a test server, then checks the
// outcome in the markup, through the data calls or by SQL. Each test registers an owner and signs
// in first, because the calls that follow run as whoever girisYap signed in last. Sayfa opens a
// route, and the strings given to tikla and yaz are fragments of markup that pick the element.
// Dialogs wait in ui::onayKuyrugu until cevapla answers them. Blocks in a test build on the rows
// left by earlier blocks, so their order matters.
TEST(Kullanicilar, InviteRegroupExceptionAndAccessOverTheRealServer) {
  data::sunucu::TestSunucusu s;
  // GTEST_SKIP leaves the test function at once, so without a ready database the test counts as
  // skipped, not failed.
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto sahip = s.t().kaydol("sahip@ornek.co", "Çınar Kafe");
  ASSERT_TRUE(test::girisYap("sahip@ornek.co"));
  const std::string salon = test::bitmis(addKullaniciGrubu("g-salon", sahip.isletme, YeniGrup{"Salon", "salon", "garson", {}}));
  // This one open key is the 1 in "1 / 34 yetki" that the invite form shows once Salon is picked.
  test::bitmis(updateKullaniciGrubu(salon, GrupDegisikligi{.yetkiler = YetkiHaritasi{{"ikram", true}}}));
  const std::string kasa = test::bitmis(addKullaniciGrubu("g-kasa", sahip.isletme, YeniGrup{"Kasa", "salon", "kasa", {}}));

  // Invite: the password is shown once with where the group lets the person in.
  std::string aliId;
  {
    // The inner block ends this page before the next one opens, so later checks read freshly
    // loaded pages.
    Sayfa h(sahip.isletme, "/ayarlar/kullanici/yeni");
    // The trailing "</" ties the match to a label that ends its element, not to the same word
    // inside a longer text.
    h.tikla("Kaydet</");
    EXPECT_TRUE(h.icerir("Ad gerekli.")) << "messages appear after a save attempt";
    EXPECT_TRUE(h.icerir("En az 6 karakter."));
    // The spaces around the name are deliberate: the stored name is compared below with "Ali
    // Veli", so the save has to trim it.
    h.yaz("name=\"ad\"", " Ali Veli ");
    h.yaz("name=\"email\"", "ali@ornek.co");
    h.yaz("name=\"sifre\"", "gecici-1");
    h.tikla("aria-label=\"Yetki grubu\"");
    h.tikla("     Salon");
    EXPECT_TRUE(h.icerir("1 / 34 yetki · görevi: Garson"));
    h.tikla("Kaydet</");
    EXPECT_TRUE(h.icerir("Ali Veli eklendi; POS uygulamasına girebilir. Aşağıdaki e-posta ve şifreyi kendisine ver"))
        << h.html();
    EXPECT_TRUE(h.icerir("Geçici şifre: gecici-1"));
    // The id is looked up by e-mail in the user list, since the later blocks need it for the
    // person's route and for SQL.
    for (const auto& k : test::bitmis(kullaniciListesiOku(sahip.isletme)))
      if (k.eposta == "ali@ornek.co") {
        aliId = k.userId;
        EXPECT_EQ(k.ad, "Ali Veli");
        EXPECT_EQ(k.grupId, salon);
      }
    // ASSERT stops the test here; with an empty id the later blocks would open the wrong route.
    ASSERT_FALSE(aliId.empty());
  }

  // The list shows the new person; the owner cannot be switched off.
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanicilar");
    EXPECT_TRUE(h.icerir("Ali Veli"));
    EXPECT_TRUE(h.icerir("ali@ornek.co"));
    EXPECT_TRUE(h.icerir("Salon"));
  }

  // Change the group, grant one key to this person only, cap the discount.
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanici/" + aliId);
    EXPECT_TRUE(h.icerir("Kişiye özel istisnalar (0)"));
    h.tikla("aria-label=\"Yetki grubu\"");
    h.tikla("     Kasa");
    h.tikla("Kişiye özel istisnalar (0)");
    // A checkbox needs a change event that carries its new state, so the handler id is fetched
    // with hid and the event is sent by hand.
    h.olay(h.hid("change", "data-yetki-kutu=\"iskonto\""), {.tur = "change", .isaretli = true});
    EXPECT_TRUE(h.icerir("Kişiye özel istisnalar (1)"));
    EXPECT_TRUE(h.icerir("Grupta: kapalı"));
    // 150 is typed on purpose: the stored limit read back below is 100, so a percentage over the
    // top is cut to the maximum.
    h.yaz("name=\"limit\"", "150");
    h.tikla("Kaydet</");
    EXPECT_TRUE(h.icerir("Kaydedildi.")) << h.html();
    const auto uye = s.t().yonetici().calistir(
        "SELECT grup_id, yetkiler::text, iskonto_limit_yuzde::text FROM business_members WHERE user_id = $1", {aliId});
    EXPECT_EQ(uye.metin(0, 0), kasa);
    // The member row holds just the personal exception; keys that come from the group are not
    // copied into it.
    EXPECT_EQ(uye.metin(0, 1), R"({"iskonto": true})");
    EXPECT_EQ(uye.metin(0, 2), "100");

    // Close access after the confirmation, open it again without one.
    h.tikla("Erişimi kapat</");
    // Exactly one dialog waits here, and access is still open until cevapla(true) accepts it.
    ASSERT_EQ(ui::onayKuyrugu().size(), 1u);
    EXPECT_EQ(ui::onayKuyrugu()[0].mesaj,
              "Ali Veli artık ne POS'a ne yönetim paneline girebilecek. Geçmiş kayıtlarında adı durur; tekrar işe alırsan "
              "buradan açarsın.");
    h.cevapla(true);
    EXPECT_TRUE(h.icerir("Erişim kapatıldı.")) << h.html();
    EXPECT_TRUE(h.icerir("Erişimi kapalı"));
    EXPECT_EQ(test::aktif(s, aliId), "0");
    h.tikla("Erişimi aç</");
    EXPECT_TRUE(ui::onayKuyrugu().empty());
    EXPECT_TRUE(h.icerir("Erişim açıldı — eski yetkileri olduğu gibi geri geldi."));
    EXPECT_EQ(test::aktif(s, aliId), "1");
  }

  // Ali's group lacks `personel_yonet`: the screens refuse and so does the server.
  ASSERT_TRUE(test::girisYap("ali@ornek.co", "gecici-1"));
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanicilar");
    EXPECT_TRUE(h.icerir("Kullanıcıları görme yetkiniz yok.")) << h.html();
  }
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanici/" + sahip.id);
    EXPECT_TRUE(h.icerir("Kullanıcıları düzenleme yetkiniz yok."));
  }
  // The data call is made directly, past the screen's own check, so this refusal comes from below
  // the screen.
  const auto red = kullaniciAktifAyarla(sahip.isletme, sahip.id, false);
  ASSERT_TRUE(red.hataliMi());
  try {
    // The error is kept as an exception pointer, so it is rethrown to read its code. 42501 is
    // PostgreSQL's code for insufficient privilege; another exception type would escape the catch
    // and fail the test.
    std::rethrow_exception(red.hata());
  } catch (const IslemHatasi& e) {
    EXPECT_EQ(e.code, "42501");
  }
  EXPECT_TRUE(kullaniciListesiOku(sahip.isletme).hataliMi());
}

TEST(Kullanicilar, GroupsAreCreatedCopiedFilledAndDeleted) {
  data::sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto sahip = s.t().kaydol("sahip@ornek.co", "Çınar Kafe");
  ASSERT_TRUE(test::girisYap("sahip@ornek.co"));
  const std::string garsonlar = test::bitmis(addKullaniciGrubu("g-garsonlar", sahip.isletme, YeniGrup{"Garsonlar", "salon", {}, {}}));
  // These two open keys are what the new group's form offers to copy as "2 yetki açık".
  test::bitmis(updateKullaniciGrubu(garsonlar, GrupDegisikligi{.yetkiler = YetkiHaritasi{{"ikram", true}, {"iade", true}}}));

  std::string yeniId;
  {
    Sayfa h(sahip.isletme, "/ayarlar/roller/yeni");
    // A name equal to an existing one under Turkish case is refused before any request.
    h.yaz("name=\"grup-adi\"", "garsonlar");
    // The count of sent requests is taken before the save; finding it unchanged afterwards proves
    // that the name clash was caught locally.
    const size_t once = s.ag().gidenler.size();
    h.tikla("Kaydet</");
    ASSERT_FALSE(ui::onayKuyrugu().empty());
    EXPECT_EQ(ui::onayKuyrugu()[0].baslik, "Aynı adlı grup var");
    EXPECT_EQ(s.ag().gidenler.size(), once);
    // The notice has to be answered, or it would still be at the front of the queue for later
    // checks.
    h.cevapla(true);
    h.yaz("name=\"grup-adi\"", "Akşamcılar");
    EXPECT_TRUE(h.icerir("2 yetki açık"));
    h.tikla("2 yetki açık");
    h.tikla("Kaydet</");
    const auto r = s.t().yonetici().calistir(
        "SELECT id, yetkiler::text, pos_rol FROM kullanici_gruplari WHERE ad = 'Akşamcılar'", {});
    ASSERT_EQ(r.satirSayisi(), 1);
    yeniId = r.metin(0, 0);
    // The expected text has the shorter key first, as jsonb orders keys: "iade" (4 letters) comes
    // before "ikram" (5), although the test set ikram first.
    EXPECT_EQ(r.metin(0, 1), R"({"iade": true, "ikram": true})");
    EXPECT_EQ(r.metin(0, 2), "garson");
    EXPECT_TRUE(h.icerir("Salon personeli · 0 üye")) << "the new group's page replaces the form";
  }
  {
    Sayfa h(sahip.isletme, "/ayarlar/roller");
    EXPECT_TRUE(h.icerir("Akşamcılar"));
    EXPECT_TRUE(h.icerir("2 / 34 yetki · görevi: Garson"));
  }
  {
    // Turning on user management also turns on the settings it needs.
    Sayfa h(sahip.isletme, "/ayarlar/roller/" + yeniId);
    // The page is searched as raw HTML, so a quotation mark in the text appears as &quot;.
    EXPECT_TRUE(h.icerir("Ayarlar ve yapılandırma&quot; da açılır."));
    h.tikla("Tüm kullanıcıları ve yetkilerini yönetir.");
    h.tikla("Kaydet</");
    EXPECT_TRUE(h.icerir("Kaydedildi. Bu gruptaki herkes yeni ayarları devraldı.")) << h.html();
    const auto r = s.t().yonetici().calistir("SELECT bo_yetkiler::text FROM kullanici_gruplari WHERE id = $1", {yeniId});
    EXPECT_EQ(r.metin(0, 0),
              R"({"ayar": true, "kullanici": true, "mali_rapor": false, "satis_rapor": false, "musteri_stok": false})");

    // Fill it from the members tab, then the server refuses to delete it.
    const std::string aliId = test::uyeEkle(s, sahip.isletme, "ali@ornek.co", "Ali", garsonlar);
    h.tikla("Üyeler (0)");
    h.tikla("+ Üye ekle");
    h.tikla("data-aday=\"" + aliId + "\"");
    ASSERT_FALSE(ui::onayKuyrugu().empty());
    EXPECT_EQ(ui::onayKuyrugu()[0].mesaj,
              "Ali artık \"Akşamcılar\" grubunun yetkilerini devralacak. Bu kişiye özel istisnalar KORUNUR.");
    h.cevapla(true);
    EXPECT_TRUE(h.icerir("Üyeler (1)"));
    h.tikla("Ayarlar</");
    h.tikla("Grubu sil</");
    // This answer accepts the deletion; the refusal then arrives as a second dialog, which the
    // next lines read.
    h.cevapla(true);
    ASSERT_FALSE(ui::onayKuyrugu().empty());
    EXPECT_EQ(ui::onayKuyrugu()[0].baslik, "Grup silinemedi");
    EXPECT_EQ(ui::onayKuyrugu()[0].mesaj, "Üyesi olan grup silinemez; önce personeli başka bir gruba al.");
    h.cevapla(true);
  }
  {
    // An empty group goes, and the page returns to the list.
    Sayfa h(sahip.isletme, "/ayarlar/roller/" + garsonlar);
    h.tikla("Grubu sil</");
    h.cevapla(true);
    EXPECT_TRUE(h.icerir("Grup oluştur")) << h.html();
    EXPECT_FALSE(h.icerir("Garsonlar"));
  }
}

TEST(Kullanicilar, AManagerWhoIsNotTheOwnerLeavesStrongGroupsAndMembersAlone) {
  data::sunucu::TestSunucusu s;
  if (!s.hazir()) GTEST_SKIP() << "TABVELA_TEST_DATABASE_URL ayarlı değil";
  const auto sahip = s.t().kaydol("sahip@ornek.co", "Çınar Kafe");
  ASSERT_TRUE(test::girisYap("sahip@ornek.co"));
  const std::string mudurler = test::bitmis(addKullaniciGrubu("g-mudurler", sahip.isletme, YeniGrup{"Müdürler", "yonetici", {}, {}}));
  const std::string ik = test::bitmis(addKullaniciGrubu("g-ik", sahip.isletme, YeniGrup{"İK", "salon", "garson", {}}));
  // This key lets Ayla manage staff without being the owner, which is the case under test.
  test::bitmis(updateKullaniciGrubu(ik, GrupDegisikligi{.yetkiler = YetkiHaritasi{{"personel_yonet", true}}}));
  const std::string salon = test::bitmis(addKullaniciGrubu("g-salon", sahip.isletme, YeniGrup{"Salon", "salon", "garson", {}}));
  const std::string mert = test::uyeEkle(s, sahip.isletme, "mert@ornek.co", "Mert", mudurler);
  test::uyeEkle(s, sahip.isletme, "ayla@ornek.co", "Ayla", ik);
  const std::string can = test::uyeEkle(s, sahip.isletme, "can@ornek.co", "Can", salon);

  ASSERT_TRUE(test::girisYap("ayla@ornek.co", "gecici-1"));
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanici/yeni");
    h.tikla("aria-label=\"Yetki grubu\"");
    EXPECT_TRUE(h.icerir("     Salon"));
    EXPECT_FALSE(h.icerir("Müdürler")) << "strong groups are the owner's to fill";
  }
  {
    // Every row has a menu; only Can's offers to close access.
    Sayfa h(sahip.isletme, "/ayarlar/kullanicilar");
    ASSERT_TRUE(h.icerir("Mert"));
    // Handler ids are read again from the current HTML on each call, because opening and closing a
    // menu redraws the page. The 14 is the length of data-h-click=" with its quotation mark, so
    // the cut starts at the id itself.
    const auto menuDugmeleri = [&] {
      std::vector<std::string> l;
      const std::string& m = h.html();
      for (size_t i = m.find("k-satir-menu-dugme"); i != std::string::npos; i = m.find("k-satir-menu-dugme", i + 1)) {
        const size_t a = m.find("data-h-click=\"", i) + 14;
        l.push_back(m.substr(a, m.find('"', a) - a));
      }
      return l;
    };
    const size_t menuler = menuDugmeleri().size();
    size_t kapatilabilir = 0;
    for (size_t i = 0; i < menuler; ++i) {
      h.olay(menuDugmeleri()[i], {.tur = "click"});
      if (h.icerir(">Erişimi kapat<")) ++kapatilabilir;
      // The menu is closed before the next one opens; otherwise its "Erişimi kapat" could be
      // counted for another row too.
      h.tikla("k-menu-perde");
    }
    // Four rows: the owner, Mert, Ayla and Can. Ayla is signed in and Mert is in the manager
    // group, which leaves Can as the one to close.
    EXPECT_EQ(menuler, 4u);
    EXPECT_EQ(kapatilabilir, 1u) << "not oneself, not the owner, not a strong member";
  }
  {
    Sayfa h(sahip.isletme, "/ayarlar/kullanici/" + mert);
    EXPECT_TRUE(h.icerir("Yönetici hesabını yalnız işletme sahibi düzenleyebilir."));
    EXPECT_FALSE(h.icerir("Erişimi kapat"));
  }
  EXPECT_TRUE(kullaniciAktifAyarla(sahip.isletme, mert, false).hataliMi()) << "the server agrees";
  // The same call goes through for Can, so the refusal above is about Mert and not about Ayla's
  // key.
  test::bitmis(kullaniciAktifAyarla(sahip.isletme, can, false));
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
