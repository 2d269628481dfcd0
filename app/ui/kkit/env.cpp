/*
 * Builds the back-office screens' parts as node trees with inline styles, taking colours from the
 * current theme and sizes from the KEnv scales. The components hold no state of their own: values
 * and selections come in through the props, and user actions go out through callbacks that the
 * caller answers with new props. Handlers capture copies of those callbacks, because they run
 * after the render that built them. Header band, row and cell share one width rule and the same
 * spacing, which keeps table columns in line.
 */
#include "app/ui/kkit/env.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ui/ilk_yukleme.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kkit/stil.h"
#include "app/ui/ortam.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit {
namespace {

// Makes a std::string so that colours can be joined with + in the style texts; literals such as
// "transparent" pass through it as well.
std::string renk(std::string_view v) { return std::string(v); }

// A nonzero genislik wins over flex: 120 gives a column of exactly 120 pixels that neither grows
// nor shrinks, while flex 1.5 with no width gives "flex:1.5 1.5 0;". The zero basis makes columns
// share the space by their factors and not by their text, so a header and its cells match when
// both are given the same numbers.
std::string genislikStil(double flex, int genislik) {
  if (genislik) return "flex:0 0 " + px(genislik) + ";";
  char b[64];
  std::snprintf(b, sizeof b, "flex:%g %g 0;", flex, flex);
  return b;
}

// An empty or unknown tone falls through to the normal text colour.
std::string tonRengi(const tema::Renkler& r, const std::string& ton) {
  if (ton == "soluk") return renk(r.envMetinSoluk);
  if (ton == "uyari") return renk(r.sariYazi);
  if (ton == "hata") return renk(r.kirmiziYazi);
  if (ton == "basari") return renk(r.yesilMetin);
  return renk(r.envMetin);
}

// A button styled as a link, used for the back, close and standalone links. When pasif is set it
// is disabled, loses the pointer cursor and gets no click handler; an empty f adds no handler
// either.
Node baglanti(const tema::Renkler& r, const char* sinif, const std::string& etiket, ui::Islev<void()> f, bool guclu,
              bool pasif = false) {
  Node b = button(cls(sinif), type("button"), bayrak("disabled", pasif),
                  style("border:0;background:transparent;padding:0;font-size:14px;font-weight:" +
                        std::string(guclu ? "700" : "400") + ";color:" + renk(pasif ? r.metinSilik : r.aksanYazi) +
                        ";" + (pasif ? "" : "cursor:pointer;")),
                  etiket);
  if (!pasif && f) b.isleyiciEkle("click", [f](const Olay&) { f(); });
  return b;
}

}  // namespace

// The page scrolls inside itself, so its parent must give it a height for the 100% to refer to. An
// empty araclar drops the whole tool row along with its top margin, while ustEk is placed without
// a wrapper and brings its own spacing.
Node KEnvSayfa(Ctx& c, const KEnvSayfaProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-sayfa"),
             style("height:100%;overflow-y:auto;box-sizing:border-box;background:" + renk(r.zemin) + ";color:" +
                   renk(r.envMetin) + ";padding:" + px(KEnv.icerikUst) + " " + px(KEnv.yatayDolgu) + ";"),
             h1(cls("kenv-baslik"), style(yazi(KEnvYazi.sayfaBaslik) + "margin:0;color:" + renk(r.envMetin) + ";"), p.baslik),
             p.araclar.tur() == Node::Tur::Bos
                 ? bos()
                 : div(cls("kenv-araclar"), style("display:flex;flex-wrap:wrap;align-items:center;gap:12px;margin-top:" +
                                                  px(KEnv.aracUst) + ";"),
                       p.araclar),
             p.ustEk, div(cls("kenv-icerik"), style("margin-top:" + px(KEnv.tabloUst) + ";"), p.cocuk));
}

// The amount arrives as finished text and is shown as given, above its label.
Node KEnvToplamKart(Ctx& c, const KEnvToplamKartProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-toplam-kart"),
             style("padding:" + px(KEnv.kartDolgu) + ";border:1px solid " + renk(r.envAyrac) + ";border-radius:" +
                   px(KEnv.kartYaricap) + ";background:" + renk(r.yuzey) + ";"),
             div(cls("kenv-toplam-tutar"), style(yazi(KEnvYazi.toplamTutar) + "color:" + renk(r.envMetin) + ";"), p.tutar),
             div(cls("kenv-toplam-etiket"),
                 style(yazi(KEnvYazi.toplamEtiket) + "margin-top:4px;color:" + renk(r.envMetinSoluk) + ";"), p.etiket));
}

// Takes no theme colours, so the context is unused. The minimum height equals that of the search
// box, which lines the tools up in one row.
Node KEnvArac(Ctx&, const KEnvAracProps& p) {
  return div(cls("kenv-arac"), style("display:flex;align-items:center;gap:8px;min-height:" + px(KEnv.aracBoy) + ";"),
             p.cocuk);
}

// The label element wraps icon and input, so a click on the icon or the padding also focuses the
// field. The shown text is p.deger: the caller has to store what onDegis reports and pass it back.
// The hint doubles as the accessible name, since the label has no text of its own.
Node KEnvAra(Ctx& c, const KEnvAraProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto f = p.onDegis;
  return label(cls("kenv-ara"),
               style("display:flex;align-items:center;gap:8px;box-sizing:border-box;height:" + px(KEnv.aracBoy) +
                     ";width:" + px(p.genislik) + ";max-width:100%;padding:0 12px;border:1px solid " +
                     renk(r.envAyracGuclu) + ";border-radius:" + px(KEnv.kartYaricap) + ";background:" +
                     renk(r.yuzey) + ";"),
               ikon("AraIkon", r.envMetinSoluk, 18),
               input(type("search"), value(p.deger), placeholder(p.ipucu), ariaLabel(p.ipucu),
                     style("flex:1;min-width:0;border:0;outline:0;background:transparent;font-size:14px;color:" +
                           renk(r.envMetin) + ";"),
                     onInput([f](const Olay& o) { if (f) f(o.deger); })));
}

// Draws one header per column. It keeps no sort order itself: a click reports the column's key
// through onSirala, and the caller decides whether that changes the column or flips the direction,
// then passes sira and artan back.
Node KEnvBaslikBandi(Ctx& c, const KEnvBaslikBandiProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Node bant = div(cls("kenv-baslik-bandi"), attr("role", "row"),
                  style("display:flex;align-items:center;gap:12px;padding:" + px(KEnv.bantDolgu) + " " +
                        px(KEnv.satirDolgu) + ";border-bottom:1px solid " + renk(r.envAyracGuclu) + ";"));
  auto on = p.onSirala;
  const std::string metin = yazi(KEnvYazi.kolonBaslik) + "letter-spacing:0.6px;text-transform:uppercase;color:" +
                            renk(r.envMetinSoluk) + ";";
  for (const auto& k : p.kolonlar) {
    // A column labelled "Tutar" without a key sorts as "Tutar", so sira has to hold that same text
    // for its arrow to show. Giving a key keeps sorting independent of the wording.
    const std::string anahtar = k.anahtar.empty() ? k.etiket : k.anahtar;
    // Needs the same width and alignment values as the KEnvHucre cells below it, otherwise the
    // header drifts from its column.
    const std::string yer = genislikStil(k.flex, k.genislik) + "display:flex;min-width:0;" +
                            (k.hiza == "sag" ? "justify-content:flex-end;text-align:right;" : "");
    // Without a handler, or for a column that opts out, the header is plain text with the same
    // width and type style, so mixed bands stay aligned.
    if (!on || !k.sirala) {
      bant.cocukEkle(div(cls("kenv-kolon"), attr("role", "columnheader"), style(yer + metin), k.etiket));
      continue;
    }
    // An arrow pair marks a column that can be sorted; the current one shows a single arrow, up
    // for ascending and down for descending.
    const bool bu = anahtar == p.sira;
    bant.cocukEkle(button(cls("kenv-kolon"), clsIf("sirali", bu), type("button"), attr("role", "columnheader"),
                          style(yer + metin + "align-items:center;gap:4px;padding:0;border:0;background:transparent;cursor:pointer;"),
                          span(k.etiket),
                          span(cls("kenv-sira-ok"), style(bu ? "color:" + renk(r.envMetin) + ";" : ""),
                               bu ? (p.artan ? "▲" : "▼") : "▲▼"),
                          onClick([on, anahtar] { on(anahtar); })));
  }
  return bant;
}

// Uses the band's 12px gap and side padding, so cells start under their headers. Without onPress
// the row has neither the pointer cursor nor a click handler.
Node KEnvSatir(Ctx& c, const KEnvSatirProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Node n = div(cls("kenv-satir"), attr("role", "row"),
               style("display:flex;align-items:center;gap:12px;min-height:" + px(KEnv.satirBoy) + ";box-sizing:border-box;padding:0 " +
                     px(KEnv.satirDolgu) + ";border-bottom:1px solid " + renk(r.envSatirAyrac) + ";" +
                     (p.onPress ? "cursor:pointer;" : "")),
               p.cocuk);
  if (p.onPress) {
    auto f = p.onPress;
    n.isleyiciEkle("click", [f](const Olay&) { f(); });
  }
  return n;
}

// The text sits in its own span that can shrink and end in an ellipsis, so a long value does not
// push the badge out of the cell. The bold weight for 'uyari' and 'hata' is written after the type
// style, because the later declaration wins.
Node KEnvHucre(Ctx& c, const KEnvHucreProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-hucre"), attr("role", "cell"),
             style(genislikStil(p.flex, p.genislik) + "display:flex;align-items:center;gap:8px;min-width:0;" +
                   (p.hiza == "sag" ? "justify-content:flex-end;text-align:right;" : "") + yazi(KEnvYazi.hucre) +
                   "color:" + tonRengi(r, p.ton) + ";" + (p.ton == "uyari" || p.ton == "hata" ? "font-weight:600;" : "")),
             span(style("white-space:nowrap;overflow:hidden;text-overflow:ellipsis;"), p.metin), p.rozet);
}

// While the first load is running, the row keeps its height but shows no text, so a list that has
// not arrived is not reported as empty. Both hooks are called before the branch, which keeps their
// order the same on every render.
Node KEnvBosSatir(Ctx& c, const KEnvBosSatirProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  if (ui::useIlkYuklemeSuruyor(c)) return div(cls("kenv-bos-satir"), style("min-height:" + px(KEnv.satirBoy) + ";"));
  return div(cls("kenv-bos-satir"),
             style("display:flex;align-items:center;justify-content:center;min-height:" + px(KEnv.satirBoy) +
                   ";font-size:14px;color:" + renk(r.envMetinSoluk) + ";"),
             p.metin);
}

// Forty percent of the window, held between 320 and 520: a width of 1000 gives 400, 700 gives 280
// and is raised to 320, and 1400 gives 560 and is cut to 520.
int islemPaneliGenisligi(int W) { return std::max(320, std::min(520, static_cast<int>(std::lround(0.4 * W)))); }

// A side panel over a dimmed page. The dimmed layer and the panel are siblings, so a click inside
// the panel does not bubble to the layer and close it. Choosing an action runs its own callback
// and nothing else; if the panel should close afterwards, the caller does that there.
Node KEnvIslemPaneli(Ctx& c, const KEnvIslemPaneliProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const int w = islemPaneliGenisligi(useOrtam(c).genislik);
  auto kapat = p.onKapat;
  Node liste = div(cls("kenv-islemler"), style("display:flex;flex-direction:column;padding:8px 0;"));
  // Actions are keyed by position, because two of them may carry the same label.
  int i = 0;
  for (const auto& is : p.islemler) {
    auto f = is.onPress;
    // One colour serves both the icon and the text, red for a dangerous action.
    const std::string rk = renk(is.tehlike ? r.kirmiziYazi : r.envMetin);
    liste.cocukEkle(button(cls("kenv-islem"), clsIf("tehlike", is.tehlike), type("button"),
                           style("display:flex;align-items:center;gap:12px;min-height:48px;padding:0 24px;border:0;"
                                 "background:transparent;text-align:left;cursor:pointer;font-size:15px;color:" + rk + ";"),
                           is.ikon.empty() ? bos() : ikon(is.ikon, rk, 18), span(is.etiket), onClick([f] { if (f) f(); }))
                        .anahtar(std::to_string(i++)));
  }
  return div(cls("kenv-islem-katman"), style("position:fixed;inset:0;z-index:250;"),
             div(cls("kenv-islem-perde"), style("position:absolute;inset:0;background:rgba(0,0,0,0.35);"),
                 onClick([kapat] { if (kapat) kapat(); })),
             div(cls("kenv-islem-paneli"), attr("role", "dialog"), ariaLabel(p.baslik),
                 style("position:absolute;top:0;right:0;bottom:0;width:" + px(w) + ";overflow-y:auto;background:" +
                       renk(r.yuzey) + ";box-shadow:" + std::string(tema::golge.modal) + ";"),
                 div(style("display:flex;align-items:center;justify-content:space-between;padding:20px 24px;border-bottom:1px solid " +
                           renk(r.envAyrac) + ";"),
                     h2(style("margin:0;font-size:20px;font-weight:700;color:" + renk(r.envMetin) + ";"), p.baslik),
                     baglanti(r, "kenv-islem-kapat", "Kapat", kapat, true)),
                 std::move(liste)));
}

// A form page with a bar of back link, title and actions. Below a window width of 600 the title
// moves out of the bar to a line of its own and the side padding halves from 40 to 20, which
// leaves the bar's width to the buttons.
Node KEnvFormSayfa(Ctx& c, const KEnvFormSayfaProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  const bool dar = useOrtam(c).genislik < 600;
  // Built once and moved into exactly one place: into the bar when wide, under it when narrow.
  // Both moves test dar, so a new use has to keep them exclusive. The flex:1 that fills the bar is
  // left out in the narrow form.
  Node baslik = h1(cls("kenv-form-baslik"),
                   style(yazi(KEnvYazi.sayfaBaslik) + "margin:0;" + (dar ? "padding:8px " + px(KEnv.yatayDolgu / 2) + ";" : "flex:1;") +
                         "color:" + renk(r.envMetin) + ";"),
                   p.baslik);
  // The auto margin keeps the actions at the right edge even when the narrow bar has no title to
  // fill the middle.
  Node sag = div(cls("kenv-form-eylemler"), style("display:flex;align-items:center;gap:12px;margin-left:auto;"));
  // The delete button appears when there is a handler, unlike the two buttons after it, which
  // appear when they have a label. An empty silEtiketi falls back to "Sil", because the icon alone
  // gives the button no name.
  if (p.onSil)
    sag.cocukEkle(button(cls("kenv-sil"), type("button"), ariaLabel(p.silEtiketi.empty() ? "Sil" : p.silEtiketi),
                         style("border:0;background:transparent;cursor:pointer;padding:6px;"),
                         ikon("CopIkon", r.kirmiziYazi), onClick([f = p.onSil] { f(); })));
  // Keeps an absent callback absent: wrapping an empty function in a lambda would give Buton an
  // action that looks set and fails when called.
  auto eylem = [](const ui::Islev<void()>& f) { return f ? kit::Eylem([f] { f(); }) : kit::Eylem(); };
  if (!p.ikincilEtiketi.empty())
    sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = p.ikincilEtiketi,
                                                      .onPress = eylem(p.onIkincil),
                                                      .tur = kit::ButonTur::ikincil,
                                                      .disabled = p.ikincilPasif}));
  if (!p.eylemEtiketi.empty())
    sag.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = p.eylemEtiketi,
                                                      .onPress = eylem(p.onEylem),
                                                      .disabled = p.eylemPasif}));
  Node bar = div(cls("kenv-form-bar"),
                 style("display:flex;align-items:center;gap:16px;padding:" + px(KEnv.baslikBarUst) + " " +
                       px(dar ? KEnv.yatayDolgu / 2 : KEnv.yatayDolgu) + " " + px(KEnv.baslikBarAlt) +
                       ";border-bottom:1px solid " + renk(r.envAyrac) + ";"),
                 baglanti(r, "kenv-geri", "‹  " + p.geriEtiketi, p.onGeri, false));
  // The order of the children is the order on screen, so the title goes in before the actions.
  if (!dar) bar.cocukEkle(std::move(baslik));
  bar.cocukEkle(std::move(sag));
  return div(cls("kenv-form-sayfa"), clsIf("dar", dar),
             style("height:100%;overflow-y:auto;background:" + renk(r.zemin) + ";color:" + renk(r.envMetin) + ";"),
             std::move(bar), dar ? std::move(baslik) : bos(),
             div(cls("kenv-form-govde"), style("padding:" + px(KEnv.icerikUst) + " " + px(dar ? KEnv.yatayDolgu / 2 : KEnv.yatayDolgu) + ";"),
                 p.cocuk));
}

// Heading column of 280px on the left, fields on the right. Description and hint are added when
// they have text, and dar caps the field column's width, not the section's. The paragraph helper
// is written ui::p because the parameter p hides it here.
Node KEnvFormBolum(Ctx& c, const KEnvFormBolumProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return section(cls("kenv-form-bolum"),
                 style("display:flex;flex-wrap:wrap;gap:24px;padding:24px 0;" +
                       (p.sonuncu ? std::string() : "border-bottom:1px solid " + renk(r.envAyrac) + ";")),
                 div(cls("kenv-bolum-baslik"), style("flex:0 0 280px;"),
                     h2(style("margin:0;font-size:16px;font-weight:700;color:" + renk(r.envMetin) + ";"), p.baslik),
                     p.aciklama.empty() ? bos()
                                        : ui::p(style("margin:6px 0 0;font-size:13.5px;color:" + renk(r.envMetinSoluk) + ";"),
                                                p.aciklama),
                     p.ipucu.empty() ? bos()
                                     : ui::p(cls("kenv-bolum-ipucu"),
                                             style("margin:6px 0 0;font-size:12.5px;color:" + renk(r.bilgiYazi) + ";"), p.ipucu)),
                 div(cls("kenv-bolum-govde"),
                     style(std::string("flex:1;min-width:0;") + (p.dar ? "max-width:" + px(tema::Kontrol.kisaAlanMax) + ";" : "")),
                     p.cocuk));
}

// Stacks label, field and help text with an even gap. The field is whatever node the caller
// passes, and the help line is left out when empty.
Node KEnvAlan(Ctx& c, const KEnvAlanProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-alan"), style("display:flex;flex-direction:column;gap:6px;margin-bottom:16px;"),
             label(style("font-size:13px;font-weight:600;color:" + renk(r.envMetin) + ";"), p.etiket), p.cocuk,
             p.yardim.empty() ? bos() : div(cls("kenv-yardim"), style("font-size:12.5px;color:" + renk(r.envMetinSoluk) + ";"), p.yardim));
}

// Has the height of a form input, so a fixed value lines up with editable fields beside it. As a
// minimum height, it still lets longer text wrap and grow the box.
Node KEnvSaltOkunur(Ctx& c, const KEnvSaltOkunurProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-salt-okunur"),
             style("display:flex;align-items:center;min-height:" + px(KEnv.formGirdiBoy) + ";box-sizing:border-box;padding:0 12px;"
                   "border-radius:" + px(KEnv.kartYaricap) + ";background:" + renk(r.panel) + ";color:" + renk(r.metinPanel) +
                   ";font-size:14px;"),
             p.deger);
}

// Each tone picks a background and text pair, starting from the neutral one, so 'notr' and unknown
// names look the same. With cerceve the background is not used and the text colour also draws the
// border. data-ton carries the name exactly as given.
Node KEnvRozet(Ctx& c, const KEnvRozetProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  std::string zemin = renk(r.panel), yazi_ = renk(r.metinPanel);
  if (p.ton == "yesil") zemin = renk(r.yesilZemin), yazi_ = renk(r.yesilMetin);
  else if (p.ton == "kirmizi") zemin = renk(r.kirmiziZemin), yazi_ = renk(r.kirmiziYazi);
  else if (p.ton == "sari") zemin = renk(r.sariZemin), yazi_ = renk(r.sariYazi);
  else if (p.ton == "mavi") zemin = renk(r.maviZemin), yazi_ = renk(r.maviYazi);
  else if (p.ton == "aksan") zemin = renk(r.aksanZemin), yazi_ = renk(r.aksanYazi);
  return span(cls("kenv-rozet"), attr("data-ton", p.ton),
              style("display:inline-flex;align-items:center;height:22px;padding:0 8px;border-radius:4px;font-size:12px;"
                    "font-weight:600;white-space:nowrap;color:" + yazi_ + ";" +
                    (p.cerceve ? "background:transparent;border:1px solid " + yazi_ + ";" : "background:" + zemin + ";")),
              p.metin);
}

// The whole card is the button, so a click on the description selects too. Selection is read from
// p.secili and a click just reports; onSec also runs when the card is already selected.
Node KEnvRadyoKart(Ctx& c, const KEnvRadyoKartProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto f = p.onSec;
  return button(cls("kenv-radyo-kart"), clsIf("secili", p.secili), type("button"), attr("role", "radio"),
                attr("aria-checked", p.secili ? "true" : "false"),
                style("display:flex;align-items:flex-start;gap:12px;width:100%;padding:16px;text-align:left;cursor:pointer;"
                      "border-radius:" + px(KEnv.kartYaricap) + ";border:" + (p.secili ? "2px" : "1px") + " solid " +
                      renk(p.secili ? r.aksan : r.envAyracGuclu) + ";background:" +
                      renk(p.secili ? r.aksanZemin : r.yuzey) + ";color:" + renk(r.envMetin) + ";"),
                span(style("flex:none;width:18px;height:18px;box-sizing:border-box;border-radius:999px;border:" +
                           std::string(p.secili ? "5px" : "2px") + " solid " + renk(p.secili ? r.aksanSecili : r.kenarGuclu) + ";")),
                span(span(style("display:block;font-size:15px;font-weight:600;"), p.etiket),
                     p.alt.empty() ? bos()
                                   : span(style("display:block;margin-top:4px;font-size:13px;color:" + renk(r.envMetinSoluk) + ";"),
                                          p.alt)),
                onClick([f] { if (f) f(); }));
}

// A row of choices of which the one whose id equals p.secili is marked; an id that matches none
// leaves them all unmarked.
Node KEnvSegment(Ctx& c, const KEnvSegmentProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Node n = div(cls("kenv-segment"), attr("role", "radiogroup"),
               style("display:inline-flex;padding:2px;gap:2px;border-radius:" + px(KEnv.kartYaricap) + ";background:" +
                     renk(r.panel) + ";"));
  auto on = p.onSec;
  for (const auto& s : p.secenekler) {
    const bool bu = s.id == p.secili;
    // The id is both the node key and the value reported, so ids must be distinct within one
    // control. It is copied into the handler because s belongs to the props of this render.
    n.cocukEkle(button(cls("kenv-segment-oge"), clsIf("secili", bu), type("button"), attr("role", "radio"),
                       attr("aria-checked", bu ? "true" : "false"),
                       style("height:" + px(KEnv.satirBtnBoy) + ";padding:0 14px;border:0;border-radius:" +
                             px(KEnv.kartYaricap) + ";cursor:pointer;font-size:14px;font-weight:" + (bu ? "700" : "500") +
                             ";background:" + renk(bu ? r.pillZemin : "transparent") + ";color:" +
                             renk(bu ? r.metin : r.metinPanel) + ";"),
                       s.etiket, onClick([on, id = s.id] { if (on) on(id); }))
                    .anahtar(s.id));
  }
  return n;
}

// A group heading between table rows, with the rows' side padding so its text starts where theirs
// does. guclu raises weight, text colour and line together for the upper of two levels.
Node KEnvBant(Ctx& c, const KEnvBantProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-bant"), clsIf("guclu", p.guclu),
             style("padding:8px " + px(KEnv.satirDolgu) + ";font-size:12px;font-weight:" + (p.guclu ? "700" : "600") +
                   ";letter-spacing:0.6px;text-transform:uppercase;background:" + renk(r.yuzey2) + ";color:" +
                   renk(p.guclu ? r.envMetin : r.envMetinSoluk) + ";border-bottom:1px solid " +
                   renk(p.guclu ? r.envAyracGuclu : r.envAyrac) + ";"),
             p.metin);
}

// Has the frame of KEnvToplamKart but leaves its content to the caller.
Node KEnvKayitKart(Ctx& c, const KEnvKayitKartProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("kenv-kayit-kart"),
             style("padding:" + px(KEnv.kartDolgu) + ";border:1px solid " + renk(r.envAyrac) + ";border-radius:" +
                   px(KEnv.kartYaricap) + ";background:" + renk(r.yuzey) + ";"),
             p.cocuk);
}

// The larger counterpart of KEnvBosSatir. During the first load it is a blank area of the same
// 160px minimum, without border or message.
Node KEnvBosKutu(Ctx& c, const KEnvBosKutuProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  if (ui::useIlkYuklemeSuruyor(c)) return div(cls("kenv-bos-kutu"), style("min-height:160px;"));
  return div(cls("kenv-bos-kutu"),
             style("display:flex;flex-direction:column;align-items:center;justify-content:center;gap:6px;min-height:160px;"
                   "padding:" + px(KEnv.kartDolgu) + ";border:1px dashed " + renk(r.envAyracGuclu) + ";border-radius:" +
                   px(KEnv.kartYaricap) + ";text-align:center;"),
             div(style("font-size:15px;font-weight:600;color:" + renk(r.envMetin) + ";"), p.metin),
             p.alt.empty() ? bos() : div(style("font-size:13.5px;color:" + renk(r.envMetinSoluk) + ";"), p.alt));
}

// Exposes the shared link button without its disabled form: a caller that must block the action
// leaves the link out.
Node KEnvBaglanti(Ctx& c, const KEnvBaglantiProps& p) {
  return baglanti(tema::useRenkler(c), "kenv-baglanti", p.etiket, p.onPress, p.guclu);
}

}  // namespace tabvela::ui::kkit
