/*
 * Draws the frame around every screen: the top bar, the drawer with menu and search, and the
 * content area, in a till or a panel look. AppShell picks the mode from the build and the member,
 * runs the route guard, and owns the open state and the two top-bar holders. The drawer and the
 * bar get plain values as props and the open state through a context. Screens below reach back
 * through a second context: the useUstBar hooks register their options there, and the bar reads
 * those options through a pointer, so a click runs the screen's latest handler.
 */
#include "app/screens/cerceve/app_shell.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "app/base/metin.h"
#include "app/base/surum.h"
#include "app/ui/ayrilma.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/ikonlar.h"
#include "app/ui/tema/logo.h"
#include "app/ui/tema/renkler.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

// The build id shown beside the version; CMake passes the commit it was built from.
#ifndef TABVELA_DERLEME_KIMLIGI
#define TABVELA_DERLEME_KIMLIGI "yerel"
#endif

namespace tabvela::screens::cerceve {
namespace {

using namespace ui;

// A screen's top-bar options live in the screen (its latest handlers);
// the frame keeps which screen holds the bar and the options' visible key.
template <class T>
struct Tutucu {
  // Instance number of the screen holding the bar; an empty holder has 0 here and a null kaynak.
  std::uint32_t sahip = 0;
  // Points at the ref the screen refills on each render, so reading through it gives the current
  // options, not those at registration.
  Ref<std::optional<T>>* kaynak = nullptr;
  // Stands for everything visible in the options. Two holders with the same owner, ref and key
  // compare equal even if the handlers changed.
  std::string anahtar;
  bool operator==(const Tutucu&) const = default;
};

// What the frame offers its screens: calls to take or release the bar, and two facts about the
// layout.
struct UstBarKanali {
  ui::Islev<void(Tutucu<UstBarOzel>)> ozelKoy;
  ui::Islev<void(std::uint32_t)> ozelKaldir;
  ui::Islev<void(Tutucu<UstBarForm>)> formKoy;
  ui::Islev<void(std::uint32_t)> formKaldir;
  bool ustBarVar = false;
  int genislik = 0;
  // The four functions are left out because AppShell makes new ones on each render that do the
  // same work. Only the bar's presence and the width count as a change for the screens.
  bool operator==(const UstBarKanali& o) const { return ustBarVar == o.ustBarVar && genislik == o.genislik; }
};
const Baglam<UstBarKanali> UstBarBaglami{UstBarKanali{}};

// Shared body of the two top-bar hooks; the member pointers choose the custom or the form pair.
// The ref is refilled on every render, but the effect registers again only when the key or
// validity changes. A form that passes a new onKaydet with the same flags therefore leaves the
// frame alone, and the next click still runs the new handler.
template <class T>
void tutucuKullan(Ctx& c, std::optional<T> s, std::string anahtar, bool gecerli,
                  ui::Islev<void(Tutucu<T>)> UstBarKanali::*koy,
                  ui::Islev<void(std::uint32_t)> UstBarKanali::*kaldir) {
  const UstBarKanali& k = c.useContext(UstBarBaglami);
  auto& ref = c.useRef<std::optional<T>>();
  ref.current = gecerli ? std::move(s) : std::nullopt;
  const std::uint32_t no = c.ornekNo();
  auto koyF = k.*koy;
  auto kaldirF = k.*kaldir;
  auto* rp = &ref;
  c.useEffect(
      [=]() -> ui::Islev<void()> {
        // Outside the frame the default channel has empty functions, so the hook does nothing
        // there.
        if (!koyF || !gecerli) return {};
        koyF(Tutucu<T>{no, rp, anahtar});
        return [=] { kaldirF(no); };
      },
      anahtar, gecerli);
}

Node ikonHucre(std::string_view ad) { return span(cls("ikon"), attr("data-ikon", std::string(ad))); }

struct CekmeceProps {
  bool panel;
  bool acik;
  int genislik;
  bool tamBoy;
  std::string yol;
  UyeGorunumu uye;
  bool operator==(const CekmeceProps&) const = default;
};

// Closes the drawer first, then hands the push to kaydetmedenGec, as the frame's other navigation
// buttons do. A badge of zero is not drawn.
Node girisDugmesi(const NavGirisi& n, bool aktif, int rozet, Yonlendirici* y, const Durum<bool>& acik) {
  // The click handler outlives the menu entry, which belongs to a vector local to the render, so
  // it needs its own copy of the route.
  std::string rota = n.rota;
  return button(type("button"), cls(aktif ? "nav-giris aktif" : "nav-giris"), attr("data-rota", rota),
                onClick([y, rota, acik] {
                  acik.set(false);
                  kaydetmedenGec([y, rota] { y->push(rota); });
                }),
                ikonHucre(n.ikon), span(cls("nav-etiket"), n.etiket),
                rozet > 0 ? span(cls("nav-rozet"), std::to_string(rozet)) : bos());
}

// The frame's open/closed state, shared with the drawer it renders.
const Baglam<std::optional<Durum<bool>>> CekmeceBaglami{std::nullopt};

// Draws either the menu for the mode or the search results in the same list. It is rendered while
// closed too, which keeps the search text and lets the shortcut reach the box.
Node Cekmece(Ctx& c, const CekmeceProps& pr) {
  auto terim = c.useState(std::string());
  auto isletmeListesi = c.useState(false);
  auto* y = &useYonlendirici(c);
  const auto& oturum = c.useContext(CerceveOturumuBaglami);
  // The context is empty by default and is dereferenced unchecked, so this component and UstBar
  // must sit below AppShell's provider.
  const Durum<bool> acik = *c.useContext(CekmeceBaglami);
  const CerceveModu mod = pr.panel ? CerceveModu::yonetim : CerceveModu::pos;
  const std::string ipucu = kisayolIpucu(useOrtam(c).ua);

  std::vector<MenuBolumu> bolumler;
  // Whether this is a search depends on the text after kirp, while menuAra and the shortcut hint
  // use the text as typed.
  const std::string kirpik(base::kirp(*terim));
  const bool aramada = !kirpik.empty();
  if (aramada) bolumler = menuAra(*terim, pr.uye, mod);
  else bolumler = pr.panel ? panelMenusu(pr.yol, pr.uye) : posCekmecesi(pr.uye);
  // aktifGiris sees all listed routes at once and returns one, so entries compete for the
  // highlight instead of each being tested alone.
  std::vector<std::string> rotalar;
  for (const auto& b : bolumler)
    for (const auto& n : b.girisler) rotalar.push_back(n.rota);
  const std::string aktif = aktifGiris(pr.yol, rotalar);

  std::vector<Node> liste;
  for (const auto& b : bolumler) {
    std::vector<Node> girisler;
    // Only /siparisler carries the count of waiting orders, and not among search results.
    for (const auto& n : b.girisler)
      girisler.push_back(girisDugmesi(n, n.rota == aktif, !aramada && n.rota == "/siparisler" ? oturum.bekleyenSiparis : 0, y, acik));
    // A section marked tekil, or one without a title, gets no heading.
    liste.push_back(div(cls("nav-bolum"), !b.baslik.empty() && !b.tekil ? p(cls("nav-baslik"), b.baslik) : bos(), std::move(girisler)));
  }
  if (aramada && bolumler.empty())
    liste.push_back(p(cls("nav-sonuc-yok"), "“" + kirpik + "” için sonuç yok."));

  const auto& r = pr.panel ? tema::ACIK : tema::KOYU;  // the till's drawer is always dark, the panel's light
  // Compares addresses, not colours: r is bound to one of the two palette objects.
  const bool koyuZemin = &r == &tema::KOYU;
  std::string stil = tema::temaDegiskenleri(r) + "width:" + std::to_string(pr.genislik) + "px;background:" + std::string(r.yuzey) +
                     ";color:" + std::string(r.metin) + (pr.tamBoy ? ";top:0" : "");
  auto cikis = oturum.cikisYap;
  auto sec = oturum.isletmeSec;
  std::vector<Node> isletmeler;
  if (*isletmeListesi)
    for (const auto& is : oturum.isletmeler) {
      // Copied for the handler, which closes the list and the drawer even when no isletmeSec is
      // set.
      const std::string iid = is.first;
      isletmeler.push_back(button(type("button"), cls("isletme-secenek"), onClick([sec, iid, acik, isletmeListesi] {
                                    isletmeListesi.set(false);
                                    acik.set(false);
                                    if (sec) kaydetmedenGec([sec, iid] { sec(iid); });
                                  }),
                                  is.second));
    }
  // With a single business the name is plain text, since there is nothing to switch to.
  const bool cokIsletme = oturum.isletmeler.size() > 1;
  return nav(cls(pr.acik ? "cekmece acik" : "cekmece"), attr("data-cekmece", pr.acik ? "acik" : "kapali"),
             style(stil + ";transition:transform " + std::string(pr.acik ? "220" : "200") + "ms"),
             div(cls("cekmece-logo"), bilesen(tema::Logo, tema::LogoProps{.boyut = 28, .ters = koyuZemin, .adBoyut = {},
                                                                    // The frame's own palette, not the device's: a dark
                                                                    // device would draw the word white on the light frame.
                                                                    .adRenk = std::string(r.metin), .posRenk = {}})),
             cokIsletme ? button(type("button"), cls("cekmece-isletme"),
                                 onClick([isletmeListesi] { isletmeListesi.set(!*isletmeListesi); }), oturum.isletmeAd)
                        : div(cls("cekmece-isletme"), oturum.isletmeAd),
             div(cls("isletme-listesi"), std::move(isletmeler)),
             div(cls("cekmece-ara"),
                 // The page focuses the box on the shortcut and hands the key
                 // here, so a closed drawer opens around it.
                 input(type("search"), placeholder("Ara"), ariaLabel("Ara"), value(*terim), attr("data-kisayol", "k"),
                       onInput([terim](const Olay& o) { terim.set(o.deger); }),
                       onKeyDown([acik](const Olay& o) {
                         // Caps Lock or Shift turns the key into a capital K, so both forms are
                         // accepted.
                         if ((o.ctrl || o.meta) && (o.tus == "k" || o.tus == "K")) acik.set(true);
                       })),
                 terim->empty() ? span(cls("ara-kisayol"), ipucu) : bos()),
             div(cls("cekmece-liste"), std::move(liste)),
             button(type("button"), cls("nav-giris"), onClick([y, acik] {
                      acik.set(false);
                      kaydetmedenGec([y] { y->push("/yardim"); });
                    }),
                    ikonHucre("DoluYardimIkon"), span(cls("nav-etiket"), "Yardım merkezi")),
             button(type("button"), cls("nav-giris cikis"), onClick([acik, cikis] {
                      acik.set(false);
                      if (cikis) kaydetmedenGec(cikis);
                    }),
                    ikonHucre("DoluCikisIkon"), span(cls("nav-etiket"), "Çıkış")),
             p(cls("cekmece-surum"), attr("data-secilebilir", "1"), "Sürüm " + std::string(SURUM) + " · " + TABVELA_DERLEME_KIMLIGI));
}


// The holders are compared by key along with the rest, so a visible change in a screen's options
// makes the props differ while a new handler alone does not.
struct UstBarProps {
  bool panel;
  bool cekmeceAcik;
  int pencere;
  std::string yol;
  std::string ust;  // the query parameter that asks for back
  Tutucu<UstBarOzel> ozel;
  Tutucu<UstBarForm> form;
  bool operator==(const UstBarProps&) const = default;
};

// Fills three slots. Custom options replace the default left button and title, and a form then
// replaces both again. The right side adds up instead: custom link, cancel and save, then help in
// the panel.
Node UstBar(Ctx& c, const UstBarProps& p) {
  auto* y = &useYonlendirici(c);
  const Durum<bool> acik = *c.useContext(CekmeceBaglami);
  // Two things can be missing: the holder itself, or the options behind it, because a screen
  // empties its ref while rendering, before its cleanup releases the bar. Both are tested before
  // use.
  const std::optional<UstBarOzel>* ozel = p.ozel.kaynak ? &p.ozel.kaynak->current : nullptr;
  Node sol;
  if (ozel && *ozel) {
    auto* kaynak = p.ozel.kaynak;
    sol = button(type("button"), cls((*ozel)->solKirmizi ? "ust-sol-link kirmizi" : "ust-sol-link"), onClick([kaynak, y] {
                   // The screen's own handler takes over completely, including the kaydetmedenGec
                   // step. Without one the button goes back, or replaces the route with / when
                   // there is no history.
                   if (kaynak->current && kaynak->current->onSol) return kaynak->current->onSol();
                   kaydetmedenGec([y] {
                     if (!y->back()) y->replace("/");
                   });
                 }),
                 (*ozel)->solEtiket);
  } else if ((y->canGoBack() && !menuRotasiMi(p.yol)) || p.ust == "raporlar") {
    sol = button(type("button"), cls("ust-dugme"), ariaLabel("Geri"), style("width:44px;height:44px"),
                 onClick([y] { kaydetmedenGec([y] { y->back(); }); }), "‹");
  } else {
    // A menu route lands here even with history behind it, so its drawer stays reachable, unless
    // the query asked for back.
    sol = button(type("button"), cls(p.cekmeceAcik ? "ust-dugme secili" : "ust-dugme"), ariaLabel("Menü"),
                 style("width:44px;height:44px"), onClick([acik] { acik.set(!*acik); }), "☰");
  }
  Node orta;
  if (ozel && *ozel) {
    orta = span(cls("ust-baslik"), (*ozel)->baslik);
  } else {
    const EkranBasligi b = ekranBasligi(p.yol);
    Node kirinti;
    if (b.ust) {
      // Copies for the handler, because b ends with this block.
      const std::string ad = b.ust->first, rota = b.ust->second;
      kirinti = parca(button(type("button"), cls("ust-kirinti"), ariaLabel(ad + " ekranına dön"),
                             onClick([y, rota] { kaydetmedenGec([y, rota] { y->push(rota); }); }), ad),
                      span(cls("ust-ayrac"), "›"));
    }
    orta = parca(std::move(kirinti), span(cls("ust-baslik"), b.baslik));
  }
  std::vector<Node> sag;
  if (ozel && *ozel && (*ozel)->sagLink) {
    auto* kaynak = p.ozel.kaynak;
    sag.push_back(button(type("button"), cls("ust-sag-link"), onClick([kaynak] {
                           // Checked again at click time, since the screen may have withdrawn the
                           // link after this render.
                           if (kaynak->current && kaynak->current->sagLink && kaynak->current->sagLink->onPress)
                             kaynak->current->sagLink->onPress();
                         }),
                         (*ozel)->sagLink->etiket));
  }
  // Has to come after the left and middle slots are built, because it overwrites them.
  if (p.form.kaynak && p.form.kaynak->current) {
    const UstBarForm& f = *p.form.kaynak->current;
    auto* kaynak = p.form.kaynak;
    sol = f.kirli ? span(cls("ust-form-kirli"), "Kaydedilmemiş değişiklikler") : span(cls("ust-form-bos soluk"), "");
    orta = bos();
    sag.push_back(button(type("button"), cls("ust-vazgec"), onClick([kaynak] {
                           if (kaynak->current && kaynak->current->onVazgec) kaynak->current->onVazgec();
                         }),
                         "Vazgeç"));
    // Saving is blocked while a save runs and whenever the screen sets kaydetPasif; only the
    // running save changes the label.
    sag.push_back(button(type("button"), cls("ust-kaydet birincil"), bayrak("disabled", f.busy || f.kaydetPasif),
                         onClick([kaynak] {
                           if (kaynak->current && kaynak->current->onKaydet) kaynak->current->onKaydet();
                         }),
                         f.busy ? "…" : "Kaydet"));
  }
  if (p.panel) {
    const std::string yol = p.yol;
    sag.push_back(button(type("button"), cls("ust-yardim"), ariaLabel("Yardım"),
                         onClick([y, yol] { kaydetmedenGec([y, yol] { y->push("/yardim?rota=" + yol); }); }), "?"));
  }
  // The panel's top bar keeps the light palette while the device runs dark.
  return header(cls(p.pencere < 700 ? "ust-bar ortali" : "ust-bar"),
                style((p.panel ? tema::temaDegiskenleri(tema::ACIK) : std::string()) +
                      "min-height:calc(46px + env(safe-area-inset-top))"),
                div(cls("ust-sol"), std::move(sol)), div(cls("ust-orta"), std::move(orta)),
                div(cls("ust-sag"), std::move(sag)));
}

}  // namespace

// One Apple platform name anywhere in the user agent is enough for the ⌘ form; an empty string
// gives Ctrl K.
std::string kisayolIpucu(std::string_view ua) {
  for (std::string_view apple : {"Macintosh", "Mac OS X", "iPhone", "iPad", "iPod"})
    if (ua.find(apple) != std::string_view::npos) return "⌘K";
  return "Ctrl K";
}

// Fixed at 240 px from 1024 px up. Below that it is 82% of the window, at most 300: a 360 px
// window gives 295.2, rounded to 295, and a 400 px one would give 328 and is capped.
int cekmeceGenisligi(int pencere) {
  if (pencere >= 1024) return 240;
  return std::min(300, static_cast<int>(std::lround(0.82 * pencere)));
}

Node AppShell(Ctx& c, const AppShellProps& p) {
  auto acik = c.useState(false);
  auto ozel = c.useState(Tutucu<UstBarOzel>{});
  auto form = c.useState(Tutucu<UstBarForm>{});
  // Stays 0 until the content area is first measured; until then the window width stands in.
  auto olculen = c.useState(0);
  const Ortam& ortam = useOrtam(c);
  const RotaBilgisi& rota = useUstRota(c);
  auto* y = &useYonlendirici(c);
  const UyeGorunumu& uye = c.useContext(UyeBaglami);
  const tema::Renkler& etkinRenkler = tema::useRenkler(c);
  const CerceveModu mod = cerceveModu(p.panelHedefi, uye);
  const bool panel = mod == CerceveModu::yonetim;
  const std::string yol = rota.yol;

  // Guards run after every route change and every change of what is known
  // about the member; they replace, never push.
  const auto hedef = rotaKorumasi(yol, uye, mod);
  c.useEffect(
      [y, hedef] {
        if (hedef) y->replace(*hedef);
      },
      yol, hedef);

  // The same condition under which UstBar shows its default back button, so the two need to change
  // together. The drawer is closed when it becomes true, because that button takes the place of
  // the menu button that would close it.
  const bool geriVar = (y->canGoBack() && !menuRotasiMi(yol)) || rota.param("ust") == "raporlar";
  c.useEffect(
      [acik, geriVar] {
        if (geriVar) acik.set(false);
      },
      geriVar);

  // Kitchen routes have no top bar, so the drawer takes the full height there.
  const bool ustBarVar = !altindaMi(yol, "/kds");
  const int pencere = ortam.genislik;
  const int genislik = cekmeceGenisligi(pencere);
  // The panel look: pinned sidebar on wide windows, except on the till
  // routes it lists and the bill routes, which keep the till's look.
  bool panelGorunumu = panel;
  // An entry ending in a slash is matched as a plain prefix, the others through altindaMi. /masa/4
  // matches /masa/, but /masalar does not, which is why it has its own entry.
  if (panel)
    for (std::string_view r : {"/satis", "/masalar", "/siparisler", "/musteri", "/masa/", "/bar/", "/paket/", "/odeme/"})
      if (r.back() == '/' ? yol.rfind(r, 0) == 0 : altindaMi(yol, r)) panelGorunumu = false;
  // A pinned sidebar counts as open whatever the toggle says. A drawer opened by the toggle covers
  // the content behind an overlay below 1024 px and shifts it aside from 1024 px up.
  const bool sabit = panelGorunumu && pencere >= 1024;
  const bool cekmeceAcik = sabit || *acik;
  const bool ortu = cekmeceAcik && !sabit && pencere < 1024;

  // Taking the bar overwrites the current holder, while releasing it first checks the number. If
  // screen 9 registers before screen 7 cleans up, the call with 7 finds 9 as owner and leaves the
  // new bar in place.
  UstBarKanali kanal{
      .ozelKoy = [ozel](Tutucu<UstBarOzel> t) { ozel.set(std::move(t)); },
      .ozelKaldir = [ozel](std::uint32_t no) { if (ozel->sahip == no) ozel.set({}); },
      .formKoy = [form](Tutucu<UstBarForm> t) { form.set(std::move(t)); },
      .formKaldir = [form](std::uint32_t no) { if (form->sahip == no) form.set({}); },
      .ustBarVar = ustBarVar,
      .genislik = *olculen > 0 ? *olculen : pencere,
  };
  // The denser layout applies to management routes, to paths below /ayarlar/, and to any screen
  // whose title has a parent to go back to.
  const bool yogun = yonetimRotalari().end() !=
                         std::find_if(yonetimRotalari().begin(), yonetimRotalari().end(),
                                      [&yol](const std::string& r) { return altindaMi(yol, r); }) ||
                     yol.rfind("/ayarlar/", 0) == 0 || ekranBasligi(yol).ust.has_value();
  // The measured width goes back to the screens through the channel, so they lay out for the space
  // beside the drawer and not for the whole window.
  Node icerik = div(cls(yogun ? "cerceve-icerik yogunluk-yonetim" : "cerceve-icerik"),
                    style(cekmeceAcik && pencere >= 1024 ? "margin-left:" + std::to_string(genislik) + "px" : ""),
                    onOlcu([olculen](const Olay& o) { olculen.set(static_cast<int>(o.genislik)); }), p.cocuk);
  Node govde = div(
      cls(std::string("app-shell mod-") + (panel ? "yonetim" : "pos") + (panelGorunumu ? " panel-lato" : "") +
          (ustBarVar ? "" : " ustbarsiz")),
      attr("data-cerceve", panel ? "yonetim" : "pos"),
      // Only the frame (top bar and drawer) keeps a palette of its own; the
      // screens follow the device's choice in both modes.
      style(tema::temaDegiskenleri(etkinRenkler)),
      ustBarVar ? bilesen(UstBar, UstBarProps{panel, cekmeceAcik, pencere, yol, rota.param("ust"), *ozel, *form})
                : bos(),
      ortu ? div(cls("cekmece-ortu"), style("background:rgba(0,0,0,0.22)"), onClick([acik] { acik.set(false); }))
           : bos(),
      bilesen(Cekmece, CekmeceProps{panel, cekmeceAcik, genislik, pencere >= 1024 || !ustBarVar, yol, uye}),
      std::move(icerik));
  // Both providers wrap the whole tree: the bar and the drawer read the open state, and the
  // screens inside the content area find the channel.
  return saglayici(CekmeceBaglami, std::optional<Durum<bool>>(acik),
                   saglayici(UstBarBaglami, std::move(kanal),
                             std::move(govde)));
}

// Outside the frame the channel's width is 0, so the window width is used.
int useIcerikGenislik(Ctx& c) {
  const UstBarKanali& k = c.useContext(UstBarBaglami);
  return k.genislik > 0 ? k.genislik : useOrtam(c).genislik;
}

bool useUstBarVar(Ctx& c) { return c.useContext(UstBarBaglami).ustBarVar; }

void useUstBarOzel(Ctx& c, std::optional<UstBarOzel> s) {
  // Both the left label and the title are required; options lacking either count as none and
  // release the bar.
  const bool gecerli = s && !s->solEtiket.empty() && !s->baslik.empty();
  std::string anahtar;
  // The separator keeps neighbouring texts apart, so "ab" with "c" differs from "a" with "bc". A
  // missing right link has its own mark and is not confused with one whose label is empty.
  if (gecerli)
    anahtar = s->solEtiket + '\x1f' + s->baslik + '\x1f' + (s->solKirmizi ? "1" : "0") + '\x1f' +
              (s->sagLink ? s->sagLink->etiket : std::string("\x1e"));
  tutucuKullan<UstBarOzel>(c, std::move(s), anahtar, gecerli, &UstBarKanali::ozelKoy, &UstBarKanali::ozelKaldir);
}

// The key holds the three flags the bar draws: unsaved changes during a running save give "kb-".
// Handlers are not part of it and reach the bar through the ref.
void useUstBarForm(Ctx& c, std::optional<UstBarForm> f) {
  const bool gecerli = f.has_value();
  std::string anahtar;
  if (f) anahtar = std::string(f->kirli ? "k" : "-") + (f->busy ? "b" : "-") + (f->kaydetPasif ? "p" : "-");
  tutucuKullan<UstBarForm>(c, std::move(f), anahtar, gecerli, &UstBarKanali::formKoy, &UstBarKanali::formKaldir);
}

}  // namespace tabvela::screens::cerceve
