// The check square of a selectable row (20 × 20, the accent colour with a
// tick when checked): the row itself is the control, the square shows it.
#pragma once

#include "app/ui/eleman.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/olcu.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::kit {

inline Node isaretKutusu(const tema::Renkler& r, bool secili) {
  return span(cls("kit-isaret-kutusu"), attr("aria-hidden", "true"),
              style(Stil()
                        .ek("width", 20)
                        .ek("height", 20)
                        .ek("flex", "none")
                        .ek("display", "inline-flex")
                        .ek("align-items", "center")
                        .ek("justify-content", "center")
                        .ek("box-sizing", "border-box")
                        .ek("border-radius", tema::Yaricap.xs)
                        .ek("border", kenarlik(secili ? r.aksan : r.kenarGuclu, 2))
                        .ek("background", secili ? r.aksan : "transparent")
                        .ek("color", r.aksanMetin)
                        .yazi(tema::Yazi.ipucu)),
              secili ? "✓" : "");
}

}  // namespace tabvela::ui::kit
