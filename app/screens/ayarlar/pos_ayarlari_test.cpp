// The POS settings list and the device's profile sheet against a real
// backend: creating by copy (and opening the editor), renaming, choosing the
// menu, the delete rules and their confirmation, the refusals shown in the
// screen's words, and binding this device to another profile.
#include <gtest/gtest.h>

#include "app/data/kanca/isletme.h"
#include "app/data/yapilandirma/test_destek.h"
#include "app/screens/ayarlar/posayari_degistir.h"
#include "app/screens/cerceve/app_shell.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::ayarlar {
namespace {

using namespace ui;

// The checks compare serialized markup, so ">Ad<" matches an element whose whole text is Ad, while
// a bare word also matches inside longer sentences and attributes.
bool var(const std::string& html, const std::string& s) { return html.find(s) != std::string::npos; }

// Clicks the handler of the first `yakin` that follows `isaret` in the page.
void sonraTikla(host::TestHost& h, const std::string& isaret, const std::string& yakin) {
  // The failed ASSERT lines below leave only this helper, not the calling test, which goes on with
  // its next step; the streamed texts tell which of the two searches missed.
  const std::string& html = h.html();
  const size_t bas = html.find(isaret);
  ASSERT_NE(bas, std::string::npos) << isaret;
  const size_t yer = html.find(yakin, bas);
  ASSERT_NE(yer, std::string::npos) << yakin << " after " << isaret;
  const std::string ad = "data-h-click=\"";
  // Searching backwards from the text finds the nearest click attribute before it, which belongs
  // to the enclosing element when the text sits inside a clickable one. The search is not bounded
  // by bas, so a text without a handler of its own would trigger whatever clickable element comes
  // before it.
  const size_t a = html.rfind(ad, yer);
  ASSERT_NE(a, std::string::npos);
  // The id is what stands between the attribute's quotes: data-h-click="h7" gives h7.
  const std::string hid = html.substr(a + ad.size(), html.find('"', a + ad.size()) - a - ad.size());
  h.olay(hid, {.tur = "click"});
}
// The event carries the complete new value, so a second call for the same field replaces the
// earlier text and does not append to it.
void yaz(host::TestHost& h, const std::string& yakin, const std::string& metin) {
  h.olay(h.hid("input", yakin), {.tur = "input", .deger = metin});
}

// Wraps the sheet in a screen so that the router can open it. Closing flips the state, and the
// page then holds only the "kapandi" marker, which lets a test tell a close from a write that
// reloads.
Node DegistirEkrani(Ctx& c) {
  auto kapandi = c.useState(false);
  if (*kapandi) return div(attr("data-ekran", "kapandi"));
  return bilesen(PosAyariDegistir, PosAyariDegistirProps{.onKapat = [kapandi] { kapandi.set(true); }});
}
TABVELA_EKRAN("test-pos-ayari-degistir", DegistirEkrani);

class PosAyarlari : public data::yap_test::SunucuFiksturu {
 protected:
  // The confirmation queue is reached without a host, so it outlasts the one a test created.
  // Clearing it keeps an unanswered dialog from showing up in the next test.
  void TearDown() override {
    detay::onayKuyrugunuTemizle();
    SunucuFiksturu::TearDown();
  }
  // Builds the tree the screens expect: the business, the member's permissions, then the screen
  // stack next to the confirmation layer. Without that layer the warnings and questions would not
  // appear in the html the tests search. An empty permission set gives the refused view.
  Node kok(const std::string& adres, std::set<std::string> izinler = {"menu_yonet"}) {
    cerceve::UyeGorunumu u{.rol = "sahip", .izinler = std::move(izinler), .izinlerHazir = true, .boHazir = true};
    return saglayici(data::IsletmeBaglami, isletme_,
                     saglayici(cerceve::UyeBaglami, u,
                               parca(bilesen(EkranYigini, EkranYiginiProps{.adres = adres}), bilesen(OnayKatmani))));
  }
  // Gives the id of the live row with this name, or an empty text when there is none. Rows with
  // deleted_at set are skipped, so a deleted profile counts as gone.
  std::string profil(const std::string& ad) {
    return sql("SELECT id FROM pos_yapilandirmalari WHERE business_id = $1 AND ad = $2 AND deleted_at IS NULL",
               {isletme_, ad});
  }
};

// The blocks depend on each other: the profile created first is the one later renamed, given a
// menu and deleted, and its id in teras is the thread through them.
TEST_F(PosAyarlari, CreateRenameChooseTheMenuAndDelete) {
  // Inserted before the page is rendered so that the picker has a menu to offer later on.
  const std::string menu = sql("INSERT INTO menuler (business_id, ad) VALUES ($1, 'Akşam') RETURNING id", {isletme_});
  host::TestHost h(kok("/ayarlar/pos-ayarlari"));
  EXPECT_TRUE(var(h.html(), "POS cihazlarınızın ayarlarını yönetin."));
  EXPECT_TRUE(var(h.html(), "İlk POS ayarı")) << h.html();
  EXPECT_TRUE(var(h.html(), "Zamanlı olaylar"));
  EXPECT_TRUE(var(h.html(), "Kategori düzeni"));

  // Create: a copy of the default, then its editor opens.
  h.tikla("Oluştur");
  ASSERT_TRUE(var(h.html(), "Yeni POS ayarı oluştur"));
  // The spaces are deliberate: the row is looked up as "Teras", so the lookup succeeds only if the
  // name was trimmed before it was stored.
  yaz(h, "ör. Garson tableti", "  Teras ");
  // The search starts at a label inside the sheet, because the list behind it has a button with
  // the same word.
  sonraTikla(h, "Kopyalanacak POS ayarı", ">Oluştur<");
  const std::string teras = profil("Teras");
  ASSERT_FALSE(teras.empty());
  EXPECT_EQ(yonlendirici()->ust().yol, "/ayarlar/yapilandirma");
  EXPECT_EQ(yonlendirici()->ust().param("id"), teras);
  yonlendirici()->back();
  // The router was moved directly and not through a host event, so the host has to run before its
  // html shows the list again.
  h.calis();
  EXPECT_TRUE(var(h.html(), ">Teras<")) << h.html();

  // A taken name is refused in the screen's words and nothing changes.
  sonraTikla(h, ">Teras<", "•••");
  h.tikla("Yeniden adlandır");
  ASSERT_TRUE(var(h.html(), "POS ayarını yeniden adlandır"));
  yaz(h, "aria-label=\"POS ayarı adı\"", "İlk POS ayarı");
  sonraTikla(h, "POS ayarını yeniden adlandır", ">Kaydet<");
  EXPECT_TRUE(var(h.html(), "Kaydedilemedi"));
  EXPECT_TRUE(var(h.html(), "Bu adla bir kayıt zaten var.")) << h.html();
  // The refused write leaves the sheet open under the warning, so the next name goes into the same
  // field.
  sonraTikla(h, "Bu adla bir kayıt zaten var.", ">Tamam<");
  yaz(h, "aria-label=\"POS ayarı adı\"", "Bahçe");
  sonraTikla(h, "POS ayarını yeniden adlandır", ">Kaydet<");
  EXPECT_FALSE(var(h.html(), "POS ayarını yeniden adlandır"));
  EXPECT_TRUE(var(h.html(), ">Bahçe<"));
  // The same id under the new name shows that the row was updated and not replaced.
  EXPECT_EQ(profil("Bahçe"), teras);

  // The menu cell opens the picker; a choice is saved at once.
  sonraTikla(h, ">Bahçe<", "Kategori düzeni");
  ASSERT_TRUE(var(h.html(), "Bahçe — bağlı menü")) << h.html();
  sonraTikla(h, "Bahçe — bağlı menü", ">Akşam<");
  EXPECT_EQ(sql("SELECT menu_id FROM pos_yapilandirmalari WHERE id = $1", {teras}), menu);
  EXPECT_FALSE(var(h.html(), "Bahçe — bağlı menü"));
  EXPECT_TRUE(var(h.html(), ">Akşam<"));

  // The default is never deleted; the copy only after confirmation.
  sonraTikla(h, ">İlk POS ayarı<", "•••");
  h.tikla(">Sil<");
  EXPECT_TRUE(var(h.html(), "İlk POS ayarı silinemez; cihazı olmayan tabvelalar bunu kullanır.")) << h.html();
  sonraTikla(h, "İlk POS ayarı silinemez", ">Tamam<");
  sonraTikla(h, ">Bahçe<", "•••");
  h.tikla(">Sil<");
  EXPECT_TRUE(var(h.html(), "Bahçe silinsin mi? Silinen POS ayarı geri getirilemez.")) << h.html();
  // Starting from the question's text picks the dialog's own button; the row menu used the same
  // word a moment ago.
  sonraTikla(h, "Bahçe silinsin mi?", ">Sil<");
  EXPECT_FALSE(var(h.html(), ">Bahçe<"));
  EXPECT_EQ(profil("Bahçe"), "");
}

TEST_F(PosAyarlari, AProfileWithDevicesIsNotDeletedAndWithoutTheKeyNothingShows) {
  // With varsayilan at 0 the rule for the default profile cannot be what refuses the deletion,
  // which leaves the devices as the reason.
  const std::string bar = sql(
      "INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, 'Bar', 0) RETURNING id", {isletme_});
  for (int i = 0; i < 2; ++i)
    sql("INSERT INTO cihazlar (business_id, tip, yapilandirma_id) VALUES ($1, 'pos', $2) RETURNING id", {isletme_, bar});
  host::TestHost h(kok("/ayarlar/pos-ayarlari"));
  sonraTikla(h, ">Bar<", "•••");
  h.tikla(">Sil<");
  EXPECT_TRUE(var(h.html(), "Bar ayarına bağlı 2 cihaz var. Önce cihazları başka bir POS ayarına bağlayın."))
      << h.html();
  EXPECT_EQ(profil("Bar"), bar);

  // The row menu leads to the device list narrowed to the profile.
  sonraTikla(h, "Önce cihazları", ">Tamam<");
  sonraTikla(h, ">Bar<", "•••");
  sonraTikla(h, "Yeniden adlandır", "Bağlı cihazlar");
  EXPECT_EQ(yonlendirici()->ust().yol, "/ayarlar/cihazlar");
  EXPECT_EQ(yonlendirici()->ust().param("yapilandirma"), bar);
  EXPECT_EQ(yonlendirici()->ust().param("ayarAd"), "Bar");
  // The parameter stays empty for a profile that is not the default.
  EXPECT_EQ(yonlendirici()->ust().param("vars"), "");

  host::TestHost yetkisiz(kok("/ayarlar/pos-ayarlari", {}));
  EXPECT_TRUE(var(yetkisiz.html(), "POS ayarlarını yönetme yetkiniz yok."));
  EXPECT_FALSE(var(yetkisiz.html(), ">Bar<"));
}

// Goes through the three results of confirming: a failed write, an unchanged choice that only
// closes the sheet, and a new choice that is written and reloads the page.
TEST_F(PosAyarlari, ThisDeviceMovesToAnotherProfileAndThePageReloads) {
  const std::string cihaz = "6f1c2d3e-4b5a-4c6d-8e7f-0a1b2c3d4e5f";
  // Has to be set before confirming, since the sheet asks for the device id at that moment.
  data::cihazKimligiAyarla(cihaz);
  const std::string bar = sql(
      "INSERT INTO pos_yapilandirmalari (business_id, ad, varsayilan) VALUES ($1, 'Bar', 0) RETURNING id", {isletme_});

  // Not registered yet: the write fails with the operation's message.
  {
    host::TestHost h(kok("/test-pos-ayari-degistir"));
    EXPECT_TRUE(var(h.html(), "Yeni ayar bu cihaza hemen geçer; açık siparişler açıldıkları ayarla sürer."));
    h.tikla(">Bar<");
    sonraTikla(h, ">Bar<", ">Onayla<");
    EXPECT_TRUE(var(h.html(), "Değiştirilemedi")) << h.html();
    EXPECT_TRUE(var(h.html(), "bu cihaz henüz kayıtlı değil"));
    sonraTikla(h, "Değiştirilemedi", ">Tamam<");
  }

  // The device is registered without a profile, so yapilandirma_id is null and the default counts
  // as its current one.
  sql("INSERT INTO cihazlar (id, business_id, tip) VALUES ($1, $2, 'pos') RETURNING id", {cihaz, isletme_});
  host::TestHost h(kok("/test-pos-ayari-degistir"));
  // The current profile (the default, online) is chosen; confirming it changes nothing.
  EXPECT_TRUE(var(h.html(), "aria-checked=\"true\" aria-label=\"İlk POS ayarı\"")) << h.html();
  sonraTikla(h, ">Bar<", ">Onayla<");
  EXPECT_TRUE(var(h.html(), "data-ekran=\"kapandi\""));
  // The coalesce turns null into '-', so this proves that not even the default's own id was
  // written.
  EXPECT_EQ(sql("SELECT coalesce(yapilandirma_id, '-') FROM cihazlar WHERE id = $1", {cihaz}), "-");

  // The earlier host now shows only the closed marker, so the changed choice needs a fresh one.
  host::TestHost h2(kok("/test-pos-ayari-degistir"));
  h2.tikla(">Bar<");
  sonraTikla(h2, ">Bar<", ">Onayla<");
  EXPECT_EQ(sql("SELECT yapilandirma_id FROM cihazlar WHERE id = $1", {cihaz}), bar);
  // The reload is visible only as a request to the host. Other requests may be in the list too, so
  // one match is enough.
  bool yenilendi = false;
  for (const auto& i : h2.istekler)
    yenilendi |= i.ad == "gecmis" && i.alanlar == Alanlar{{"islem", "yenile"}};
  EXPECT_TRUE(yenilendi);
}

}  // namespace
}  // namespace tabvela::screens::ayarlar
