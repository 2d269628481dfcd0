/*
 * Draws a search field whose text belongs to the caller: typing and clearing both go out through
 * onDegis, and the field shows whatever deger comes back.
 */
#include "app/screens/odeme/arama_alani.h"

#include "app/ui/eleman.h"
#include "app/ui/kit/alan.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"

namespace tabvela::screens::odeme {

using namespace ui;

Node AramaAlani(Ctx&, const AramaAlaniProps& p) {
  Node o = div(cls("kapali-arama"), style(kit::Stil().ek("display", "flex").ek("gap", 6).ek("align-items", "center")),
               div(style(kit::Stil().ek("flex", "1").ek("min-width", "0")),
                   bilesen(kit::Input, kit::InputProps{.deger = p.deger, .onDegisim = p.onDegis, .placeholder = p.ipucu,
                                                       .tip = "search", .erisimEtiketi = p.ipucu})));
  // The clear button exists only while there is text, and it empties the field by reporting an
  // empty string like any other change.
  if (!p.deger.empty())
    o.cocukEkle(bilesen(kit::Buton, kit::ButonProps{.etiket = "✕", .onPress = [f = p.onDegis] { f(""); },
                                                   .tur = kit::ButonTur::sessiz}));
  return o;
}

}  // namespace tabvela::screens::odeme
