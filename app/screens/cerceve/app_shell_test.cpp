/*
 * Mounts the whole frame in a TestHost and judges it from outside, by searching the rendered HTML
 * and reading the router's top route. Each test describes its start in a Kurulum (address, member,
 * build, session); Kok turns that into the component tree, with small trial screens registered
 * here for the routes the tests visit. Clicks go through the host, while direct router calls are
 * followed by calis() before the HTML is read again. The tests share the global router accessor
 * and the sagTiklama counter.
 */
#include "app/screens/cerceve/app_shell.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/host/test_host.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ekran_kaydi.h"
#include "app/ui/onay.h"
#include "app/ui/tema/renkler.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::screens::cerceve {
namespace {

using host::TestHost;
using namespace ui;

// Lives at namespace level because the link's handler captures nothing. It is not reset, so the
// expected count of 1 assumes that a single press happens in the process.
int sagTiklama = 0;

// Stands behind several routes below, so its data-ekran mark does not tell which one is open; the
// tests ask the router for the path instead.
Node MasalarDeneme(Ctx&) { return main_(attr("data-ekran", "masalar-deneme"), "masalar"); }
Node OzelDeneme(Ctx& c) {
  // onSol is left out on purpose: the press on "İptal" later in the test then exercises the
  // default left action.
  useUstBarOzel(c, UstBarOzel{.solEtiket = "İptal", .baslik = "Yeni kayıt", .solKirmizi = true,
                              .sagLink = SagLink{"Bitti", [] { ++sagTiklama; }}});
  return main_(attr("data-ekran", "ozel"), "özel");
}
Node EksikOzel(Ctx& c) {
  useUstBarOzel(c, UstBarOzel{.solEtiket = "", .baslik = "Başlıksız"});  // no left label: not taken
  return main_(attr("data-ekran", "eksik"), "eksik");
}
// A form with unsaved work until "kaydet" (which clears it and leaves, as
// an editor's own save does).
Node KirliDeneme(Ctx& c) {
  // Starts dirty, so merely opening the screen is enough to make the frame ask on leaving.
  auto kirli = c.useState(true);
  useKaydedilmemis(c, *kirli);
  auto* y = &useYonlendirici(c);
  // Clears the flag before going back. In the other order the form would still count as unsaved at
  // the moment it leaves.
  return main_(attr("data-ekran", "kirli"), button(type("button"), cls("kaydet"), onClick([kirli, y] {
                                                     kirli.set(false);
                                                     y->back();
                                                   }),
                                                   "kaydet"));
}
// The "[id]" patterns take one path segment, so "/masa/7" and "/kendi-raporum/1" land on these
// screens. "/kendi-raporum" and "/kendi-raporum/1" are separate registrations: the first is clean,
// the second holds unsaved work.
TABVELA_EKRAN("masalar", MasalarDeneme);
TABVELA_EKRAN("kendi-raporum/[id]", KirliDeneme);
TABVELA_EKRAN("masa/[id]", MasalarDeneme);
TABVELA_EKRAN("kds", MasalarDeneme);
TABVELA_EKRAN("kendi-raporum", MasalarDeneme);
TABVELA_EKRAN("siparis-onay", OzelDeneme);
TABVELA_EKRAN("senkron-reddi", EksikOzel);

// A test names just the fields it cares about; the defaults give the till build and a session with
// no businesses and no pending orders.
struct Kurulum {
  std::string adres;
  UyeGorunumu uye;
  bool panel = false;
  CerceveOturumu oturum = {};
};
struct KokProps {
  Kurulum k;
};
// The router and both contexts sit above AppShell because the frame reads its route, session and
// member from them. EkranYigini is handed in as the frame's child, so the screens are drawn inside
// it.
Node Kok(Ctx&, const KokProps& p) {
  return bilesen(YonlendiriciKoku,
                 {.adres = p.k.adres,
                  .cocuk = saglayici(CerceveOturumuBaglami, p.k.oturum,
                                     saglayici(UyeBaglami, p.k.uye,
                                               bilesen(AppShell, {.panelHedefi = p.k.panel,
                                                                  .cocuk = bilesen(EkranYigini, {})})))});
}

// Adds the confirmation layer beside the frame. The question about unsaved work is drawn there, so
// a test that expects the dialog needs this root instead of Kok.
Node DiyalogluKok(Ctx&, const KokProps& p) { return parca(bilesen(Kok, p), bilesen(OnayKatmani)); }

// Both permission sets count as loaded. With boHazir false, rotaKorumasi would hold back its check
// on manager routes and the guard test would see no redirect. Tests derive an owner from this by
// changing rol.
UyeGorunumu garson() {
  return {.rol = "garson", .grupTip = "salon", .izinler = {"salon_gor"}, .izinlerHazir = true, .boHazir = true};
}
// A plain substring search over the whole page, so the callers include the angle brackets or
// attribute names that tell a menu entry from the same word elsewhere.
bool var(const TestHost& h, std::string_view s) { return h.html().find(s) != std::string::npos; }

TEST(AppShell, TopBarTitleBreadcrumbAndMenu) {
  // 800 is below the 1024 at which the drawer is pinned, so it starts closed here and has a scrim
  // when open.
  TestHost h(bilesen(Kok, {{.adres = "/kendi-raporum", .uye = garson()}}), {.genislik = 800});
  EXPECT_TRUE(var(h, "Kendi Raporum")) << h.html();
  EXPECT_TRUE(var(h, "aria-label=\"Raporlar ekranına dön\"")) << "the breadcrumb parent";
  EXPECT_TRUE(var(h, "aria-label=\"Menü\"")) << "nothing to go back to";
  EXPECT_TRUE(var(h, "data-cekmece=\"kapali\""));
  h.tikla("aria-label=\"Menü\"");
  EXPECT_TRUE(var(h, "data-cekmece=\"acik\""));
  EXPECT_TRUE(var(h, "cekmece-ortu")) << "a scrim under 1024";
  EXPECT_TRUE(var(h, ">Masalar<"));
  // The HTML holds the ampersand escaped. Searching for a bare "&" would find nothing even if the
  // entry were shown, and the check would prove nothing.
  EXPECT_FALSE(var(h, ">Cihaz &amp; Yazıcı<")) << "managers only";
  h.tikla("data-rota=\"/masalar\"");
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar");
  EXPECT_TRUE(var(h, "data-cekmece=\"kapali\"")) << "choosing an entry closes the drawer";
  EXPECT_TRUE(var(h, "aria-label=\"Menü\"")) << "a menu route offers the menu, not back";
}

TEST(AppShell, BackOnDeeperRoutesAndNoTopBarOnTheKitchenDisplay) {
  TestHost h(bilesen(Kok, {{.adres = "/masalar", .uye = garson()}}));
  // A push keeps "/masalar" underneath, which is what makes the frame offer back instead of the
  // menu.
  yonlendirici()->push("/masa/7");
  h.calis();
  EXPECT_TRUE(var(h, "aria-label=\"Geri\""));
  // aktifGiris gives "/masalar" for any path that starts with "/masa"; the searched text joins the
  // active class to that entry's route.
  EXPECT_TRUE(var(h, "nav-giris aktif\" data-rota=\"/masalar\"")) << "a bill highlights Masalar";
  h.tikla("aria-label=\"Geri\"");
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar");
  // This waiter has kdsKullan off. That hides the menu entry, but rotaKorumasi does not look at
  // it, so the route stays open and the missing top bar can be checked.
  yonlendirici()->replace("/kds");
  h.calis();
  EXPECT_FALSE(var(h, "ust-bar")) << h.html();
}

// Unsaved work on the top screen: every way out of the frame (back, a side
// menu entry, the page's back button) asks; "Vazgeç" stays, "Geç" leaves.
// The screen's own save and leave does not ask, nor does a screen below.
TEST(AppShell, LeavingUnsavedWorkThroughTheFrameAsksFirst) {
  TestHost h(bilesen(DiyalogluKok, {{.adres = "/masalar", .uye = garson()}}), {.genislik = 800});
  // Opens the dirty form on top of "/masalar". A failed ASSERT here ends just this lambda, not the
  // test around it.
  const auto ac = [&] {
    yonlendirici()->push("/kendi-raporum/1");
    h.calis();
    ASSERT_TRUE(var(h, "data-ekran=\"kirli\""));
  };
  ac();
  // Each way out is a function because it is taken twice: once answered with "Vazgeç", once with
  // "Geç".
  const std::pair<const char*, std::function<void()>> yollar[] = {
      {"back", [&] { h.tikla("aria-label=\"Geri\""); }},
      {"side menu", [&] { h.tikla("data-rota=\"/masalar\""); }},
      {"page back", [&] {
         // The page's back button reaches the router as a history change that has already
         // happened, so the test reports one directly instead of clicking in the frame.
         yonlendirici()->gecmisDegisti("/masalar", 0);
         h.calis();
       }},
  };
  for (const auto& [ne, cik] : yollar) {
    cik();
    EXPECT_TRUE(var(h, "Kaydedilmemiş değişiklik")) << ne;
    h.tikla("Vazgeç");
    EXPECT_EQ(yonlendirici()->ust().yol, "/kendi-raporum/1") << ne << ": stays";
    EXPECT_FALSE(var(h, "Kaydedilmemiş değişiklik")) << ne;
    cik();
    h.tikla(">Geç<");
    EXPECT_EQ(yonlendirici()->ust().yol, "/masalar") << ne << ": leaves";
    if (std::string(ne) == "side menu") {
      // The form below the new screen keeps its work and no longer holds the frame.
      h.tikla("data-rota=\"/masalar\"");
      // Choosing a menu entry leaves the form mounted below the new screen. The loop that follows
      // unwinds the stack to its first entry, so that the next ac() starts from the same depth as
      // after the other ways out.
      EXPECT_FALSE(var(h, "Kaydedilmemiş değişiklik"));
      while (yonlendirici()->back()) h.calis();
    }
    // Reopens the form for the next way out, and after the last one for the save check below the
    // loop.
    ac();
  }
  h.tikla("class=\"kaydet\"");
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar") << "the screen's own way out";
  EXPECT_FALSE(var(h, "Kaydedilmemiş değişiklik"));
  // Asks the shared record of unsaved work itself: a form that left it set would make later
  // screens ask without reason.
  EXPECT_FALSE(kaydedilmemisVar());
}

TEST(AppShell, GuardsReplaceTheRoute) {
  // "/ayarlar/yazicilar" begins with the manager prefix "/ayarlar" and the member is neither owner
  // nor panel member, so rotaKorumasi answers "/masalar".
  TestHost h(bilesen(Kok, {{.adres = "/ayarlar/yazicilar", .uye = garson()}}));
  h.calis();
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar");
  EXPECT_FALSE(yonlendirici()->canGoBack()) << "replaced, not pushed";
}

TEST(AppShell, UnknownAndNotYetLandedRoutesShowNotFound) {
  // Every address gets its own host, so each one is a first route and not a step from the previous
  // one.
  for (const char* yol : {"/bilinmeyen", "/bilinmeyen/alt", "/fisler"}) {
    UyeGorunumu sahip = garson();
    sahip.rol = "sahip";
    TestHost h(bilesen(Kok, {{.adres = yol, .uye = sahip}}));
    EXPECT_TRUE(var(h, "data-ekran=\"bulunamadi\"")) << yol;
    EXPECT_TRUE(var(h, "ust-bar")) << "inside the frame";
  }
}

TEST(AppShell, ScreenTopBarOptionsSetAndRemoved) {
  TestHost h(bilesen(Kok, {{.adres = "/masalar", .uye = garson()}}));
  yonlendirici()->push("/siparis-onay");
  h.calis();
  EXPECT_TRUE(var(h, ">Yeni kayıt<")) << h.html();
  EXPECT_TRUE(var(h, "ust-sol-link kirmizi\"")) << "red left link";
  EXPECT_FALSE(var(h, "aria-label=\"Geri\""));
  h.tikla(">Bitti<");
  EXPECT_EQ(sagTiklama, 1);
  h.tikla(">İptal<");  // default left action: back
  EXPECT_EQ(yonlendirici()->ust().yol, "/masalar");
  EXPECT_FALSE(var(h, "Yeni kayıt")) << "removed when the screen unmounts";
  EXPECT_TRUE(var(h, ">Masalar<"));

  // This screen gives a title but an empty left label, so the bar must keep the route's own title.
  yonlendirici()->push("/senkron-reddi");
  h.calis();
  EXPECT_TRUE(var(h, ">Reddedilen Yazmalar<")) << "options without a left label are not taken";
  EXPECT_FALSE(var(h, "Başlıksız"));
}

TEST(AppShell, PanelModeForManagersInThePanelBuild) {
  UyeGorunumu sahip = garson();
  sahip.rol = "sahip";
  sahip.posKullanabilir = true;
  // The panel build and the owner role together select the management frame. The width of 1280 is
  // past the 1024 limit, so the sidebar is open without a click.
  TestHost panel(bilesen(Kok, {{.adres = "/ayarlar/menuler", .uye = sahip, .panel = true}}), {.genislik = 1280});
  EXPECT_TRUE(var(panel, "data-cerceve=\"yonetim\""));
  EXPECT_TRUE(var(panel, "data-cekmece=\"acik\"")) << "pinned from 1024";
  EXPECT_TRUE(var(panel, "panel-lato"));
  EXPECT_TRUE(var(panel, "aria-label=\"Yardım\""));
  // yonlendirici() takes no host, so the panel's route is checked before the second host is built.
  EXPECT_EQ(yonlendirici()->ust().yol, "/ayarlar/menuler");

  TestHost pos(bilesen(Kok, {{.adres = "/masalar", .uye = garson(), .panel = true}}));
  EXPECT_TRUE(var(pos, "data-cerceve=\"pos\"")) << "a waiter gets the till frame in the panel build";
}

// The dark choice reaches the panel's screens; its frame stays light and its
// word mark is drawn for the light frame; the till's drawer is dark in both.
TEST(AppShell, FramePalettesAndAReadableWordMark) {
  UyeGorunumu sahip = garson();
  sahip.rol = "sahip";
  sahip.posKullanabilir = true;
  const std::string beyaz = "stroke=\"#ffffff\"";
  // Taken from the light palette and not written out, so a changed text colour does not break the
  // test; the till's dark drawer expects plain white.
  const std::string acikMetin = "stroke=\"" + std::string(tema::ACIK.metin) + "\"";
  struct Durum {
    const char* tema;
    bool panel;
    const tema::Renkler* kabuk;
    const tema::Renkler* cekmece;
    std::string adRengi;  // the brand word's stroke in the drawer's logo
  };
  // The first row separates the screens from the frame: dark shell, light drawer. The last does
  // the opposite in the till, where the drawer is dark although the light theme is chosen.
  for (const Durum& d : {Durum{"koyu", true, &tema::KOYU, &tema::ACIK, acikMetin},
                         Durum{"acik", true, &tema::ACIK, &tema::ACIK, acikMetin},
                         Durum{"acik", false, &tema::ACIK, &tema::KOYU, beyaz}}) {
    SCOPED_TRACE(std::string(d.tema) + (d.panel ? " panel" : " till"));
    // The last argument hands the host the theme choice under its key, so TemaProvider starts with
    // it and no click is needed.
    TestHost h(bilesen(tema::TemaProvider,
                       {.cocuk = bilesen(Kok, {{.adres = d.panel ? "/ayarlar/menuler" : "/masalar", .uye = sahip, .panel = d.panel}})}),
               {.genislik = 1280}, {{"tabvela.tema", d.tema}});
    const std::string& html = h.html();
    // Returns the first style attribute found after the given text, so it relies on style
    // following the class in the tag. The 7 skips past style=" itself; without it the search for
    // the closing quote would stop at the opening one. A missing match gives an empty string,
    // which fails the colour checks.
    auto stili = [&html](std::string_view sinif) {
      const auto bas = html.find(sinif);
      if (bas == std::string::npos) return std::string();
      const auto s = html.find("style=\"", bas);
      return s == std::string::npos ? std::string() : html.substr(s, html.find('"', s + 7) - s);
    };
    // The closing semicolon is part of the searched text, so a colour that merely begins with the
    // same digits does not match.
    auto zemin = [](const tema::Renkler* r) { return "--t-zemin:" + std::string(r->zemin) + ";"; };
    EXPECT_NE(stili("class=\"app-shell").find(zemin(d.kabuk)), std::string::npos) << "screens and top bar";
    if (d.panel)
      EXPECT_NE(stili("class=\"ust-bar").find(zemin(&tema::ACIK)), std::string::npos) << "the panel's top bar stays light";
    else
      EXPECT_EQ(stili("class=\"ust-bar").find("--t-"), std::string::npos) << "the till's top bar has no palette of its own";
    EXPECT_NE(stili("data-cekmece=").find(zemin(d.cekmece)), std::string::npos) << "the drawer";
    // Starts looking from the drawer's logo block, so a word mark drawn elsewhere in the page
    // before it is not measured.
    const auto logo = html.find("class=\"logo-ad\"", html.find("cekmece-logo"));
    ASSERT_NE(logo, std::string::npos);
    EXPECT_EQ(html.substr(html.find("stroke=", logo), d.adRengi.size()), d.adRengi);
  }
}

TEST(AppShell, PendingOrdersBadgeAndTheSearchShortcut) {
  TestHost h(bilesen(Kok, {{.adres = "/masalar", .uye = garson(), .oturum = {.bekleyenSiparis = 3}}}), {.genislik = 800});
  // The badge is placed by comparing text positions: it must come after the orders entry's route
  // and before the next data-rota. The + 1 below moves past the entry's own attribute.
  const auto siparis = h.html().find("data-rota=\"/siparisler\"");
  ASSERT_NE(siparis, std::string::npos);
  const auto rozet = h.html().find("<span class=\"nav-rozet\">3</span>");
  EXPECT_GT(rozet, siparis);
  EXPECT_LT(rozet, h.html().find("data-rota=", siparis + 1)) << "the badge sits on the orders entry";
  // In the badge's text the class name covers offsets 13 to 21, so + 30 is past it and finds only
  // a second badge.
  EXPECT_EQ(h.html().find("nav-rozet", rozet + 30), std::string::npos) << "and only there";
  EXPECT_TRUE(var(h, ">Ctrl K<"));

  EXPECT_TRUE(var(h, "data-cekmece=\"kapali\""));
  h.olay(h.hid("keydown", "data-kisayol"), {.tur = "keydown", .tus = "k", .ctrl = true});
  EXPECT_TRUE(var(h, "data-cekmece=\"acik\"")) << "the shortcut opens the drawer around the focused box";
  // The same key without Ctrl is ordinary typing and must leave the drawer as it is.
  h.olay(h.hid("keydown", "data-kisayol"), {.tur = "keydown", .tus = "k"});
  EXPECT_TRUE(var(h, "data-cekmece=\"acik\""));

  h.olay(h.hid("input", "data-kisayol"), {.tur = "input", .deger = "sip"});
  EXPECT_TRUE(var(h, "data-rota=\"/siparisler\""));
  EXPECT_FALSE(var(h, "nav-rozet")) << "search results carry no badge";

  // The user agent names a Macintosh, which turns the hint into the Apple form; the host's default
  // gave "Ctrl K" above.
  TestHost mac(bilesen(Kok, {{.adres = "/masalar", .uye = garson()}}),
               {.genislik = 800, .ua = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/537.36"});
  EXPECT_TRUE(var(mac, ">⌘K<"));
  EXPECT_FALSE(var(mac, "nav-rozet")) << "no pending orders, no badge";
}

// 1024 is the first pinned width. Just below it, 0.82 × 1023 = 838.86 is capped at 300; 0.82 × 360
// = 295.2 and 0.82 × 320 = 262.4 stay under the cap and round to 295 and 262.
TEST(AppShell, DrawerWidth) {
  EXPECT_EQ(cekmeceGenisligi(1024), 240);
  EXPECT_EQ(cekmeceGenisligi(1023), 300);
  EXPECT_EQ(cekmeceGenisligi(360), 295);
  EXPECT_EQ(cekmeceGenisligi(320), 262);
}

}  // namespace
}  // namespace tabvela::screens::cerceve
