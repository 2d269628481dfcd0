/*
 * Turns the menu tree and the user's chosen screen into the nodes of the product side. menuCiz
 * settles the shown screen and its root, draws the tab bar and the back button, then walks the
 * buttons: product ones go to the caller's urunDugmesi, the others are resolved by islemButonu and
 * drawn here. No state is kept: a tap calls ekranSec or a handler, and the new screen shows once
 * the caller draws again with a new `secim`. The click handlers copy what they need, since the
 * input holds references that may be gone by the time of a tap.
 */
#include "app/screens/adisyon/menu_izgarasi.h"

#include "app/base/metin.h"
#include "app/data/menu/izgara.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {
namespace {

using namespace ui;
using data::menu::GecerliMenu;
using data::menu::MenuButonu;
using data::menu::MenuEkrani;
using kit::Stil;

// Points into the menu's own list, so the result must not outlive `m`; null when no screen has the
// id.
const MenuEkrani* ekranBul(const GecerliMenu& m, const std::string& id) {
  for (const auto& e : m.agac.ekranlar)
    if (e.id == id) return &e;
  return nullptr;
}

// A screen the member opens: a manager screen needs `menu_yonet`.
ui::Islev<void()> ekranAcici(const MenuIzgarasiGirdisi& g, const MenuEkrani& e) {
  // The id, name and lock are copied from the screen rather than referring to it. Without the
  // right, a locked screen answers with an alert and the selection does not change.
  return [sec = g.ekranSec, yonet = g.menuYonet, id = e.id, ad = e.ad, kilitli = e.yoneticiOnly] {
    if (kilitli && !yonet)
      return ui::uyar("Yönetici ekranı", "\"" + ad + "\" yalnızca yöneticiye açık. Yöneticiden yardım iste.");
    if (sec) sec(id);
  };
}

Node ekranSekmesi(const tema::Renkler& r, const MenuEkrani& e, bool aktif, ui::Islev<void()> bas) {
  // The colour fills the tab only when the screen asks for a background; an empty string here
  // means the theme's colours are used.
  const std::string renk = e.arkaPlan ? data::menu::menuRenkCoz(e.renk) : "";
  // A filled tab looks the same active or not, so the 3px border is what marks it; an unfilled one
  // changes its fill and text instead.
  const bool dolu = !renk.empty();
  const std::string zemin = dolu ? renk : std::string(aktif ? r.aksanEylemDolgu : r.yuzey);
  const std::string yazi = dolu ? data::menu::zeminUstuYazi(renk) : std::string(aktif ? r.aksanMetin : r.metin);
  return button(type("button"), cls("adisyon-sekme adisyon-menu-ekran"), attr("data-sekme", e.id),
                attr("aria-pressed", aktif ? "true" : "false"),
                style(Stil()
                          .ek("background", zemin)
                          .ek("color", yazi)
                          .ek("border", dolu && aktif ? "3px solid " + std::string(r.metin)
                                                      : kit::kenarlik(aktif ? r.aksanEylemDolgu : r.kenar))
                          .ek("border-radius", tema::Yaricap.md)
                          .ek("padding", "6px 16px")
                          .ek("font", "inherit")
                          .ek("font-size", 15)
                          .ek("font-weight", "700")
                          .ek("white-space", "nowrap")
                          .ek("min-height", 70)
                          .ek("min-width", 96)
                          .ek("flex", "0 0 auto")),
                onClick([bas] { if (bas) bas(); }), e.yoneticiOnly ? kit::metinIkonu("KilitIkon") : bos(), e.ad)
      .anahtar(e.id);
}

}  // namespace

// A choice that has left the menu is ignored rather than treated as an error. Null comes back only
// when there is no main screen to fall back to.
const MenuEkrani* secilenEkran(const GecerliMenu& m, const std::optional<std::string>& secim) {
  if (secim)
    if (const auto* e = ekranBul(m, *secim)) return e;
  const auto ana = m.anaEkranlar();
  return ana.empty() ? nullptr : ana.front();
}

const MenuEkrani& anaEkrani(const GecerliMenu& m, const MenuEkrani& e) {
  const MenuEkrani* o = &e;
  // Bounded: a snapshot whose parents form a loop must not hang the till.
  for (size_t i = 0; i <= m.agac.ekranlar.size() && o->parentEkranId; ++i) {
    const MenuEkrani* ust = ekranBul(m, *o->parentEkranId);
    // A parent missing from the menu ends the climb, and the last screen found serves as the root.
    if (!ust) break;
    o = ust;
  }
  return *o;
}

MenuCizimi menuCiz(const tema::Renkler& r, const UrunIzgarasi& iz, const MenuIzgarasiGirdisi& g) {
  MenuCizimi o{.ekranBari = bos(), .geri = bos(), .baslik = {}, .dugmeler = {}};
  const MenuEkrani* secilen = secilenEkran(g.menu, g.secim);
  // No screen to show: the caller gets empty nodes, an empty title and no buttons.
  if (!secilen) return o;
  const MenuEkrani& ana = anaEkrani(g.menu, *secilen);
  o.baslik = secilen->ad;

  o.ekranBari = div(cls("adisyon-sekmeler adisyon-menu-ekranlari"),
                    style(Stil().ek("display", "flex").ek("gap", 8).ek("overflow-x", "auto").ek("padding", "8px 0")));
  // The active tab is compared with the root, so a main screen stays marked while one of its
  // sub-screens is open.
  for (const MenuEkrani* e : g.menu.anaEkranlar())
    o.ekranBari.cocukEkle(ekranSekmesi(r, *e, e->id == ana.id, ekranAcici(g, *e)));

  // The direct parent, not the root: from a third-level screen the button goes up one level.
  const MenuEkrani* ust = secilen->parentEkranId ? ekranBul(g.menu, *secilen->parentEkranId) : nullptr;
  if (ust)
    o.geri = button(type("button"), cls("adisyon-menu-geri"), attr("data-menu-geri", ust->id),
                    style(Stil()
                              .ek("align-self", "flex-start")
                              .ek("background", r.yuzey)
                              .ek("color", r.metin)
                              .ek("border", kit::kenarlik(r.kenar))
                              .ek("border-radius", tema::Yaricap.full)
                              .ek("padding", "6px 14px")
                              .ek("min-height", tema::DOKUNMA_MIN)
                              .ek("font", "inherit")
                              .ek("font-weight", "600")),
                    onClick([sec = g.ekranSec, id = ust->id] { if (sec) sec(id); }), "‹ " + ust->ad);

  // The strip a product button falls back to: the open sub-screen's colour, else the main screen's.
  const std::optional<std::string> ekranRengi =
      !data::menu::menuRenkCoz(secilen->renk).empty() ? secilen->renk : ana.renk;
  // After a product on a sub-screen that is not multi-select: back to its parent.
  const std::string sonraki = data::menu::urunSonrasiEkran(*secilen);
  ui::Islev<void()> sonra;
  // Left empty when the screen stays the same, so a product tap then asks for no screen change.
  if (sonraki != secilen->id) sonra = [sec = g.ekranSec, sonraki] { if (sec) sec(sonraki); };

  // Drawn in the order of the list; nothing is sorted here.
  for (const MenuButonu& b : g.menu.agac.butonlar) {
    if (b.ekranId != secilen->id) continue;
    if (b.tip == "urun") {
      const UrunKarti* k = b.productId && g.urunBul ? g.urunBul(*b.productId) : nullptr;
      // A button without a product id or without a card is left out entirely, not drawn disabled.
      if (!k) continue;
      auto boyama = data::menu::butonBoyamaCoz(b.renk, b.arkaPlan);
      // The product's own colour serves as the strip only when the button brings neither fill nor
      // strip. The order is thus button, product, screen, then the accent.
      if (!boyama.zemin && !boyama.serit && !data::menu::menuRenkCoz(k->posRenk).empty())
        boyama.serit = data::menu::menuRenkCoz(k->posRenk);
      UrunBoyamasi ub{.zemin = boyama.zemin, .yazi = boyama.yazi, .fiyatYazi = boyama.fiyatYazi,
                      .serit = data::menu::urunSeritRengi(boyama, ekranRengi, g.aksan)};
      std::string etiket(base::kirp(b.ad.value_or("")));
      // The button's own name wins; an empty one gives way to the product's.
      if (etiket.empty()) etiket = k->ad;
      if (g.urunDugmesi) o.dugmeler.push_back(g.urunDugmesi(*k, std::move(etiket), std::move(ub), sonra));
      continue;
    }

    const IslemButonu ib = islemButonu(b, g.hedefler, g.menuYonet);
    ui::Islev<void()> bas;
    bool kapali = false;
    // Binds a handler to this button's target, or disables the button when the bill screen gave
    // none. The target is copied because `ib` lives for one turn of the loop only.
    auto isleyici = [&](const ui::Islev<void(const std::string&)>& f) {
      if (f) bas = [f, h = ib.hedef] { f(h); };
      else kapali = true;
    };
    switch (ib.tur) {
      case IslemTuru::AltEkran:
        if (const auto* hedef = ekranBul(g.menu, ib.hedef)) bas = ekranAcici(g, *hedef);
        break;
      case IslemTuru::Uyari:
        // Inside this lambda `bas` is the alert's title, not the outer handler of the same name.
        bas = [bas = ib.baslik, m = ib.mesaj] { ui::uyar(bas, m); };
        break;
      case IslemTuru::Indirim: isleyici(g.isleyiciler.onIndirim); break;
      case IslemTuru::Talimat: isleyici(g.isleyiciler.onTalimat); break;
      case IslemTuru::Profil: isleyici(g.isleyiciler.onProfil); break;
      case IslemTuru::Transfer: isleyici(g.isleyiciler.onTransfer); break;
      // `bas` stays empty on purpose while the button stays enabled; the attribute added below
      // does the opening.
      case IslemTuru::Web: break;  // opened by the page inside the tap itself
      case IslemTuru::Hicbiri: kapali = true; break;
    }
    const auto boyama = data::menu::butonBoyamaCoz(b.renk, b.arkaPlan);
    // A disabled one keeps readable text (no fading) but loses its fill.
    const bool dolu = boyama.zemin && !kapali;
    // `yazi` is read only when there is a fill, so butonBoyamaCoz must set the two together.
    Stil stil = izgaraDugmesiStili(r, iz, dolu ? std::string_view(*boyama.zemin) : r.yuzey2,
                                   dolu ? std::string_view(*boyama.yazi) : kapali ? r.metinAcik : r.metin);
    stil.ek("border", "1.5px dashed " + (dolu ? *boyama.zemin : std::string(r.kenarGuclu)))
        .ekIf(kapali, "cursor", "not-allowed");
    Node d = button(type("button"), cls("adisyon-menu-buton"), attr("data-menu-buton", b.id),
                    attr("data-tip", b.tip), style(stil), bayrak("disabled", kapali),
                    bayrak("aria-disabled", kapali), onClick([bas] { if (bas) bas(); }),
                    span(attr("aria-hidden", "true"), style(Stil().ek("font-size", 18).ek("display", "inline-flex")),
                         kit::isaret(ib.ikon, "currentColor", 18)),
                    span(style(Stil()
                                   .ek("font-size", iz.yaziBoyu)
                                   .ek("font-weight", "600")
                                   .ek("overflow-wrap", "anywhere")),
                         ib.yuz));
    if (boyama.serit) d.cocukEkle(seritCiz(*boyama.serit));
    // Added last, as it needs the finished node; it carries the target for the page to open.
    if (ib.tur == IslemTuru::Web) {
      Ozellik pencere = yeniPencere(ib.hedef);
      d.ozellikEkle(std::move(pencere.ad), std::move(pencere.deger));
    }
    // Keyed by the button's id, so a redraw can match the node to the same button.
    o.dugmeler.push_back(std::move(d).anahtar(b.id));
  }
  return o;
}

}  // namespace tabvela::screens::adisyon
