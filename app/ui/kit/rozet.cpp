/*
 * Builds four small controls as styled nodes: a badge, a chip, a segmented choice and a switch.
 * What they show comes from the props and the theme's colours, and none of them stores its own
 * choice: a tap calls the caller's function, and the look changes once the caller passes new
 * props. The chip also reads the form mode for its size and leaves its press handling to the
 * long-press helper, while the segments and the switch attach plain click handlers.
 */
#include "app/ui/kit/rozet.h"

#include "app/ui/dongu.h"
#include "app/ui/kit/form_kip.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/kit/uzun_basma.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

// Background and text colour of a tone. These are views, so they must not outlive the text they
// point to.
struct TonRengi {
  std::string_view zemin, yazi;
};
TonRengi tonRengi(const Renkler& r, RozetTon t) {
  switch (t) {
    case RozetTon::notr: return {r.panel, r.metinPanel};
    case RozetTon::yesil: return {r.yesilZemin, r.yesilMetin};
    case RozetTon::kirmizi: return {r.kirmiziZemin, r.kirmiziYazi};
    case RozetTon::sari: return {r.sariZemin, r.sariYazi};
    case RozetTon::mavi: return {r.maviZemin, r.maviYazi};
    case RozetTon::aksan: return {r.aksanZemin, r.aksanYazi};
  }
  // Reached only by a value outside the enum; both colours are then empty. The switch has no
  // default, so a compiler can warn when a new tone lacks a case.
  return {};
}

// Hold time in milliseconds from which a press on a chip counts as long; the Cip test expects a
// tap at 499 and a long press at 500.
constexpr double UZUN_BASMA_MS = 500;

}  // namespace

Node Rozet(Ctx& c, const RozetProps& p) {
  const TonRengi t = tonRengi(useRenkler(c), p.ton);
  // The border is drawn in both variants, in the background's own colour when filled, so an
  // outlined badge and a filled one take up the same space.
  return span(cls("kit-rozet"), style(Stil()
                                          .ek("display", "inline-flex")
                                          .ek("align-items", "center")
                                          .ek("padding", "2px 8px")
                                          .ek("border-radius", Yaricap.xs)
                                          .ek("white-space", "nowrap")
                                          .ek("background", p.cerceve ? "transparent" : t.zemin)
                                          .ek("color", t.yazi)
                                          .ek("border", kenarlik(p.cerceve ? t.yazi : t.zemin))
                                          .yazi(Yazi.ipucu)),
              p.metin);
}

// The look follows aktif alone; a tap does not flip it here. In the yonetim mode the chip is 32
// high with no minimum width, otherwise at least 44 both ways.
Node Cip(Ctx& c, const CipProps& p) {
  const Renkler& r = useRenkler(c);
  const FormKip kip = useFormKip(c);
  UzunBasma* bp = useUzunBasma(c);

  Stil s;
  s.ek("display", "inline-flex")
      .ek("align-items", "center")
      .ek("gap", Bosluk.xs + 2)
      .ek("justify-content", "center")
      .ek("min-height", kip == FormKip::yonetim ? 32 : 44)
      .ekIf(kip != FormKip::yonetim, "min-width", 44)
      .ek("padding", "0 14px")
      .ek("box-sizing", "border-box")
      .ek("border-radius", Yaricap.full)
      .ek("font-family", "inherit")
      .ek("background", p.aktif ? r.aksanSecili : r.yuzey)
      .ek("color", p.aktif ? r.aksanMetin : r.metin)
      .ek("border", kenarlik(p.aktif ? r.aksanSecili : r.kenar))
      .yazi(Yazi.govdeGuclu);
  // The box is there whenever coklu is set and only the tick inside comes and goes, so the label
  // does not shift when the chip is toggled.
  Node kutu = bos();
  if (p.coklu)
    kutu = span(cls("kit-cip-kutu"),
                style(Stil()
                          .ek("width", 18)
                          .ek("height", 18)
                          .ek("display", "inline-flex")
                          .ek("align-items", "center")
                          .ek("justify-content", "center")
                          .ek("border-radius", Yaricap.xs - 2)
                          .ek("border", kenarlik(p.aktif ? r.aksanMetin : r.kenarGuclu, 1.5))),
                p.aktif ? ikon("OnayIkon", r.aksanMetin, 14) : bos());
  const std::string aktif = p.aktif ? "true" : "false";
  // The state attribute has to match the role: aria-checked belongs to the checkbox, aria-pressed
  // to a plain toggle button.
  Node n = button(cls("kit-cip"), type("button"), style(s), p.coklu ? attr("role", "checkbox") : Ozellik{},
                  attr(p.coklu ? "aria-checked" : "aria-pressed", aktif), std::move(kutu),
                  span(cls("kit-tek-satir"), p.etiket));
  // Attaches tap and long press together, because the click that follows a long hold must not
  // count as a tap as well.
  uzunBasmaBagla(n, bp, p.onPress, p.onLongPress, UZUN_BASMA_MS);
  return n;
}

// Marks the option whose id equals secili; when none matches, no tab is selected. The id is also
// the node's key, so ids have to differ within one control.
Node Segment(Ctx& c, const SegmentProps& p) {
  const Renkler& r = useRenkler(c);
  Node kap = div(cls("kit-segment"), attr("role", "tablist"),
                 style(Stil()
                           .ek("display", "flex")
                           .ek("gap", 2)
                           .ek("padding", 3)
                           .ek("border-radius", Yaricap.md)
                           .ek("background", p.panelIci ? r.yuzey2 : r.panel)));
  for (const auto& s : p.secenekler) {
    const bool secili = s.id == p.secili;
    std::string yazi = s.etiket;
    // Tests for presence, not for zero: a count of 0 is shown as "Label 0", and only an unset one
    // is left out.
    if (s.sayi) yazi += " " + std::to_string(*s.sayi);
    Node b = button(cls("kit-segment-oge"), type("button"), attr("role", "tab"), attr("aria-selected", secili ? "true" : "false"),
                    style(Stil()
                              .ek("flex", "1")
                              .ek("min-height", 44)
                              .ek("padding", "0 10px")
                              .ek("border", "none")
                              .ek("border-radius", Yaricap.sm)
                              .ek("font-family", "inherit")
                              .ek("white-space", "nowrap")
                              .ek("background", secili ? r.pillZemin : "transparent")
                              .ek("color", secili ? r.metin : r.metinPanel)
                              .ekIf(secili, "box-shadow", "0 1px 3px rgba(0,0,0,0.12)")
                              .yazi(Yazi.govdeGuclu)),
                    yazi);
    if (p.onSec) {
      // The handler runs after this render, so it keeps its own copies of the function and the id
      // instead of references into the props. A tap on the option already selected is reported
      // too.
      auto f = p.onSec;
      std::string id = s.id;
      b.isleyiciEkle("click", [f, id](const Olay&) { f(id); });
    }
    kap.cocukEkle(std::move(b).anahtar(s.id));
  }
  return kap;
}

// Shows deger and reports its opposite. The negative margin cancels the padding, so the touch area
// grows to 66 by 48 while the layout still sees 46 by 28.
Node Anahtar(Ctx& c, const AnahtarProps& p) {
  const Renkler& r = useRenkler(c);
  Node n = button(cls("kit-anahtar"), type("button"), attr("role", "switch"), attr("aria-checked", p.deger ? "true" : "false"),
                  p.erisimEtiketi.empty() ? Ozellik{} : ariaLabel(p.erisimEtiketi), bayrak("disabled", p.pasif),
                  style(Stil()
                            .ek("padding", 10)
                            .ek("margin", -10)
                            .ek("background", "none")
                            .ek("border", "none")
                            .ekIf(p.pasif, "opacity", "0.4")),
                  span(cls("kit-anahtar-iz"),
                       style(Stil()
                                 .ek("position", "relative")
                                 .ek("display", "block")
                                 .ek("width", 46)
                                 .ek("height", 28)
                                 .ek("border-radius", Yaricap.full)
                                 .ek("background", p.deger ? r.aksanEylem : r.kenarGuclu)),
                       span(cls("kit-anahtar-topuz"),
                            style(Stil()
                                      .ek("position", "absolute")
                                      .ek("top", 3)
                                      .ek("left", p.deger ? 21 : 3)
                                      .ek("width", 22)
                                      .ek("height", 22)
                                      .ek("border-radius", "50%")
                                      .ek("background", r.aksanMetin)
                                      .ek("display", "flex")
                                      .ek("align-items", "center")
                                      .ek("justify-content", "center")),
                            p.deger ? ikon("OnayIkon", r.aksanEylem, 14) : bos())));
  // A disabled switch gets no handler at all, besides the disabled attribute.
  if (p.onDegis && !p.pasif) {
    auto f = p.onDegis;
    // Fixed at render time: until the caller passes the new deger, a second tap reports the same
    // value again.
    const bool yeni = !p.deger;
    n.isleyiciEkle("click", [f, yeni](const Olay&) { f(yeni); });
  }
  return n;
}

}  // namespace tabvela::ui::kit
