/*
 * Lays out a page's heading in one of two forms, chosen by kompakt, with the title, subtitle and
 * actions passed in. Both put title and actions in a wrapping flex row, styled for the actions by
 * sagStil, so a narrow screen moves the actions below the title. The forms differ in type sizes,
 * in the icon square, which only the full one draws, and in what happens when there is nothing to
 * show.
 */
#include "app/ui/kit/sayfa_basligi.h"

#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

// The actions: beside the title while they fit, else on a line of their own
// under it (a phone), never past the screen's edge.
std::string sagStil() {
  // The automatic left margin keeps the actions at the right even on a line of their own; the
  // width limit makes a long row wrap inside the heading.
  return Stil()
      .ek("display", "flex")
      .ek("flex-wrap", "wrap")
      .ek("justify-content", "flex-end")
      .ek("gap", Bosluk.sm)
      .ek("margin-left", "auto")
      .ek("max-width", "100%");
}

}  // namespace

// In the compact form a subtitle alone does not count: without title and actions the result is
// empty even when alt is set. The full form always draws its title element.
Node SayfaBasligi(Ctx& c, const SayfaBasligiProps& p) {
  const Renkler& r = useRenkler(c);
  const bool sagVar = p.sag.tur() != Node::Tur::Bos;
  if (p.kompakt) {
    if (p.baslik.empty() && !sagVar) return bos();
    return header(
        cls("kit-sayfa-basligi"),
        style(Stil()
                  .ek("display", "flex")
                  .ek("flex-wrap", "wrap")
                  .ek("align-items", "center")
                  .ek("gap", Bosluk.lg)
                  .ek("margin-bottom", Bosluk.lg)),
        div(style(Stil().ek("flex", "1 1 180px").ek("min-width", "0")),
            p.baslik.empty() ? bos()
                             : h1(cls("kit-iki-satir"),
                                  style(Stil().ek("margin", "0").ek("color", r.metin).yazi(KYazi.sayfaBaslik)), p.baslik),
            p.alt.empty() ? bos()
                          : ui::p(style(Stil().ek("margin", "4px 0 0").ek("color", r.metinSoluk).yazi(KYazi.hucre)), p.alt)),
        sagVar ? div(cls("kit-sayfa-basligi-sag"),
                     style(sagStil()), p.sag)
               : bos());
  }
  // Of the 56 pixels 36 are pulled up over whatever lies above, which leaves 20 in the heading's
  // own flow.
  Node kare = bos();
  if (p.ikonGoster && !p.ikon.empty())
    kare = div(cls("kit-sayfa-ikon"),
               style(Stil()
                         .ek("width", 56)
                         .ek("height", 56)
                         .ek("margin-top", -36)
                         .ek("margin-bottom", Bosluk.md)
                         .ek("border-radius", Yaricap.lg)
                         .ek("background", r.aksan)
                         .ek("box-shadow", golge.ikon)
                         .ek("display", "flex")
                         .ek("align-items", "center")
                         .ek("justify-content", "center")),
               ikon(p.ikon, r.aksanMetin, 28));
  return header(cls("kit-sayfa-basligi tam"), style(Stil().ek("margin-bottom", Bosluk.lg)), std::move(kare),
                div(style(Stil().ek("display", "flex").ek("flex-wrap", "wrap").ek("align-items", "center").ek("gap", Bosluk.lg)),
                    h1(cls("kit-iki-satir"),
                       style(Stil().ek("flex", "1 1 180px").ek("min-width", "0").ek("margin", "0").ek("color", r.metin).yazi(Yazi.baslik)),
                       p.baslik),
                    sagVar ? div(style(sagStil()), p.sag) : bos()),
                p.alt.empty() ? bos()
                              : ui::p(style(Stil().ek("margin", "4px 0 0").ek("color", r.metinSoluk).yazi(Yazi.govde)), p.alt));
}

}  // namespace tabvela::ui::kit
