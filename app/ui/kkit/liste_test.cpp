/*
 * Mounts the list kit's components in a TestHost, searches the HTML for exact fragments, sends
 * clicks and then reads the HTML or a recording vector again. The placement arithmetic of menuYeri
 * is checked first on its own, and the menu tests later look for the same kind of numbers in the
 * style text. Filtreler plays the screen that owns the filter values, because the filter bar shows
 * what it is given and reports choices through callbacks. The help link test depends on the routes
 * registered just above it.
 */
#include "app/ui/kkit/liste.h"

#include <gtest/gtest.h>

#include "app/ui/ilk_yukleme.h"
#include "app/host/test_host.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/kkit/menu.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/kkit/test_destek.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::kkit {
namespace {

using host::TestHost;
using secici::Kutu;
using test::icerir;
using test::say;

TEST(KMenu, OpensBelowOrAboveTheButtonAndStaysInsideTheWindow) {
  // bek follows MenuYeri's field order: left, top, width, height, upwards. sol and enAz are passed
  // on as solHiza and enAzDugme.
  struct D { const char* ne; Kutu d; int n; double w; bool sol, enAz; MenuYeri bek; };
  // First row: left is 1000 + 36 - 228 = 808, top is 200 + 36 + 4 = 240, height is 3 * 44 + 16 =
  // 148. In the second row the menu would end at 740 + 148 = 888, past 800, so its top becomes 700
  // - 4 - 148 = 548. With 16 entries that sum is 100 - 4 - 720 = -624, which the limit raises to
  // 8.
  const D durumlar[] = {
      {"row menu: right edges aligned, 4 below", {1000, 200, 36, 36}, 3, 228, false, false, {808, 240, 228, 148, false}},
      {"row menu near the bottom opens upwards", {1000, 700, 36, 36}, 3, 228, false, false, {808, 548, 228, 148, true}},
      {"upwards but never above 8 from the top", {1000, 100, 36, 36}, 16, 228, false, false, {808, 8, 228, 720, true}},
      {"filter: left edges aligned", {40, 200, 120, 32}, 2, 240, true, false, {40, 236, 240, 104, false}},
      {"left edge clamps to 8", {0, 200, 36, 36}, 1, 228, false, false, {8, 240, 228, 60, false}},
      {"right edge clamps to 8 from the window", {1200, 200, 120, 32}, 2, 240, true, false, {1032, 236, 240, 104, false}},
      {"KSecim takes the box width when wider", {40, 200, 400, 36}, 2, 280, true, true, {40, 240, 400, 104, false}},
  };
  for (const D& d : durumlar) {
    const MenuYeri y = menuYeri(d.d, d.n, d.w, d.sol, d.enAz, 1280, 800);
    EXPECT_DOUBLE_EQ(y.sol, d.bek.sol) << d.ne;
    EXPECT_DOUBLE_EQ(y.ust, d.bek.ust) << d.ne;
    EXPECT_DOUBLE_EQ(y.genislik, d.bek.genislik) << d.ne;
    EXPECT_DOUBLE_EQ(y.yukseklik, d.bek.yukseklik) << d.ne;
    EXPECT_EQ(y.yukari, d.bek.yukari) << d.ne;
  }
}

// Builds a click that carries the button's box, from which the opened menu gets its position.
// Tests choose the box by hand, so the expected pixels can be worked out without a real layout.
Olay tik(Kutu k) { return {.tur = "click", .genislik = k.w, .yukseklik = k.h, .x = k.x, .y = k.y}; }

// Stands in for a screen with two filters: each choice goes into state, and the next render hands
// it back as secili. Without that round trip the bar would keep showing the old option after a
// click.
struct Filtreler {
  // Static so that the test can read it from outside the component; it outlives a host and has to
  // be cleared before use. Only the first filter and the reset write to it.
  static inline std::vector<std::string> olaylar;
  static Node ciz(Ctx& c) {
    auto durum = c.useState(std::string("hepsi"));
    auto tur = c.useState(std::string("tum"));
    auto kayit = [](std::string s) { olaylar.push_back(std::move(s)); };
    return bilesen(KFiltreCubugu,
                   KFiltreCubuguProps{
                       .filtreler = {{.etiket = "Durum",
                                      .secenekler = {{"hepsi", "Hepsi"}, {"aktif", "Aktif"}, {"arsiv", "Arşiv"}},
                                      .secili = *durum,
                                      .onSec = [durum, kayit](const std::string& v) { kayit("durum=" + v); durum.set(v); },
                                      .varsayilan = "hepsi"},
                                     {.etiket = "Tür",
                                      .secenekler = {{"tum", "Tümü"}, {"urun", "Ürün"}},
                                      .secili = *tur,
                                      .onSec = [tur](const std::string& v) { tur.set(v); },
                                      .varsayilan = "tum"}},
                       .onSifirla = [durum, tur, kayit] {
                         // Both states go back to the same values that the filters name as
                         // varsayilan, which is what brings the count of changed filters down to
                         // 0.
                         kayit("sifirla");
                         durum.set("hepsi");
                         tur.set("tum");
                       }});
  }
};

TEST(KFiltreCubugu, CountsChangedFiltersAndOffersResetOnlyThen) {
  Filtreler::olaylar.clear();
  TestHost h(test::temali(bilesen(Filtreler::ciz)));
  EXPECT_TRUE(icerir(h.html(), ">Tüm filtreler (0)<"));
  EXPECT_FALSE(icerir(h.html(), "Sıfırla"));
  EXPECT_TRUE(icerir(h.html(), "aria-label=\"Durum — filtre seç\""));

  // Sent with h.olay instead of h.tikla because the position matters here: 200 + 32 + 4 gives the
  // top of 236 expected below, and the left edges line up at 40.
  h.olay(h.hid("click", "Durum — filtre seç"), tik({40, 200, 120, 32}));
  EXPECT_TRUE(icerir(h.html(), ">✓  Hepsi<")) << "the selected option with a tick and two spaces";
  EXPECT_TRUE(icerir(h.html(), ">     Aktif<")) << "the others with five spaces";
  EXPECT_TRUE(icerir(h.html(), "left:40px;top:236px;width:240px;"));
  // The five spaces belong to the label in the markup, so the search text has to contain them
  // exactly.
  h.tikla(">     Arşiv<");
  EXPECT_EQ(Filtreler::olaylar, (std::vector<std::string>{"durum=arsiv"}));
  EXPECT_FALSE(icerir(h.html(), "k-menu-katman")) << "an entry closes the menu";
  EXPECT_TRUE(icerir(h.html(), ">Tüm filtreler (1)<"));
  EXPECT_TRUE(icerir(h.html(), "k-filtre degisti"));
  EXPECT_TRUE(icerir(h.html(), ">Durum: Arşiv<"));
  h.tikla(">Sıfırla<");
  EXPECT_TRUE(icerir(h.html(), ">Tüm filtreler (0)<"));
  EXPECT_FALSE(icerir(h.html(), "Sıfırla"));

  // Opens the second filter and leaves without choosing; the last recorded event must still be the
  // reset.
  h.olay(h.hid("click", "Tür — filtre seç"), tik({200, 200, 100, 32}));
  h.tikla("k-menu-perde");
  EXPECT_FALSE(icerir(h.html(), "k-menu-katman")) << "a tap on the backdrop closes";
  EXPECT_EQ(Filtreler::olaylar.back(), "sifirla");
}

TEST(KTabloBaslik, MarksTheSortedColumnAndAlignsListedColumns) {
  // Declared before the host because the sort callback holds a reference to it; it is destroyed
  // after the host.
  std::vector<std::string> sirala;
  TestHost h(test::temali(bilesen(
      KTabloBaslik, KTabloBaslikProps{.kolonlar = {{"Ad", 2}, {"Fiyat", 1}, {"Stok", 1}},
                                      .sira = "Fiyat",
                                      .artan = false,
                                      .onSirala = [&](const std::string& k) { sirala.push_back(k); },
                                      .hizalar = {{"Fiyat", "sag"}},
                                      .menuKolonu = true})));
  const std::string& s = h.html();
  EXPECT_TRUE(icerir(s, ">Fiyat ▼<"));
  EXPECT_TRUE(icerir(s, ">Ad ⇅<") && icerir(s, ">Stok ⇅<"));
  EXPECT_TRUE(icerir(s, "justify-content:flex-end;text-align:right;height:44px"));
  // Exactly one match shows that the two columns missing from hizalar keep the default alignment.
  EXPECT_EQ(say(s, "text-align:right"), 1u);
  EXPECT_TRUE(icerir(s, "k-menu-kolonu"));
  // The header only reports the column's name; picking the new sira and direction is left to the
  // owner of the list.
  h.tikla(">Stok ⇅<");
  EXPECT_EQ(sirala, (std::vector<std::string>{"Stok"}));

  TestHost duz(bilesen(KTabloBaslik, KTabloBaslikProps{.kolonlar = {{"Ad", 2}}, .sira = "Ad"}));
  EXPECT_TRUE(icerir(duz.html(), ">Ad<")) << "without a sort handler no markers and no buttons";
  EXPECT_FALSE(icerir(duz.html(), "<button"));
}

TEST(KSatirMenu, NearTheBottomOpensUpwardsAndDangerousEntriesAreRed) {
  std::vector<std::string> olaylar;
  TestHost h(test::temali(bilesen(
      KSatirMenu, KSatirMenuProps{.etiket = "Ürün işlemleri",
                                  .secenekler = {{"Düzenle", [&] { olaylar.push_back("duzenle"); }},
                                                 {"Sil", [&] { olaylar.push_back("sil"); }, true}}})));
  EXPECT_TRUE(icerir(h.html(), ">•••<") && icerir(h.html(), "aria-label=\"Ürün işlemleri\""));
  // Two entries make a menu 2 * 44 + 16 = 104 high. Below the button it would end at 740 + 36 + 4
  // + 104 = 884, which the test takes to be past the bottom of the host's window.
  h.olay(h.hid("click", "•••"), tik({1000, 740, 36, 36}));
  EXPECT_TRUE(icerir(h.html(), "data-yon=\"yukari\""));
  EXPECT_TRUE(icerir(h.html(), "width:228px;"));
  const std::string& s = h.html();
  const size_t sil = s.find("k-menu-oge tehlikeli");
  // An ASSERT, since substr throws when it starts at npos.
  ASSERT_NE(sil, std::string::npos);
  // Cuts out the text from the entry's class up to its label, so the colour found below belongs to
  // this entry and not to its neighbour.
  const std::string oge = s.substr(sil, s.find(">Sil<", sil) - sil);
  // The closing quote in the pattern demands that red is the last declaration of the style. KMenu
  // appends it after the ordinary text colour of menuOge, and with equal properties the later one
  // applies.
  EXPECT_TRUE(icerir(oge, "color:" + std::string(tema::ACIK.kirmiziYazi) + ";\"")) << "red wins as the last colour";
  EXPECT_FALSE(icerir(h.html(), "✓")) << "row menus have no selection";
  h.tikla(">Sil<");
  EXPECT_EQ(olaylar, (std::vector<std::string>{"sil"}));
  EXPECT_FALSE(icerir(h.html(), "k-menu-katman"));
}

TEST(KSecim, ShowsTheChosenLabelOrTheMutedEmptyLabelAndRespectsKapali) {
  std::vector<std::string> secilen;
  // Shared by both hosts: first without a value, later with deger and kapali set.
  KSecimProps p{.secenekler = {{"a", "Adet"}, {"k", "Kilogram"}},
                .onSec = [&](const std::string& v) { secilen.push_back(v); },
                .etiket = "Birim"};
  {
    TestHost h(test::temali(bilesen(KSecim, p)));
    EXPECT_TRUE(icerir(h.html(), ">Seç…<"));
    EXPECT_TRUE(icerir(h.html(), "color:" + std::string(tema::ACIK.metinSoluk)));
    // The quote after k-secim pins the end of the class attribute, so longer class names do not
    // match. The box is 400 wide, and the menu is expected to take over that width.
    h.olay(h.hid("click", "k-secim\""), tik({40, 200, 400, 36}));
    EXPECT_TRUE(icerir(h.html(), "left:40px;top:240px;width:400px;"));
    h.tikla(">     Kilogram<");
    EXPECT_EQ(secilen, (std::vector<std::string>{"k"}));
  }
  p.deger = "k";
  p.kapali = true;
  TestHost h(test::temali(bilesen(KSecim, p)));
  EXPECT_TRUE(icerir(h.html(), ">Kilogram<"));
  EXPECT_TRUE(icerir(h.html(), "disabled"));
  // A disabled box has no click handler at all, so looking one up throws.
  EXPECT_THROW(h.hid("click", "k-secim\""), std::exception);
}

TEST(KSatir, PasifMutesEveryCellAndAPressableRowCallsBack) {
  int basildi = 0;
  // Builds the same row in both states: a name, a right-aligned price and a cell with a warning
  // tone. The three different cells are what the count of 3 below relies on.
  auto satir = [&](bool pasif) {
    return bilesen(KSatir, KSatirProps{.onPress = [&] { ++basildi; },
                                       .pasif = pasif,
                                       .cocuk = parca(bilesen(KAdHucresi, KAdHucresiProps{.ad = "Çay"}),
                                                      bilesen(KHucre, KHucreProps{.metin = "12,50 ₺", .hiza = "sag"}),
                                                      bilesen(KHucre, KHucreProps{.metin = "Az", .ton = "uyari"}))});
  };
  const std::string soluk = "color:" + std::string(tema::ACIK.metinSoluk) + ";";
  TestHost acik(test::temali(satir(false)));
  EXPECT_EQ(say(acik.html(), soluk), 0u);
  EXPECT_TRUE(icerir(acik.html(), "color:" + std::string(tema::ACIK.sariYazi) + ";font-weight:700;"));
  EXPECT_TRUE(icerir(acik.html(), "--k-basili:" + std::string(tema::ACIK.sayfaZemin)));
  acik.tikla("k-satir");
  EXPECT_EQ(basildi, 1);
  TestHost pasif(test::temali(satir(true)));
  // Three matches for three cells: the muted colour also replaces the link colour of the name and
  // the yellow of the warning cell, which the active row did show.
  EXPECT_EQ(say(pasif.html(), soluk), 3u) << pasif.html();
}

TEST(KBosSatir, StaysBlankWhileTheFirstLoadRuns) {
  for (bool yukleniyor : {false, true}) {
    std::function<void()> bitir = [] {};
    TestHost h(bilesen(KBosSatir, KBosSatirProps{.metin = "Kayıt yok"}));
    // The load starts after the row has been mounted, so the row has to react to the change when
    // h.calis runs. In the other round bitir stays an empty function.
    if (yukleniyor) bitir = ui::ilkYuklemeBasladi();
    h.calis();
    EXPECT_EQ(icerir(h.html(), "Kayıt yok"), !yukleniyor);
    // Ends the load before the next round; otherwise the state would carry over into later tests.
    // The check above is an EXPECT, so this line is reached even when it fails.
    bitir();
  }
}

Node yardimliEkran(Ctx&) { return bilesen(EkranYardimi); }
Node yardimEkrani(Ctx&) { return div(cls("yardim-ekrani"), "makale"); }
// Two routes share one screen, so the address alone decides whether a help link appears. The third
// route gives the address pushed by the link a screen to show.
TABVELA_EKRAN("kkit-deneme/urunler", yardimliEkran);
TABVELA_EKRAN("kkit-deneme/yardimsiz", yardimliEkran);
TABVELA_EKRAN("yardim/[bolum]/[slug]", yardimEkrani);

TEST(EkranYardimi, ShowsTheRoutesArticleOrNothing) {
  // Knows a single address and answers nullopt for the rest, which covers the case of a help
  // centre without an article for the route.
  const MakaleBulFn bul = [](std::string_view yol) -> std::optional<YardimMakalesi> {
    if (yol == "/kkit-deneme/urunler") return YardimMakalesi{"katalog", "urun-listesi", "Ürün listesi"};
    return std::nullopt;
  };
  TestHost yok(saglayici(MakaleBulBaglami, bul, bilesen(EkranYigini, EkranYiginiProps{.adres = "/kkit-deneme/yardimsiz"})));
  EXPECT_FALSE(icerir(yok.html(), "k-yardim"));
  TestHost kaynaksiz(bilesen(EkranYigini, EkranYiginiProps{.adres = "/kkit-deneme/urunler"}));
  EXPECT_FALSE(icerir(kaynaksiz.html(), "k-yardim")) << "no help centre, no link";

  TestHost h(saglayici(MakaleBulBaglami, bul, bilesen(EkranYigini, EkranYiginiProps{.adres = "/kkit-deneme/urunler"})));
  EXPECT_TRUE(icerir(h.html(), "aria-label=\"Yardım: Ürün listesi\""));
  EXPECT_TRUE(icerir(h.html(), ">?<"));
  h.tikla("k-yardim");
  // The address is put together from the article's first two fields, katalog and urun-listesi, and
  // fits the pattern yardim/[bolum]/[slug].
  EXPECT_EQ(yonlendirici()->ust().yol, "/yardim/katalog/urun-listesi");
}

}  // namespace
}  // namespace tabvela::ui::kkit
