/*
 * Styles a surface card around the given child, with the colours common to both forms set first
 * and the edge and spacing chosen after.
 */
#include "app/ui/kit/kart.h"

#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

Node Kart(Ctx& c, const KartProps& p) {
  const Renkler& r = useRenkler(c);
  Stil s;
  s.ek("background", r.yuzey).ek("color", r.metin).ek("box-sizing", "border-box");
  // Either form drops its padding to 0 with sifirPadding.
  if (p.yukselti)
    s.ek("border-radius", Yaricap.lg).ek("box-shadow", golge.kart).ek("padding", p.sifirPadding ? 0 : Bosluk.lg + 2);
  else
    s.ek("border-radius", Yaricap.md).ek("border", kenarlik(r.kenar)).ek("padding", p.sifirPadding ? 0 : Bosluk.lg);
  return div(cls("kit-kart"), style(s), p.cocuk);
}

}  // namespace tabvela::ui::kit
