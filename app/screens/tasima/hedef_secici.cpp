/*
 * Draws the chooser for a target table in three views, a number pad, a grid of cards and a
 * sortable list, plus the control that switches between them. HedefSecici picks the view from the
 * props, and each view narrows the same p.hedefler and hands the chosen target to p.onSec; the
 * move or merge itself is left to that callback. The current view belongs to the caller and
 * changes only through gorunumAyarla. Typed digits, search text, sort order and selected area are
 * state of the view that uses them. While p.busy is set, the cards and rows are disabled and the
 * number pad's confirm button is told so.
 */
#include "app/screens/tasima/hedef_secici.h"

#include <algorithm>

#include "app/base/para.h"
#include "app/base/saat.h"
#include "app/screens/adisyon/masa_numarasi.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/rozet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::tasima {
namespace {

using namespace ui;
using kit::Stil;
using tema::Renkler;
using tema::Yaricap;
using tema::Yazi;

std::string gorunumAdi(SeciciGorunum g) {
  switch (g) {
    case SeciciGorunum::Liste: return "Sipariş listesi";
    case SeciciGorunum::Izgara: return "Masalar";
    case SeciciGorunum::Numara: return "Masa no";
  }
  // The switch has no default, so a compiler can warn when a new view is added without a label.
  // This return only serves values outside the enum.
  return "";
}

// A missing amount shows as a dash, which keeps it distinct from a real amount of zero.
std::string kurussuz(const std::optional<int64_t>& k) {
  return k ? base::formatKurus(*k, base::ParaBicim{.kurussuz = true}) : "—";
}

// ---- number view -----------------------------------------------------------

struct NumaraProps {
  const HedefSeciciProps* p;
};

// The match is worked out afresh from the typed text on each render, so no separate selection has
// to be kept in step with the digits. numaraylaHedef returns an optional target and a message: the
// target enables the confirm button, and a non-empty message is printed above the keys.
Node NumaraGorunumu(Ctx& c, const HedefSeciciProps& p) {
  const Renkler& r = tema::useRenkler(c);
  auto yazilan = c.useState<std::string>(std::string());
  const auto e = numaraylaHedef(p.hedefler, *yazilan, p.varsayilanBolge, p.telefon);
  std::vector<Node> tuslar;
  // Appends one key to tuslar. The keys are laid out three to a row in call order, so the calls
  // below must stay in the order 1 to 9, then C, 0 and ⌫ for the pad to look right.
  auto tus = [&](std::string etiket, ui::Islev<void()> f) {
    tuslar.push_back(button(type("button"), cls("kit-tus tasima-tus"), ariaLabel(etiket),
                            style(Stil()
                                      .ek("min-height", 56)
                                      .ek("border-radius", Yaricap.md)
                                      .ek("border", kit::kenarlik(r.kenar))
                                      .ek("background", r.yuzey)
                                      .ek("color", r.metin)
                                      .yazi(Yazi.altBaslik)),
                            onClick(std::move(f)), etiket));
  };
  // masaNoTus decides what a digit does to the text, so rules for accepted input belong there and
  // not in the key handlers. The digit d is captured by value because the loop variable is gone by
  // the time the key is pressed.
  for (char d : std::string("123456789")) tus(std::string(1, d), [yazilan, d] { yazilan.set(adisyon::masaNoTus(*yazilan, d)); });
  tus("C", [yazilan] { yazilan.set(std::string()); });
  tus("0", [yazilan] { yazilan.set(adisyon::masaNoTus(*yazilan, '0')); });
  // Calling pop_back on an empty string is undefined behaviour, so the key does nothing to the
  // text when nothing has been typed.
  tus("⌫", [yazilan] {
    std::string s = *yazilan;
    if (!s.empty()) s.pop_back();
    yazilan.set(s);
  });
  const bool tek = e.hedef.has_value();
  auto sec = p.onSec;
  // The press handler outlives this render and therefore keeps its own copy of the target. It
  // tests that copy again before calling onSec, so even a press that reached it without a match
  // would do nothing.
  const std::optional<Hedef> hedef = e.hedef;
  return div(
      cls("tasima-numara"), style("display:flex;flex-direction:column;gap:12px"),
      p.telefon ? ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                     "Girilen numaranın boş/dolu durumuna göre taşınır veya birleştirilir.")
                : bos(),
      div(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.ipucu).ek("letter-spacing", "0.04em")),
          p.telefon ? "MASA NUMARASINI YAZ" : "HEDEF MASA NUMARASI"),
      div(cls("tasima-numara-ekran"),
          style(Stil()
                    .ek("display", "flex")
                    .ek("align-items", "center")
                    .ek("justify-content", "space-between")
                    .ek("min-height", 56)
                    .ek("padding", "0 16px")
                    .ek("border-radius", Yaricap.md)
                    .ek("background", r.yuzey2)
                    .ek("border", kit::kenarlik(r.kenar))),
          span(style(Stil().ek("color", yazilan->empty() ? r.metinSoluk : r.metin).yazi(Yazi.tutar)),
               yazilan->empty() ? std::string("Masa no") : *yazilan),
          yazilan->empty() ? bos()
                           : button(type("button"), cls("tasima-sil"),
                                    style(Stil()
                                              .ek("background", "transparent")
                                              .ek("border", "none")
                                              .ek("color", r.aksanYazi)
                                              .ek("min-height", 44)
                                              .ek("cursor", "pointer")
                                              .yazi(Yazi.govdeGuclu)),
                                    onClick([yazilan] { yazilan.set(std::string()); }), "Sil")),
      e.mesaj.empty() ? bos()
                      : ui::p(cls("tasima-numara-mesaj"),
                           style(Stil().ek("margin", "0").ek("color", r.kirmiziYazi).yazi(Yazi.yardimci)), e.mesaj),
      div(style("display:grid;grid-template-columns:repeat(3,1fr);gap:8px"), std::move(tuslar)),
      div(style("display:flex;gap:8px"),
          div(style("flex:1"),
              bilesen(kit::Buton, kit::ButonProps{.etiket = tek ? "Taşı · " + hedef->ad : "Taşı",
                                                  .onPress = [sec, hedef] { if (hedef && sec) sec(*hedef); },
                                                  .buyuk = true,
                                                  .tamGenislik = true,
                                                  .busy = p.busy,
                                                  .disabled = !tek})),
          p.telefon ? bos()
                    : div(style("flex:1"),
                          bilesen(kit::Buton, kit::ButonProps{.etiket = "Masalara göz at",
                                                              .onPress = [f = p.gorunumAyarla] { if (f) f(SeciciGorunum::Izgara); },
                                                              .tur = kit::ButonTur::ikincil,
                                                              .buyuk = true,
                                                              .tamGenislik = true}))));
}

// ---- grid view -------------------------------------------------------------

Node IzgaraGorunumu(Ctx& c, const HedefSeciciProps& p) {
  const Renkler& r = tema::useRenkler(c);
  const auto alanlar = izgaraAlanlari(p.hedefler, p.alanlar);
  // Stays empty until a tab is tapped, which lets the fallback below follow changes in the default
  // area or the area list up to that point.
  auto secili = c.useState<std::optional<std::string>>(std::optional<std::string>());
  std::optional<std::string> alan = *secili;
  // The area shown is settled on each render: the tapped one if it still exists, else
  // varsayilanBolge if it is in the list, else the first area, else none. With areas A and B and
  // default B, the grid opens on B; if B then disappears, it falls back to A. The stored choice is
  // not overwritten, so a tapped area that returns is selected again.
  if (!alan || std::find(alanlar.begin(), alanlar.end(), *alan) == alanlar.end()) {
    alan.reset();
    if (p.varsayilanBolge && std::find(alanlar.begin(), alanlar.end(), *p.varsayilanBolge) != alanlar.end())
      alan = p.varsayilanBolge;
    else if (!alanlar.empty())
      alan = alanlar.front();
  }
  // Tabs appear only from two areas up. The same flag decides whether cards are filtered by area
  // and whether a card has to name its area itself.
  const bool sekmeli = alanlar.size() > 1;
  std::vector<Node> sekmeler;
  if (sekmeli)
    for (const auto& a : alanlar) {
      // The count covers free and occupied targets alike, so the number on a tab equals the number
      // of cards it opens.
      const auto n = std::count_if(p.hedefler.begin(), p.hedefler.end(), [&](const Hedef& h) { return h.bolge == a; });
      sekmeler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = a + " (" + std::to_string(n) + ")",
                                                         .aktif = alan == a,
                                                         .onPress = [secili, a] { secili.set(a); }})
                             .anahtar(a));
    }
  std::vector<Node> kartlar;
  for (const auto& h : p.hedefler) {
    // Without tabs the filter is skipped, so targets that carry no area are still shown.
    if (sekmeli && h.bolge != alan) continue;
    const auto zemin = h.bos ? r.yesilZemin : r.turuncuDolgu;
    const auto yazi = h.bos ? r.yesilMetin : r.aksanMetin;
    // Second line of the card: seats for a free table, the waiter for an occupied one, empty when
    // that is unknown. A free table for 4 gives "4 kişilik"; without tabs and with area A it
    // becomes "A · 4 kişilik", or just "A" when the capacity is missing.
    std::string alt = h.bos ? (h.kapasite ? std::to_string(*h.kapasite) + " kişilik" : std::string())
                            : h.garson.value_or("");
    if (!sekmeli && h.bolge) alt = *h.bolge + (alt.empty() ? "" : " · " + alt);
    // The click handler runs after this loop has ended, so it holds copies of the callback and the
    // target and not references into p.hedefler.
    auto sec = p.onSec;
    kartlar.push_back(
        button(type("button"), cls("tasima-kart"), attr("data-hedef", h.id), bayrak("disabled", p.busy),
               style(Stil()
                         .ek("display", "flex")
                         .ek("flex-direction", "column")
                         .ek("align-items", "flex-start")
                         .ek("gap", "2px")
                         .ek("min-height", 84)
                         .ek("padding", "10px 12px")
                         .ek("text-align", "left")
                         .ek("border-radius", Yaricap.md)
                         .ek("border", kit::kenarlik(h.bos ? r.yesil : r.turuncu))
                         .ek("background", zemin)
                         .ek("color", yazi)
                         .ek("cursor", "pointer")),
               onClick([sec, h] { if (sec) sec(h); }),
               span(cls("kit-tek-satir"), style(Stil().yazi(Yazi.onemli).ek("max-width", "100%")), h.ad),
               span(style(Stil().yazi(Yazi.ipucu)), h.bos ? "Boş" : "Dolu"),
               alt.empty() ? bos() : span(cls("kit-tek-satir"), style(Stil().yazi(Yazi.yardimci).ek("max-width", "100%")), alt),
               h.bos ? bos() : span(style(Stil().yazi(Yazi.govdeGuclu)), kurussuz(h.net)))
            .anahtar(h.id));
  }
  // The legend uses the same green and orange as the card borders; change them together or the key
  // stops matching the grid.
  auto lejant = [&](std::string_view renk, std::string metin) {
    return span(style("display:inline-flex;align-items:center;gap:6px"),
                span(style(Stil().ek("width", 10).ek("height", 10).ek("border-radius", Yaricap.full).ek("background", renk))),
                std::move(metin));
  };
  // An empty grid prints the caller's bosMetin. Otherwise the columns fill the width by
  // themselves, with a minimum of 104px on a phone and 132px elsewhere.
  return div(cls("tasima-izgara"), style("display:flex;flex-direction:column;gap:12px"),
             sekmeli ? div(style("display:flex;gap:8px;flex-wrap:wrap"), std::move(sekmeler)) : bos(),
             div(style(Stil().ek("display", "flex").ek("gap", "16px").ek("flex-wrap", "wrap").ek("color", r.metinSoluk).yazi(Yazi.yardimci)),
                 lejant(r.yesil, p.telefon ? "Boş · taşınır" : "Boş masa · taşınır"),
                 lejant(r.turuncu, p.telefon ? "Dolu · birleştirilir" : "Dolu masa · birleştirilir"),
                 p.telefon ? bos() : span(style("margin-left:auto"), "Hedef masaya dokun")),
             kartlar.empty()
                 ? ui::p(style(Stil().ek("color", r.metinSoluk).ek("margin", "0")), p.bosMetin)
                 : div(style(std::string("display:grid;gap:8px;grid-template-columns:repeat(auto-fill,minmax(") +
                             (p.telefon ? "104" : "132") + "px,1fr))"),
                       std::move(kartlar)));
}

// ---- list view -------------------------------------------------------------

Node ListeGorunumu(Ctx& c, const HedefSeciciProps& p) {
  const Renkler& r = tema::useRenkler(c);
  auto sira = c.useState<ListeSirasi>(ListeSirasi{});
  auto arama = c.useState<std::string>(std::string());
  auto bolge = c.useState<std::optional<std::string>>(std::optional<std::string>());
  auto paket = c.useState<bool>(false);
  // Checked against all targets and not the filtered list, so typing a search cannot make the
  // channel switch disappear.
  const bool paketVar = std::any_of(p.hedefler.begin(), p.hedefler.end(), [](const Hedef& h) { return h.kanal == "paket"; });
  // Filter first, then sort in place. Both work on this render's own list, so p.hedefler keeps the
  // caller's order.
  auto liste = listeHedefleri(p.hedefler, {*arama, *bolge, *paket});
  hedefleriSirala(liste, *sira);
  const auto alanlar = izgaraAlanlari(p.hedefler, p.alanlar);
  const auto kolonlar = gorunenKolonlar(p.pencereGenisligi);
  // The clock is read once per render, so the cells of all rows are worked out against the same
  // moment. The division drops the remainder: 125,000 becomes 2.
  const int64_t simdi = base::simdi() / 60'000;

  std::vector<Node> ust;
  if (paketVar) {
    // Counts occupied targets on one side of the channel split, ignoring search and area. With
    // three occupied tables, two free ones and one occupied "paket" entry, the switch shows 3 and
    // 1, so the numbers can be smaller than the rows listed.
    const auto say = [&](bool pk) {
      return std::count_if(p.hedefler.begin(), p.hedefler.end(),
                           [&](const Hedef& h) { return !h.bos && (h.kanal == "paket") == pk; });
    };
    ust.push_back(bilesen(kit::Segment,
                          kit::SegmentProps{.secenekler = {{"masa", "Masa", static_cast<int>(say(false))},
                                                           {"paket", "Paket / Gel-al", static_cast<int>(say(true))}},
                                            .secili = *paket ? "paket" : "masa",
                                            .onSec = [paket](const std::string& s) { paket.set(s == "paket"); }}));
  }
  ust.push_back(bilesen(kit::Input, kit::InputProps{.deger = *arama,
                                                   .onDegisim = [arama](const std::string& s) { arama.set(s); },
                                                   .placeholder = "Masa ara…",
                                                   .tip = "search",
                                                   .erisimEtiketi = "Masa ara…"}));
  if (alanlar.size() > 1) {
    std::vector<Node> cipler;
    cipler.push_back(span(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.yardimci)), "Süzgeç"));
    for (const auto& a : alanlar)
      cipler.push_back(bilesen(kit::Cip, kit::CipProps{.etiket = a,
                                                       .aktif = *bolge == a,
                                                       .onPress = [bolge, a] {
                                                         // Tapping the active chip clears the area filter;
                                                         // tapping another replaces it, so at most one area
                                                         // is active at a time.
                                                         bolge.set(*bolge == a ? std::nullopt : std::optional(a));
                                                       }})
                           .anahtar(a));
    ust.push_back(div(style("display:flex;gap:8px;flex-wrap:wrap;align-items:center"), std::move(cipler)));
  }

  // One grid track per visible column, with Tabvela twice as wide as the others. The zero minimum
  // lets a track shrink below its text, which long names need in order to be cut off and not push
  // the row wider.
  const std::string sablon = [&] {
    std::string s;
    for (auto k : kolonlar) s += k == ListeKolonu::Tabvela ? "minmax(0,2fr) " : "minmax(0,1fr) ";
    return s;
  }();
  // The header and the rows share this style, so the column template, gap and side padding stay
  // equal and the headings line up with their cells. The flag changes only height, colours, border
  // and font.
  const auto satirStili = [&](bool baslik) {
    return Stil()
        .ek("display", "grid")
        .ek("grid-template-columns", sablon)
        .ek("gap", "8px")
        .ek("align-items", "center")
        .ek("width", "100%")
        .ek("min-height", baslik ? 36 : 48)
        .ek("padding", "0 12px")
        .ek("box-sizing", "border-box")
        .ek("text-align", "left")
        .ek("background", baslik ? "transparent" : std::string(r.yuzey))
        .ek("border", baslik ? std::string("none") : kit::kenarlik(r.kenar))
        .ek("border-radius", Yaricap.sm)
        .ek("color", baslik ? r.metinSoluk : r.metin)
        .ek("cursor", "pointer")
        .yazi(baslik ? Yazi.ipucu : Yazi.govde)
        .str();
  };
  std::vector<Node> basliklar;
  // siraDegistir derives the next order from the current one and the tapped column. The label
  // receives the order too, so it can reflect how the list is sorted.
  for (auto k : kolonlar)
    basliklar.push_back(button(type("button"), cls("tasima-kolon"),
                               style(Stil()
                                         .ek("background", "transparent")
                                         .ek("border", "none")
                                         .ek("padding", "0")
                                         .ek("text-align", "left")
                                         .ek("color", r.metinSoluk)
                                         .ek("cursor", "pointer")
                                         .yazi(Yazi.ipucu)),
                               onClick([sira, k] { sira.set(siraDegistir(*sira, k)); }), kolonEtiketi(k, *sira)));
  std::vector<Node> satirlar;
  // Cells are built by walking kolonlar, as the headings are, so a column hidden by the window
  // width drops out of both at once.
  for (const auto& h : liste) {
    std::vector<Node> hucreler;
    for (auto k : kolonlar)
      hucreler.push_back(span(cls("kit-tek-satir"), style(k == ListeKolonu::Tabvela ? "font-weight:700" : ""),
                              hucreMetni(h, k, simdi)));
    auto sec = p.onSec;
    satirlar.push_back(button(type("button"), cls("tasima-satir"), attr("data-hedef", h.id), bayrak("disabled", p.busy),
                              style(satirStili(false)), onClick([sec, h] { if (sec) sec(h); }), std::move(hucreler))
                           .anahtar(h.id));
  }
  // The two empty cases get different texts: with no targets at all the caller's bosMetin is
  // shown, while targets hidden by search or filters give "Eşleşen masa yok."
  return div(cls("tasima-liste"), style("display:flex;flex-direction:column;gap:10px"), std::move(ust),
             div(style(satirStili(true)), std::move(basliklar)),
             satirlar.empty()
                 ? ui::p(style(Stil().ek("color", r.metinSoluk).ek("margin", "0")),
                      p.hedefler.empty() ? p.bosMetin : std::string("Eşleşen masa yok."))
                 : div(style("display:flex;flex-direction:column;gap:6px"), std::move(satirlar)));
}

}  // namespace

// Only reports the wanted view through gorunumAyarla and keeps no state, so the control changes
// its look only once the caller passes a new gorunum.
Node GorunumSecimi(Ctx& c, const GorunumSecimiProps& p) {
  const Renkler& r = tema::useRenkler(c);
  auto ayarla = p.gorunumAyarla;
  if (p.telefon) {
    // The segment has just two options, so in the number view it marks "izgara". The link to the
    // number view is left out there, and also when numaraIzinli is false.
    return div(style("display:flex;flex-direction:column;gap:8px"),
               bilesen(kit::Segment, kit::SegmentProps{.secenekler = {{"liste", "Sipariş listesi"}, {"izgara", "Masalar"}},
                                                       .secili = p.gorunum == SeciciGorunum::Liste ? "liste" : "izgara",
                                                       .onSec = [ayarla](const std::string& s) {
                                                         if (ayarla)
                                                           ayarla(s == "liste" ? SeciciGorunum::Liste
                                                                               : SeciciGorunum::Izgara);
                                                       }}),
               p.numaraIzinli && p.gorunum != SeciciGorunum::Numara
                   ? button(type("button"), cls("tasima-numara-link"),
                            style(Stil()
                                      .ek("align-self", "flex-start")
                                      .ek("background", "transparent")
                                      .ek("border", "none")
                                      .ek("padding", "0")
                                      .ek("min-height", 32)
                                      .ek("color", r.aksanYazi)
                                      .ek("cursor", "pointer")
                                      .yazi(Yazi.yardimci)),
                            onClick([ayarla] { if (ayarla) ayarla(SeciciGorunum::Numara); }), "Masa no ile seç")
                   : bos());
  }
  std::vector<Node> d;
  for (auto g : {SeciciGorunum::Liste, SeciciGorunum::Izgara, SeciciGorunum::Numara}) {
    // Offers only the views one can switch to. In Izgara without numaraIzinli, a single button for
    // Liste remains; with it, Liste and Numara are both offered.
    if (g == p.gorunum || (g == SeciciGorunum::Numara && !p.numaraIzinli)) continue;
    d.push_back(bilesen(kit::Buton, kit::ButonProps{.etiket = gorunumAdi(g),
                                                    .onPress = [ayarla, g] { if (ayarla) ayarla(g); },
                                                    .tur = kit::ButonTur::ikincil}));
  }
  return div(style("display:flex;gap:8px;justify-content:flex-end"), std::move(d));
}

// Asking for the number view without numaraIzinli does not fail but falls through to the grid,
// which is also the result for any view not matched above it. Each view is mounted as a component
// of its own because each calls a different set of state hooks.
Node HedefSecici(Ctx& c, const HedefSeciciProps& p) {
  if (p.gorunum == SeciciGorunum::Numara && p.numaraIzinli) return bilesen(NumaraGorunumu, p);
  if (p.gorunum == SeciciGorunum::Liste) return bilesen(ListeGorunumu, p);
  (void)c;
  return bilesen(IzgaraGorunumu, p);
}

}  // namespace tabvela::screens::tasima
