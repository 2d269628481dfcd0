/*
 * Builds the back-office list page and its parts: tabs, filter pills, table header, rows, cells,
 * drop-downs and row menus. Selection, sorting and filter values belong to the caller, which gets
 * changes through callbacks and renders again. The state kept here is which menu is open, stored
 * as the box of the pressed button, which KMenu then takes as its anchor. Rows pass their muted
 * flag to the cells through a context, so a cell must be built under KSatir to pick it up. Style
 * strings are joined end to end: each piece must close with a semicolon, and a later declaration
 * beats an earlier one.
 */
#include "app/ui/kkit/liste.h"

#include "app/ui/ilk_yukleme.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kkit/menu.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::kkit {
namespace {

using secici::Kutu;
using tema::KOlcu;
using tema::KYazi;

// Rows hand their muted state to their cells.
inline const Baglam<bool> SatirPasifBaglami{false};

// The header and the cells both size themselves with this, so columns line up when they are given
// the same flex numbers. The zero basis makes widths follow the ratio and not the content: 2 gives
// "flex:2 2 0;", and 1.5 gives "flex:1.5 1.5 0;".
std::string flexStil(double flex) {
  // %g writes at most 13 characters for a double, so two of them and the fixed text stay well
  // within 64 bytes.
  char b[64];
  std::snprintf(b, sizeof b, "flex:%g %g 0;", flex, flex);
  return b;
}


}  // namespace

Node KListeSayfa(Ctx& c, const KListeSayfaProps& p) {
  const KStil s = useKStil(c);
  // The tools stay beside the title while they fit, else they take a line of
  // their own under it (a phone), never past the screen's edge.
  Node sag = div(cls("k-sayfa-araclar"),
                 style("display:flex;flex-wrap:wrap;align-items:center;justify-content:flex-end;gap:8px;margin-left:auto;"
                       "max-width:100%;"),
                 p.araclar);
  // The primary button needs both a label and a callback, which is why its handler can call f
  // without testing it. It is appended after araclar and so ends up rightmost.
  if (!p.eylemEtiketi.empty() && p.onEylem) {
    auto f = p.onEylem;
    sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = p.eylemEtiketi, .onPress = [f] { f(); }}));
  }
  // kartUst comes before the rows inside the same card, so both share one frame.
  Node kart = div(cls("k-kart"), style(s.kart), p.kartUst, p.cocuk);
  // The action strip is left out when eylemler is an empty node, as its 12px bottom margin would
  // otherwise leave a gap. ustEk stands between that strip and the card.
  return div(cls("k-liste-sayfa"), style(s.sayfa),
             div(cls("k-baslik-satiri"),
                 style("display:flex;flex-wrap:wrap;align-items:flex-start;justify-content:space-between;gap:16px;"
                       "margin-bottom:16px;"),
                 div(style("flex:1 1 180px;min-width:0;"), div(style("display:flex;align-items:center;gap:8px;"), h1(cls("k-baslik"), style(s.sayfaBaslik), p.baslik),
                         bilesen(EkranYardimi)),
                     p.altBaslik.empty() ? bos() : ui::p(cls("k-alt-baslik"), style(s.altBaslik), p.altBaslik)),
                 std::move(sag)),
             p.eylemler.tur() == Node::Tur::Bos
                 ? bos()
                 : div(cls("k-eylemler"), style("display:flex;flex-wrap:wrap;gap:16px;margin-bottom:12px;"), p.eylemler),
             p.ustEk, std::move(kart));
}

Node EkranYardimi(Ctx& c) {
  const tema::Renkler& r = tema::useRenkler(c);
  // The context's default is an empty function, so without a provider the test below ends the
  // build with no button. The context and the route are both read before the first return, which
  // keeps these calls the same on each render.
  const MakaleBulFn& bul = c.useContext(MakaleBulBaglami);
  const std::string yol = useRota(c).yol;
  if (!bul) return bos();
  const auto m = bul(yol);
  if (!m) return bos();
  // An article with bolumId "a" and slug "b" leads to /yardim/a/b. The parts are joined as they
  // are, without URL encoding.
  const std::string hedef = "/yardim/" + m->bolumId + "/" + m->slug;
  return button(cls("k-yardim"), type("button"), ariaLabel("Yardım: " + m->baslik),
                style("width:28px;height:28px;border-radius:999px;cursor:pointer;font-weight:700;border:1px solid " +
                      std::string(r.kenarGuclu) + ";background:transparent;color:" + std::string(r.metinSoluk) + ";"),
                onClick([hedef] {
                  // The router is looked up at the moment of the click, and a press does nothing
                  // when there is none.
                  if (Yonlendirici* y = yonlendirici()) y->push(hedef);
                }),
                "?");
}

// The link is drawn even without a callback; the press then has no effect. An empty ikon leaves
// out the icon node, and the 6px gap with it.
Node KEylemBag(Ctx& c, const KEylemBagProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto f = p.onPress;
  return button(cls("k-eylem-bag"), type("button"),
                style("display:inline-flex;align-items:center;gap:6px;border:0;background:transparent;padding:4px 0;"
                      "cursor:pointer;font-size:14.5px;font-weight:600;color:" + std::string(r.aksanYazi) + ";"),
                p.ikon.empty() ? bos() : ikon(p.ikon, r.aksanYazi, 16), span(p.etiket),
                onClick([f] { if (f) f(); }));
}

// The selected tab is the one whose id equals secili; when none matches, the strip shows no
// selection. Pressing the selected tab still calls onSec.
Node KSekmeler(Ctx& c, const KSekmelerProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Node serit = div(cls("k-sekmeler"), attr("role", "tablist"),
                   // A strip wider than a phone scrolls sideways; no tab is cut.
                   style("display:flex;gap:24px;overflow-x:auto;scrollbar-width:none;border-bottom:1px solid " +
                         std::string(r.kenar) + ";margin-bottom:16px;"));
  auto on = p.onSec;
  for (const auto& k : p.sekmeler) {
    const bool bu = k.id == p.secili;
    // Inactive tabs keep a transparent 2px underline, so selecting one does not shift its text.
    // The handler copies the id because k refers to the caller's list, and the id is also the node
    // key, so ids must differ within a strip.
    serit.cocukEkle(button(cls("k-sekme"), clsIf("secili", bu), type("button"), attr("role", "tab"),
                           attr("aria-selected", bu ? "true" : "false"),
                           style("flex:none;white-space:nowrap;height:44px;border:0;background:transparent;cursor:pointer;"
                                 "font-size:15px;padding:0;"
                                 "font-weight:" + std::string(bu ? "700" : "500") + ";color:" +
                                 std::string(bu ? r.metin : r.metinSoluk) + ";border-bottom:2px solid " +
                                 std::string(bu ? r.aksan : "transparent") + ";"),
                           k.etiket, onClick([on, id = k.id] { if (on) on(id); }))
                        .anahtar(k.id));
  }
  return serit;
}

Node KFiltreCubugu(Ctx& c, const KFiltreCubuguProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  // Holds the index of the open filter and the box of its pill. One value serves the whole bar, so
  // opening a second filter replaces the first.
  auto acik = c.useState<std::optional<std::pair<int, Kutu>>>(std::nullopt);
  int degisen = 0;
  // Each comparison adds 0 or 1. Three filters with one moved off its default give "Tüm filtreler
  // (1)".
  for (const auto& f : p.filtreler) degisen += f.secili != f.varsayilan;
  Node cubuk = div(cls("k-filtre-cubugu"), style("display:flex;flex-wrap:wrap;align-items:center;gap:8px;margin-bottom:12px;"),
                   span(cls("k-filtre-sayac"), style("font-size:14px;font-weight:600;color:" + std::string(r.metinAcik) + ";"),
                        "Tüm filtreler (" + std::to_string(degisen) + ")"));
  for (int i = 0; i < static_cast<int>(p.filtreler.size()); ++i) {
    const KFiltre& f = p.filtreler[i];
    const bool degisti = f.secili != f.varsayilan;
    std::string yazi = f.etiket;
    // A changed pill shows its choice: etiket "A" with the option "B" selected reads "A: B". If
    // secili matches no option the plain label stays, though the pill is still coloured as
    // changed.
    if (degisti)
      for (const auto& o : f.secenekler)
        if (o.deger == f.secili) yazi = f.etiket + ": " + o.etiket;
    // The key and the handler both use the position in filtreler, which ties the open menu to a
    // place in the list and not to a particular filter.
    cubuk.cocukEkle(button(cls("k-filtre"), clsIf("degisti", degisti), type("button"),
                           ariaLabel(f.etiket + " — filtre seç"),
                           style("display:inline-flex;align-items:center;gap:6px;height:32px;padding:0 12px;"
                                 "border-radius:999px;cursor:pointer;font-size:14px;border:1px solid " +
                                 std::string(degisti ? r.aksan : r.kenar) + ";background:" +
                                 std::string(degisti ? r.aksanZemin : r.yuzey) + ";color:" +
                                 std::string(degisti ? r.aksanYazi : r.metin) + ";"),
                           span(yazi), ikon("ChevronIkon", degisti ? r.aksanYazi : r.metinSoluk, 14),
                           onClick([acik, i](const Olay& o) { acik.set(std::pair{i, secici::olayKutusu(o)}); }))
                        .anahtar("f" + std::to_string(i)));
  }
  // The reset button appears when at least one filter differs from its default and the caller can
  // handle it, so its handler needs no test of its own.
  if (p.onSifirla && degisen > 0) {
    auto sifirla = p.onSifirla;
    cubuk.cocukEkle(button(cls("k-sifirla"), type("button"),
                           style("border:0;background:transparent;cursor:pointer;font-size:14px;font-weight:600;color:" +
                                 std::string(r.aksanYazi) + ";"),
                           "Sıfırla", onClick([sifirla] { sifirla(); })));
  }
  // The list may have become shorter since the menu was opened. The bounds test keeps a stored
  // index of 3 from reading past a list that now has two filters.
  if (*acik && acik->value().first < static_cast<int>(p.filtreler.size())) {
    const KFiltre& f = p.filtreler[acik->value().first];
    std::vector<MenuOgesi> ogeler;
    for (const auto& o : f.secenekler) {
      auto on = f.onSec;
      // The callback and the value are copied into the entry, since f and o point into the props.
      // The last field marks the option now in force.
      ogeler.push_back({o.etiket, [on, d = o.deger] { if (on) on(d); }, false, o.deger == f.secili});
    }
    // Choosing an option does not clear acik here; the menu leaves the tree after KMenu calls
    // onKapat.
    cubuk.cocukEkle(bilesen(KMenu, KMenuProps{.dugme = acik->value().second,
                                              .ogeler = std::move(ogeler),
                                              .genislik = 240,
                                              .solHiza = true,
                                              .onKapat = [acik] { acik.set(std::nullopt); }}));
  }
  return cubuk;
}

Node KTabloBaslik(Ctx& c, const KTabloBaslikProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  Node bant = div(cls("k-tablo-baslik"), attr("role", "row"), style(s.bant));
  auto on = p.onSirala;
  for (const auto& [ad, flex] : p.kolonlar) {
    bool sag = false;
    // "sag" is the one alignment that has an effect. A column missing from hizalar, or listed with
    // another value, stays left-aligned.
    for (const auto& [k, h] : p.hizalar) sag |= k == ad && h == "sag";
    const std::string hiza = sag ? "justify-content:flex-end;text-align:right;" : "";
    // Without onSirala the headings are plain cells, with no arrows and no button, and sira is
    // ignored.
    if (!on) {
      bant.cocukEkle(div(cls("k-kolon"), attr("role", "columnheader"),
                         style(flexStil(flex) + "display:flex;" + hiza + s.kolonBaslik + "min-width:0;"), ad));
      continue;
    }
    // The column name serves as both heading and sort key, so two columns with the same name would
    // both show as sorted.
    const bool bu = ad == p.sira;
    // For a column named "A": "A ▲" when sorted ascending, "A ▼" when descending, and "A ⇅" when
    // another column is sorted. The handler sends the bare name, and the caller decides whether a
    // press on the sorted column flips the direction.
    const std::string metin = ad + (bu ? (p.artan ? " ▲" : " ▼") : " ⇅");
    bant.cocukEkle(button(cls("k-kolon"), clsIf("sirali", bu), type("button"), attr("role", "columnheader"),
                          style(flexStil(flex) + "display:flex;align-items:center;" + hiza +
                                "height:44px;min-width:0;padding:0;border:0;background:transparent;cursor:pointer;" +
                                s.kolonBaslik + (bu ? "" : "color:" + std::string(r.metinSoluk) + ";")),
                          metin, onClick([on, ad = ad] { on(ad); })));
  }
  // This spacer has the same 44px width as the block built by KSatirMenu. Change both together, or
  // the headings drift away from their columns.
  if (p.menuKolonu) bant.cocukEkle(div(cls("k-menu-kolonu"), style("width:44px;flex:none;")));
  return bant;
}

Node KSatir(Ctx& c, const KSatirProps& p) {
  const KStil s = useKStil(c);
  // A pressable row's pressed background comes from the page's stylesheet
  // (.k-basilir:active) through this variable.
  const std::string st = s.satir + (p.onPress ? "cursor:pointer;--k-basili:" + std::string(s.r->sayfaZemin) + ";" : "");
  // The provider wraps the row's children, so cells read pasif without the caller passing it to
  // each one.
  Node satir = div(cls("k-satir"), attr("role", "row"), clsIf("pasif", p.pasif), clsIf("k-basilir", bool(p.onPress)),
                   style(st), saglayici(SatirPasifBaglami, p.pasif, p.cocuk));
  // A row without onPress gets no tab stop, no pointer cursor and no k-basilir class, so it does
  // not look or act pressable.
  if (p.onPress) {
    auto f = p.onPress;
    satir.ozellikEkle("tabindex", "0");
    satir.isleyiciEkle("click", [f](const Olay&) { f(); });
  }
  return satir;
}

Node KAdHucresi(Ctx& c, const KAdHucresiProps& p) {
  const KStil s = useKStil(c);
  const bool pasif = c.useContext(SatirPasifBaglami);
  // The conditional covers the whole right side: a linked name uses s.adLink alone, while a plain
  // one takes the same typography with the normal text colour.
  std::string st = p.link ? s.adLink : yazi(KYazi.adLink) + "color:" + std::string(s.r->metin) + ";";
  // Added last, so the muted colour also wins over the link style.
  if (pasif) st += s.soluk;
  // min-width:0 on the cell and hidden overflow on the name let a long name end in an ellipsis
  // instead of widening the column. The badges follow as siblings, outside the clipped text.
  Node h = div(cls("k-ad-hucresi"), attr("role", "cell"),
               style(flexStil(p.flex) + "display:flex;align-items:center;gap:8px;min-width:0;"),
               span(cls("k-ad"), style(st + "white-space:nowrap;overflow:hidden;text-overflow:ellipsis;"), p.ad));
  for (const auto& rz : p.rozetler) h.cocukEkle(rz);
  return h;
}

Node KHucre(Ctx& c, const KHucreProps& p) {
  const KStil s = useKStil(c);
  const bool pasif = c.useContext(SatirPasifBaglami);
  // The order of the additions sets the priority: base colour, then warning, then muted. A warning
  // cell in a muted row therefore takes what s.soluk sets, and keeps the warning's bold weight
  // unless s.soluk changes that too.
  std::string st = flexStil(p.flex) + s.hucre + "color:" + std::string(s.r->metin) + ";";
  if (p.ton == "uyari") st += "color:" + std::string(s.r->sariYazi) + ";font-weight:700;";
  if (p.soluk || pasif) st += s.soluk;
  if (p.hiza == "sag") st += "text-align:right;";
  return div(cls("k-hucre"), attr("role", "cell"), style(st), p.metin);
}

Node KBosSatir(Ctx& c, const KBosSatirProps& p) {
  const KStil s = useKStil(c);
  // While the first load is running the row keeps its height but shows no text, so the user is not
  // told the list is empty before its data has come.
  if (ui::useIlkYuklemeSuruyor(c)) return div(cls("k-bos-satir"), style("min-height:" + px(KOlcu.satirY) + ";"));
  return div(cls("k-bos-satir"), style(s.satir + "justify-content:center;" + s.hucre + s.soluk), p.metin);
}

Node KSecim(Ctx& c, const KSecimProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  auto acik = c.useState<std::optional<Kutu>>(std::nullopt);
  // Points into p.secenekler and is valid during this call alone, so no handler captures it. With
  // duplicate values the last match gives the label; with no match it stays null and bosEtiket is
  // shown in the muted colour.
  const KSecenek* secili = nullptr;
  for (const auto& o : p.secenekler)
    if (o.deger == p.deger) secili = &o;
  // The border takes the accent colour while the menu is open, which depends on acik having been
  // read before this style is built.
  std::string st = "display:flex;align-items:center;justify-content:space-between;gap:8px;width:100%;box-sizing:border-box;"
                   "height:36px;padding:0 12px;border-radius:8px;font-size:14.5px;text-align:left;background:" +
                   std::string(r.yuzey2) + ";border:1px solid " + std::string(*acik ? r.aksan : r.kenar) + ";color:" +
                   std::string(secili ? r.metin : r.metinSoluk) + ";";
  st += p.kapali ? "opacity:0.45;" : "cursor:pointer;";
  Node kutu = button(cls("k-secim"), type("button"), bayrak("disabled", p.kapali),
                     attr("aria-haspopup", "listbox"), style(st),
                     span(style("white-space:nowrap;overflow:hidden;text-overflow:ellipsis;"),
                          secili ? secili->etiket : p.bosEtiket),
                     ikon("ChevronIkon", r.metinSoluk, 16));
  if (!p.etiket.empty()) kutu.ozellikEkle("aria-label", p.etiket);
  // Each click stores the button's box afresh, so the menu is placed by where the button stood at
  // that press.
  if (!p.kapali) kutu.isleyiciEkle("click", [acik](const Olay& o) { acik.set(secici::olayKutusu(o)); });
  Node n = div(cls("k-secim-kap"), std::move(kutu));
  if (*acik) {
    std::vector<MenuOgesi> ogeler;
    for (const auto& o : p.secenekler) {
      auto on = p.onSec;
      ogeler.push_back({o.etiket, [on, d = o.deger] { if (on) on(d); }, false, o.deger == p.deger});
    }
    // The first star reads the state and the second unwraps the optional, which the test above has
    // shown to hold a box.
    n.cocukEkle(bilesen(KMenu, KMenuProps{.dugme = **acik,
                                          .ogeler = std::move(ogeler),
                                          .genislik = 280,
                                          .solHiza = true,
                                          .enAzDugme = true,
                                          .onKapat = [acik] { acik.set(std::nullopt); }}));
  }
  return n;
}

// Each row menu has its own open state, so opening one does not rebuild or close another through
// this code.
Node KSatirMenu(Ctx& c, const KSatirMenuProps& p) {
  const KStil s = useKStil(c);
  auto acik = c.useState<std::optional<Kutu>>(std::nullopt);
  Node n = div(cls("k-satir-menu"), style("width:44px;flex:none;display:flex;justify-content:center;"),
               button(cls("k-satir-menu-dugme"), type("button"), ariaLabel(p.etiket), attr("aria-haspopup", "menu"),
                      style("width:36px;height:36px;border:0;border-radius:8px;background:transparent;cursor:pointer;"
                            "font-size:16px;letter-spacing:1px;color:" + std::string(s.r->metinSoluk) + ";"),
                      "•••",
                      onClick([acik](const Olay& o) { acik.set(secici::olayKutusu(o)); })));
  if (*acik) {
    std::vector<MenuOgesi> ogeler;
    // These entries are actions, not choices, so the selected mark is nullopt where KSecim passes
    // true or false. tehlikeli is handed on for KMenu to show.
    for (const auto& o : p.secenekler) ogeler.push_back({o.etiket, o.onPress, o.tehlikeli, std::nullopt});
    n.cocukEkle(bilesen(KMenu, KMenuProps{.dugme = **acik,
                                          .ogeler = std::move(ogeler),
                                          .genislik = 228,
                                          .onKapat = [acik] { acik.set(std::nullopt); }}));
  }
  return n;
}

}  // namespace tabvela::ui::kkit
