/*
 * Builds the parts of a settings screen: a card, a separator and a row of items set side by side.
 * Card and row each get an outer kit-ayar-kap element around the one that is laid out.
 */
#include "app/ui/kit/ayar.h"

#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

// Each explanation line becomes its own paragraph. Without a title the heading is left out, but
// the content keeps its top margin.
Node AyarBolumu(Ctx& c, const AyarBolumuProps& p) {
  const Renkler& r = useRenkler(c);
  Node aciklama = parca();
  for (const auto& satir : p.aciklama)
    aciklama.cocukEkle(ui::p(style(Stil().ek("margin", "4px 0 0").ek("color", r.metinSoluk).yazi(Yazi.yardimci)), satir));
  return div(cls("kit-ayar-kap"),
             section(cls("kit-ayar-bolumu"),
                     style(Stil().ek("background", r.yuzey).ek("border", kenarlik(r.kenar)).ek("border-radius", Yaricap.md).ek("color", r.metin)),
                     p.baslik.empty() ? bos() : h2(style(Stil().ek("margin", "0").yazi(Yazi.onemli)), p.baslik), std::move(aciklama),
                     div(cls("kit-ayar-icerik"), style(Stil().ek("margin-top", Bosluk.md)), p.cocuk)));
}

Node AyarAyrac(Ctx& c) {
  const Renkler& r = useRenkler(c);
  return div(cls("kit-ayar-ayrac"), attr("role", "separator"),
             style(Stil().ek("height", 1).ek("background", r.kenar).ek("margin", "12px 0")));
}

// The number of children is not checked; each one is wrapped, also beyond two.
Node AyarIkili(Ctx&, const AyarIkiliProps& p) {
  Node ikili = div(cls("kit-ayar-ikili"));
  for (const auto& n : p.cocuklar) ikili.cocukEkle(div(cls("kit-ayar-ikili-oge"), n));
  return div(cls("kit-ayar-kap"), std::move(ikili));
}

}  // namespace tabvela::ui::kit
