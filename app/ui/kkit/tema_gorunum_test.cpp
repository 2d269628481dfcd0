// Every component of the two back-office kits draws from the active palette:
// rendered under the light and the dark theme, each shows its own palette's
// colour for a role it uses and none of the other palette's.
#include <gtest/gtest.h>

#include <functional>

#include "app/host/test_host.h"
#include "app/ui/kkit/env.h"
#include "app/ui/kkit/form.h"
#include "app/ui/kkit/liste.h"
#include "app/ui/kkit/sayfalama.h"
#include "app/ui/kkit/test_destek.h"

namespace tabvela::ui::kkit {
namespace {

using host::TestHost;
using test::icerir;
using Rol = std::string_view tema::Renkler::*;

// One row of the theme test: how to build a component and which colour to look for. Rol is a
// pointer to a palette member, so the same row can read its colour from the light and the dark
// palette.
struct Durum {
  const char* ad;    // also a class the component's markup carries
  // A function rather than a finished Node, because each row is mounted twice and every host needs
  // a tree of its own.
  std::function<Node()> yap;
  Rol rol;           // a colour role the component uses
};

// Lists the components with just enough props to make the chosen role visible, for example an
// error text for the red of k-alan or a selected tab for the accent of k-sekmeler. A new component
// is covered by adding a row here.
std::vector<Durum> durumlar() {
  // Empty callbacks: some parts, such as an action button or a link, are given a handler so that
  // they are drawn in their active form. Nothing in this test clicks them.
  auto bos = [] {};
  auto sec = [](const std::string&) {};
  // The lambdas capture by value because they are called after this function has returned, when
  // bos and sec no longer exist. When choosing a role, take one whose colour in the other theme is
  // not used by the component for anything else, since the test searches the whole markup for it.
  return {
      {"k-liste-sayfa", [=] { return bilesen(KListeSayfa, KListeSayfaProps{.baslik = "Ürünler", .altBaslik = "12 ürün", .eylemEtiketi = "Yeni ürün", .onEylem = bos, .cocuk = metin("satırlar")}); }, &tema::Renkler::zemin},
      {"k-eylem-bag", [=] { return bilesen(KEylemBag, KEylemBagProps{.etiket = "Dışa aktar", .ikon = "IndirIkon", .onPress = bos}); }, &tema::Renkler::aksanYazi},
      {"k-sekmeler", [=] { return bilesen(KSekmeler, KSekmelerProps{.sekmeler = {{"a", "Genel"}, {"b", "Fiyat"}}, .secili = "a", .onSec = sec}); }, &tema::Renkler::aksan},
      {"k-filtre-cubugu", [=] { return bilesen(KFiltreCubugu, KFiltreCubuguProps{.filtreler = {{.etiket = "Durum", .secenekler = {{"h", "Hepsi"}, {"a", "Aktif"}}, .secili = "a", .onSec = sec, .varsayilan = "h"}}}); }, &tema::Renkler::aksanZemin},
      {"k-tablo-baslik", [=] { return bilesen(KTabloBaslik, KTabloBaslikProps{.kolonlar = {{"Ad", 2}}, .onSirala = sec}); }, &tema::Renkler::yuzey2},
      {"k-satir", [=] { return bilesen(KSatir, KSatirProps{.onPress = bos, .cocuk = metin("x")}); }, &tema::Renkler::kenar},
      {"k-ad-hucresi", [=] { return bilesen(KAdHucresi, KAdHucresiProps{.ad = "Çay"}); }, &tema::Renkler::aksanYazi},
      {"k-hucre", [=] { return bilesen(KHucre, KHucreProps{.metin = "12"}); }, &tema::Renkler::metin},
      {"k-bos-satir", [=] { return bilesen(KBosSatir, KBosSatirProps{.metin = "Kayıt yok"}); }, &tema::Renkler::metinSoluk},
      {"k-sayfalama", [=] { return bilesen(KSayfalama, KSayfalamaProps{.toplam = 60}); }, &tema::Renkler::metinAcik},
      {"k-secim", [=] { return bilesen(KSecim, KSecimProps{.secenekler = {{"a", "Adet"}}, .onSec = sec}); }, &tema::Renkler::yuzey2},
      {"k-satir-menu", [=] { return bilesen(KSatirMenu, KSatirMenuProps{.secenekler = {{"Sil", bos, true}}}); }, &tema::Renkler::metinSoluk},
      {"k-onay-kutusu", [=] { return bilesen(KOnayKutusu, KOnayKutusuProps{.isaretli = true, .onDegis = [](bool) {}}); }, &tema::Renkler::aksanSecili},
      {"k-kutu", [=] { return bilesen(KKutu, KKutuProps{.kismi = true}); }, &tema::Renkler::aksanSecili},
      {"k-onay-satir", [=] { return bilesen(KOnaySatir, KOnaySatirProps{.etiket = "Stok takibi", .aciklama = "Satışta düşer"}); }, &tema::Renkler::metinSoluk},
      {"k-anahtar-satir", [=] { return bilesen(KAnahtarSatir, KAnahtarSatirProps{.etiket = "Aktif", .aciklama = "Satışta görünür"}); }, &tema::Renkler::metin},
      {"k-radyo", [=] { return bilesen(KRadyo, KRadyoProps{.secili = true, .etiket = "Sabit", .aciklama = "Tek fiyat"}); }, &tema::Renkler::aksanSecili},
      {"k-form-sayfa", [=] { return bilesen(KFormSayfa, KFormSayfaProps{.kirintiEtiketi = "Ürünler", .onKirinti = bos, .baslik = "Çay"}); }, &tema::Renkler::aksanYazi},
      {"k-form-bolum", [=] { return bilesen(KFormBolum, KFormBolumProps{.etiket = "Genel", .cift = true}); }, &tema::Renkler::kenar},
      {"k-alan", [=] { return bilesen(KAlan, KAlanProps{.etiket = "Ad", .hata = "Ad gerekli"}); }, &tema::Renkler::kirmiziYazi},
      {"k-sekme-baslik", [=] { return bilesen(KSekmeBaslik, KSekmeBaslikProps{.baslik = "Fiyatlar", .aciklama = "Profil başına"}); }, &tema::Renkler::metin},
      {"kenv-sayfa", [=] { return bilesen(KEnvSayfa, KEnvSayfaProps{.baslik = "Stok"}); }, &tema::Renkler::envMetin},
      {"kenv-toplam-kart", [=] { return bilesen(KEnvToplamKart, KEnvToplamKartProps{.tutar = "1.234,50 ₺", .etiket = "Toplam"}); }, &tema::Renkler::envMetinSoluk},
      {"kenv-ara", [=] { return bilesen(KEnvAra, KEnvAraProps{.onDegis = sec}); }, &tema::Renkler::envAyracGuclu},
      {"kenv-baslik-bandi", [=] { return bilesen(KEnvBaslikBandi, KEnvBaslikBandiProps{.kolonlar = {{.etiket = "Ad"}}, .onSirala = sec}); }, &tema::Renkler::envMetinSoluk},
      {"kenv-satir", [=] { return bilesen(KEnvSatir, KEnvSatirProps{.cocuk = metin("x")}); }, &tema::Renkler::envSatirAyrac},
      {"kenv-hucre", [=] { return bilesen(KEnvHucre, KEnvHucreProps{.metin = "5", .ton = "hata"}); }, &tema::Renkler::kirmiziYazi},
      {"kenv-bos-satir", [=] { return bilesen(KEnvBosSatir, KEnvBosSatirProps{.metin = "Kayıt yok"}); }, &tema::Renkler::envMetinSoluk},
      {"kenv-islem-paneli", [=] { return bilesen(KEnvIslemPaneli, KEnvIslemPaneliProps{.islemler = {{"Sil", "CopIkon", bos, true}}, .onKapat = bos}); }, &tema::Renkler::kirmiziYazi},
      {"kenv-sayfalama", [=] { return bilesen(KEnvSayfalama, KEnvSayfalamaProps{.toplam = 60, .sayfa = 2}); }, &tema::Renkler::aksanYazi},
      {"kenv-form-sayfa", [=] { return bilesen(KEnvFormSayfa, KEnvFormSayfaProps{.baslik = "Sipariş", .onGeri = bos, .eylemEtiketi = "Kaydet", .onEylem = bos}); }, &tema::Renkler::aksanEylemDolgu},
      {"kenv-form-bolum", [=] { return bilesen(KEnvFormBolum, KEnvFormBolumProps{.baslik = "Genel", .ipucu = "Zorunlu"}); }, &tema::Renkler::bilgiYazi},
      {"kenv-alan", [=] { return bilesen(KEnvAlan, KEnvAlanProps{.etiket = "Ad", .yardim = "Kısa ad"}); }, &tema::Renkler::envMetinSoluk},
      {"kenv-salt-okunur", [=] { return bilesen(KEnvSaltOkunur, KEnvSaltOkunurProps{.deger = "Depo 1"}); }, &tema::Renkler::metinPanel},
      {"kenv-rozet", [=] { return bilesen(KEnvRozet, KEnvRozetProps{.metin = "Taslak", .ton = "sari"}); }, &tema::Renkler::sariZemin},
      {"kenv-radyo-kart", [=] { return bilesen(KEnvRadyoKart, KEnvRadyoKartProps{.etiket = "Tam", .secili = true}); }, &tema::Renkler::aksanZemin},
      {"kenv-segment", [=] { return bilesen(KEnvSegment, KEnvSegmentProps{.secenekler = {{"a", "Açık"}, {"k", "Kapalı"}}, .secili = "a"}); }, &tema::Renkler::metinPanel},
      {"kenv-bant", [=] { return bilesen(KEnvBant, KEnvBantProps{.metin = "Bugün", .guclu = true}); }, &tema::Renkler::envAyracGuclu},
      {"kenv-kayit-kart", [=] { return bilesen(KEnvKayitKart, KEnvKayitKartProps{.cocuk = metin("x")}); }, &tema::Renkler::envAyrac},
      {"kenv-bos-kutu", [=] { return bilesen(KEnvBosKutu, KEnvBosKutuProps{.metin = "Henüz yok", .alt = "Ekleyin"}); }, &tema::Renkler::envAyracGuclu},
      {"kenv-baglanti", [=] { return bilesen(KEnvBaglanti, KEnvBaglantiProps{.etiket = "Tümü", .onPress = bos}); }, &tema::Renkler::aksanYazi},
      {"kenv-arac", [=] { return bilesen(KEnvArac, KEnvAracProps{.cocuk = bilesen(KEnvBaglanti, KEnvBaglantiProps{.etiket = "Tümü"})}); }, &tema::Renkler::aksanYazi},
  };
}

TEST(KitTemalari, EveryComponentDrawsFromTheActivePalette) {
  for (const Durum& d : durumlar()) {
    // Indexed by koyu: light at 0, dark at 1.
    std::string html[2];
    for (bool koyu : {false, true}) {
      const tema::Renkler& r = koyu ? tema::KOYU : tema::ACIK;
      // The palette that must not show through. A component with a fixed colour, or one that reads
      // the wrong palette, would be caught by the search for this one's value.
      const tema::Renkler& o = koyu ? tema::ACIK : tema::KOYU;
      // The theme comes from the store given as third argument, so the component finds it the way
      // it would find a saved choice; the empty second argument leaves the surroundings at their
      // defaults.
      TestHost h(test::temali(d.yap()), {}, test::temaDeposu(koyu));
      html[koyu] = h.html();
      // The member pointer reads the same role from both palettes, giving the wanted and the
      // unwanted colour.
      const std::string bu(r.*d.rol), obur(o.*d.rol);
      // The pattern has no closing quote, so further classes may follow, but ad has to be the
      // first class of its element.
      EXPECT_TRUE(icerir(h.html(), std::string("class=\"") + d.ad)) << d.ad;
      EXPECT_TRUE(icerir(h.html(), bu)) << d.ad << (koyu ? " dark " : " light ") << bu << "\n" << h.html();
      // Where both palettes share a value for the role, this check would contradict the one above,
      // so it is skipped.
      if (bu != obur) EXPECT_FALSE(icerir(h.html(), obur)) << d.ad << (koyu ? " dark shows " : " light shows ") << obur;
      EXPECT_TRUE(h.konsol.empty()) << d.ad;
    }
    // Also covers roles with the same value in both palettes: something in the markup has to
    // change with the theme.
    EXPECT_NE(html[0], html[1]) << d.ad;
  }
}

// Pins the sizes as they reach the markup, so a changed scale shows up here. No theme is set up,
// since only sizes are compared and not colours.
TEST(KitOlculeri, ListKitUsesTheBackOfficeScales) {
  TestHost h(bilesen(KSatir, KSatirProps{.cocuk = parca(bilesen(KAdHucresi, KAdHucresiProps{.ad = "Çay"}),
                                                        bilesen(KHucre, KHucreProps{.metin = "1"}))}));
  // Two neighbouring declarations in one pattern: besides the values 60 and 24 this fixes their
  // order in the satir style.
  EXPECT_TRUE(icerir(h.html(), "min-height:60px;padding:0 24px;")) << h.html();
  // The name cell first, then the plain cell, which has no font-weight between its size and line
  // height.
  EXPECT_TRUE(icerir(h.html(), "font-size:15px;font-weight:600;line-height:20px;"));
  EXPECT_TRUE(icerir(h.html(), "font-size:14.5px;line-height:19px;"));
  // Without onSirala the header draws plain labels, which is enough for the height of the band and
  // the text style.
  TestHost bant(bilesen(KTabloBaslik, KTabloBaslikProps{.kolonlar = {{"Ad", 2}}}));
  EXPECT_TRUE(icerir(bant.html(), "min-height:48px;"));
  EXPECT_TRUE(icerir(bant.html(), "font-size:14px;font-weight:700;line-height:18px;"));
  // The flat kit has its own scale: rows of 56 with a side padding of 12, against 60 and 24 above.
  TestHost env(bilesen(KEnvSatir, KEnvSatirProps{.cocuk = metin("x")}));
  EXPECT_TRUE(icerir(env.html(), "min-height:56px;box-sizing:border-box;padding:0 12px;"));
}

TEST(KEnvIslemPaneli, WidthFollowsTheWindowBetweenItsLimits) {
  struct D { int W, w; };
  // The values match 40 percent of the window, held between 320 and 520: 600 would give 240 and is
  // raised to 320, 1000 gives 400, 1281 gives 512.4 and ends as 512, and 1400 would give 560 and
  // is cut to 520. 800 is the point where the lower limit stops applying.
  for (const D& d : {D{600, 320}, D{800, 320}, D{1000, 400}, D{1281, 512}, D{1400, 520}, D{2000, 520}})
    EXPECT_EQ(islemPaneliGenisligi(d.W), d.w) << d.W;
  int kapandi = 0;
  // The host's width of 1000 has to arrive in the panel through the surroundings; 400px shows that
  // the component really uses the function tested above.
  TestHost h(bilesen(KEnvIslemPaneli, KEnvIslemPaneliProps{.onKapat = [&] { ++kapandi; }}), {.genislik = 1000});
  EXPECT_TRUE(icerir(h.html(), "width:400px;"));
  EXPECT_TRUE(icerir(h.html(), "aria-label=\"İşlemler\""));
  h.tikla(">Kapat<");
  EXPECT_EQ(kapandi, 1);
}

TEST(KEnvFormSayfa, BackLinkActionsAndNarrowLayout) {
  // 599 lies just below the limit of 600 and 1280 well above it. The counters are created anew for
  // each width, so both layouts have to deliver their own clicks.
  for (int genislik : {1280, 599}) {
    int geri = 0, sil = 0;
    TestHost h(bilesen(KEnvFormSayfa, KEnvFormSayfaProps{.baslik = "Sipariş 12",
                                                         .onGeri = [&] { ++geri; },
                                                         .eylemEtiketi = "Kaydet",
                                                         .eylemPasif = true,
                                                         .ikincilEtiketi = "Taslak",
                                                         .onIkincil = [] {},
                                                         .onSil = [&] { ++sil; }}),
               {.genislik = genislik});
    const std::string& s = h.html();
    EXPECT_TRUE(icerir(s, ">‹  Geri<"));
    EXPECT_TRUE(icerir(s, "aria-label=\"Sil\""));
    // The pattern begins at the end of the button tag, which ties disabled to the button labelled
    // Kaydet and not to one of the other actions.
    EXPECT_TRUE(icerir(s, "disabled><span class=\"kit-tek-satir\">Kaydet<")) << "a disabled action";
    // The layout is checked by the order of the pieces in the markup, so only the offsets matter
    // and not any position on the screen.
    const size_t bar = s.find("kenv-form-bar"), baslik = s.find(">Sipariş 12<"), govde = s.find("kenv-form-govde");
    // Where the group of actions begins. In the wide layout the title stands between the start of
    // the bar and this point; in the narrow one it comes after this point and before the body.
    const size_t barSonu = s.find("kenv-form-eylemler");
    if (genislik < 600) EXPECT_TRUE(baslik > barSonu && baslik < govde) << "below 600 the title moves under the bar";
    else EXPECT_TRUE(baslik > bar && baslik < barSonu);
    // Back and delete have to work in both layouts, and the disabled main action must not block
    // them.
    h.tikla(">‹  Geri<");
    h.tikla("aria-label=\"Sil\"");
    EXPECT_EQ(geri, 1);
    EXPECT_EQ(sil, 1);
  }
}

TEST(KEnvBaslikBandi, SortableColumnsShowTheirState) {
  std::vector<std::string> sirala;
  // The three columns cover the three cases: Ad can be sorted but is not the current one, Miktar
  // is sorted upwards, and Not opts out through sirala = false although a handler is given.
  TestHost h(bilesen(KEnvBaslikBandi, KEnvBaslikBandiProps{.kolonlar = {{.etiket = "Ad"}, {.etiket = "Miktar", .hiza = "sag"},
                                                                        {.etiket = "Not", .sirala = false}},
                                                           .sira = "Miktar",
                                                           .artan = true,
                                                           .onSirala = [&](const std::string& k) { sirala.push_back(k); }}));
  const std::string& s = h.html();
  // The arrow stands in a span of its own right after the label, unlike in the list kit, where
  // label and marker form one text.
  EXPECT_TRUE(icerir(s, "<span>Miktar</span><span class=\"kenv-sira-ok\""));
  EXPECT_TRUE(icerir(s, ">▲<"));
  // The double arrow belongs to Ad, the sortable column that is not in use.
  EXPECT_TRUE(icerir(s, ">▲▼<"));
  EXPECT_EQ(test::say(s, "kenv-sira-ok"), 2u) << "the unsortable column has no arrows";
  // The band passes on the label of the column and leaves sira as it was given, so a single entry
  // is expected.
  h.tikla("<span>Ad</span>");
  EXPECT_EQ(sirala, (std::vector<std::string>{"Ad"}));
}

}  // namespace
}  // namespace tabvela::ui::kkit
