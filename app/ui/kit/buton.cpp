/*
 * Draws the button by settling its colours and height first and then building one style from them.
 * The kind gives the colours, while size flags and form density give the height. Disabled and busy
 * count as one closed state, which overrides the colours and leaves the action off.
 */
#include "app/ui/kit/buton.h"

#include "app/ui/kit/form_kip.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

// Views into the palette or into literals, so a Renk must not outlive the palette it came from.
struct Renk {
  std::string_view zemin, yazi, kenar;
};

Renk turRengi(const Renkler& r, ButonTur t) {
  switch (t) {
    case ButonTur::birincil: return {r.aksanEylemDolgu, r.aksanMetin, r.aksanEylemDolgu};
    case ButonTur::ikincil: return {r.yuzey, r.metin, r.kenar};
    case ButonTur::aksanCerceve: return {"transparent", r.aksanEylemYazi, r.aksanEylem};
    case ButonTur::tehlike: return {r.kirmiziDolgu, r.aksanMetin, r.kirmiziDolgu};
    case ButonTur::yesil: return {r.yesil, r.aksanMetin, r.yesil};
    case ButonTur::sessiz: return {"transparent", r.aksanYazi, "transparent"};
  }
  // Reached only by a value outside the enum.
  return {};
}

// The first match wins: buyuk beats kucuk, and both beat the density, so a small button is 28 high
// in the back office too.
int yukseklik(const ButonProps& p, FormKip kip) {
  if (p.buyuk) return 56;
  if (p.kucuk) return 28;
  if (kip == FormKip::yonetim)
    return p.tur == ButonTur::birincil || p.tur == ButonTur::aksanCerceve ? 34 : 32;
  return 44;
}

}  // namespace

Node Buton(Ctx& c, const ButonProps& p) {
  const Renkler& r = useRenkler(c);
  const FormKip kip = useFormKip(c);
  const bool kapali = p.disabled || p.busy;
  Renk renk = turRengi(r, p.tur);
  // A closed sessiz button has no box to turn grey; it keeps its colours and is faded by the
  // opacity below.
  if (kapali && p.tur != ButonTur::sessiz) renk = {r.panel, r.metinPanel, r.kenar};
  const bool dar = p.kucuk || kip == FormKip::yonetim;
  Stil s;
  s.ek("display", p.tamGenislik ? "flex" : "inline-flex")
      .ek("align-items", "center")
      .ek("justify-content", "center")
      .ek("gap", Bosluk.sm)
      .ek("box-sizing", "border-box")
      .ek("min-height", yukseklik(p, kip))
      .ek("min-width", yukseklik(p, kip))  // a one-glyph label ("‹") still makes a square target
      .ek("padding", dar ? "0 12px" : "0 16px")
      .ek("border-radius", Yaricap.md)
      .ek("background", renk.zemin)
      .ek("color", renk.yazi)
      .ek("border", kenarlik(renk.kenar))
      .ek("white-space", "nowrap")
      .ek("overflow", "hidden")
      .ek("text-overflow", "ellipsis")
      .ek("font-family", "inherit")
      .ekIf(p.tamGenislik, "width", "100%")
      .ekIf(kapali, "cursor", "default")
      .ekIf(kapali && p.tur == ButonTur::sessiz, "opacity", "0.45")
      .yazi(p.kucuk || kip == FormKip::yonetim ? Yazi.yardimci : Yazi.onemli);
  // The HTML default type is submit, which would send a surrounding form on a tap.
  Node b = button(cls("kit-buton"), type("button"), style(s), bayrak("disabled", kapali), p.sol,
                  span(cls("kit-tek-satir"), p.busy ? std::string("…") : p.etiket));
  if (p.onPress && !kapali) b.isleyiciEkle("click", p.onPress.fn());
  return b;
}

}  // namespace tabvela::ui::kit
