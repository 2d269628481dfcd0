/*
 * Draws a password field as a kit::Input with a button laid over its right end. The text stays
 * with the caller, which passes it in as deger and hears of edits through onDegisim; only the
 * shown-or-hidden flag is kept here. Pressing the button flips that flag, and the next render
 * derives the input type, the button's label and the icon from it.
 */
#include "app/screens/giris/sifre_input.h"

#include "app/ui/kit/alan.h"

namespace tabvela::screens::giris {

using namespace ui;

namespace {
// An eye, with a stroke across it while the text is hidden.
Node goz(bool gizli) {
  if (gizli)
    return guvenilirSvg(
        "<svg width=\"20\" height=\"20\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\" "
        "stroke-linecap=\"round\" aria-hidden=\"true\"><path d=\"M1 12s4-7 11-7 11 7 11 7-4 7-11 7S1 12 1 12z\"/>"
        "<circle cx=\"12\" cy=\"12\" r=\"3\"/><line x1=\"3\" y1=\"3\" x2=\"21\" y2=\"21\"/></svg>");
  return guvenilirSvg(
      "<svg width=\"20\" height=\"20\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"2\" "
      "stroke-linecap=\"round\" aria-hidden=\"true\"><path d=\"M1 12s4-7 11-7 11 7 11 7-4 7-11 7S1 12 1 12z\"/>"
      "<circle cx=\"12\" cy=\"12\" r=\"3\"/></svg>");
}
}  // namespace

Node SifreInput(Ctx& c, const SifreInputProps& pr) {
  auto goster = c.useState(false);
  // Hidden at first, as goster starts false. The icon shows the present state while the label
  // names what a press will do.
  const bool gizli = !*goster;
  // The relative position makes this div the reference for the absolutely placed button.
  return div(cls("sifre-input"), style("position:relative"),
             bilesen(kit::Input, {.deger = pr.deger, .onDegisim = pr.onDegisim, .placeholder = pr.placeholder,
                                  .tip = gizli ? "password" : "text", .erisimEtiketi = pr.placeholder,
                                  .onGonder = pr.onGonder}),
             button(type("button"), cls("sifre-goz"), ariaLabel(gizli ? "Şifreyi göster" : "Şifreyi gizle"),
                    style("position:absolute;right:0;bottom:0;width:44px;height:44px;margin:8px -10px -10px;padding:12px;"
                          "background:none;border:0;color:inherit;cursor:pointer"),
                    onClick([goster] { goster.set(!*goster); }), goz(gizli)));
}

}  // namespace tabvela::screens::giris
