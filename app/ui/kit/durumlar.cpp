/*
 * Fills a whole area when there is no content to show: an empty state, a spinner, or a message
 * about missing permission. The empty state first asks whether the initial load still runs and
 * stays blank until it is over. The permission state offers a button that leaves the page through
 * the router.
 */
#include "app/ui/kit/durumlar.h"

#include "app/ui/ilk_yukleme.h"
#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"
#include "app/ui/yonlendirici.h"

namespace tabvela::ui::kit {

using namespace tema;

Node BosDurum(Ctx& c, const BosDurumProps& p) {
  const Renkler& r = useRenkler(c);
  const bool bekle = ui::useIlkYuklemeSuruyor(c);
  // Keeps the 160 minimum of the full state, which limits the jump when the text appears.
  if (bekle) return div(cls("kit-bos-durum"), attr("data-bekliyor", ""), style(Stil().ek("min-height", 160)));
  Stil s;
  s.ek("min-height", 160)
      .ek("box-sizing", "border-box")
      .ek("display", "flex")
      .ek("flex-direction", "column")
      .ek("align-items", "center")
      .ek("justify-content", "center")
      .ek("gap", Bosluk.sm)
      .ek("padding", Bosluk.xxl)
      .ek("text-align", "center");
  // zeminsiz drops the card look as a whole; spacing, padding and minimum height stay.
  if (!p.zeminsiz) s.ek("background", r.yuzey).ek("border", kenarlik(r.kenar)).ek("border-radius", Yaricap.md);
  return div(cls("kit-bos-durum"), style(s),
             ui::p(style(Stil().ek("margin", "0").ek("color", r.metin).yazi(Yazi.onemli)), p.baslik),
             p.alt.empty() ? bos() : ui::p(style(Stil().ek("margin", "0").ek("color", r.metinSoluk).yazi(Yazi.govde)), p.alt),
             p.aksiyon.tur() == Node::Tur::Bos ? bos() : div(style(Stil().ek("margin-top", Bosluk.sm)), p.aksiyon));
}

// The ring has one edge in the accent colour, which is what makes a turn visible; the inline style
// sets no motion. border-top-color must follow the border shorthand, which would otherwise reset
// it. role and aria-busy tell a screen reader what the ring shows by sight.
Node Yukleniyor(Ctx& c) {
  const Renkler& r = useRenkler(c);
  return div(cls("kit-yukleniyor"), attr("role", "status"), attr("aria-busy", "true"),
             style(Stil()
                       .ek("display", "flex")
                       .ek("align-items", "center")
                       .ek("justify-content", "center")
                       .ek("flex", "1")
                       .ek("min-height", "100%")
                       .ek("background", r.zemin)),
             div(cls("kit-donen"), style(Stil()
                                             .ek("width", 32)
                                             .ek("height", 32)
                                             .ek("border-radius", "50%")
                                             .ek("border", kenarlik(r.kenar, 3))
                                             .ek("border-top-color", r.aksan))));
}

Node YetkiYok(Ctx& c, const YetkiYokProps& p) {
  const Renkler& r = useRenkler(c);
  return div(cls("kit-yetki-yok"),
             style(Stil()
                       .ek("display", "flex")
                       .ek("flex-direction", "column")
                       .ek("align-items", "center")
                       .ek("justify-content", "center")
                       .ek("gap", Bosluk.lg)
                       .ek("padding", Bosluk.xxl)
                       .ek("text-align", "center")),
             ui::p(style(Stil().ek("margin", "0").ek("color", r.metinAcik).yazi(Yazi.govde)), p.mesaj),
             bilesen(Buton, {.etiket = "Masalara dön", .onPress = [] {
                               // Without a router the tap does nothing. The route is replaced and
                               // not added, so the refused page does not stay behind as a step to
                               // go back to.
                               if (Yonlendirici* y = yonlendirici()) y->replace("/masalar");
                             },
                             .tur = ButonTur::ikincil}));
}

}  // namespace tabvela::ui::kit
