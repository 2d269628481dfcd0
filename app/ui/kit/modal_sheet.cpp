/*
 * Builds a modal sheet: a backdrop, a dialog box with header, scrolling body and optional fixed
 * parts, and a confirm layer inside the same root. The props choose one of four shapes, which
 * decides the box's position, size and entry animation. The close action is reached from the close
 * control, the backdrop, the system back and the "kapat" event; the last two read it through a ref
 * refreshed in each render. Fields in the body share one focus register through the context.
 */
#include "app/ui/kit/modal_sheet.h"

#include <memory>

#include "app/ui/kit/hata_odak.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/stil.h"
#include "app/ui/geri.h"
#include "app/ui/onay.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

using namespace tema;

namespace {

// Bottom sheet, centred card, full screen and panel at the right edge.
enum class Bicim { alt, kart, tamEkran, yanPanel };

// The order of the tests sets the precedence: a side panel wins over full screen, and full screen
// over the card. With darTamEkran set, the sheet is a card when genis is true and full screen when
// it is not.
Bicim bicim(const ModalSheetProps& p) {
  if (p.yanPanel) return Bicim::yanPanel;
  if (p.tamEkran || (p.darTamEkran && !p.genis)) return Bicim::tamEkran;
  if (p.genis) return Bicim::kart;
  return Bicim::alt;
}

// A text button for the header, used for the close link and the right-hand action.
Node metinDugme(std::string etiket, std::string_view renk, const Eylem& e, bool pasif, const char* sinif) {
  Node b = button(cls(std::string("kit-sheet-metin ") + sinif), type("button"), bayrak("disabled", pasif),
                  style(Stil()
                            .ek("background", "none")
                            .ek("border", "none")
                            .ek("padding", "8px 4px")
                            .ek("min-height", 44)
                            .ek("min-width", 44)
                            .ek("color", renk)
                            .ek("font-family", "inherit")
                            .ekIf(pasif, "opacity", "0.45")
                            .yazi(Yazi.govdeGuclu)),
                  std::move(etiket));
  // A disabled button gets no handler at all, besides its disabled attribute.
  if (e && !pasif) b.isleyiciEkle("click", e.fn());
  return b;
}

}  // namespace

Node ModalSheet(Ctx& c, const ModalSheetProps& p) {
  const Renkler& r = useRenkler(c);
  // The register goes to the fields below through the context; its talep grants only the first
  // caller in a render pass, so one field at most takes the focus.
  const auto& kayit = c.useMemo([] { return std::make_shared<HataOdakKaydi>(); });
  const Bicim b = bicim(p);
  // The system back closes the sheet as its close control would.
  auto& kapat = c.useRef<Eylem>();
  // Refreshed in every render, so callbacks registered earlier run the latest close action instead
  // of the one they were created with.
  kapat.current = p.onKapat;
  auto* kapatp = &kapat;
  // Registers the sheet as a layer for the system back and hands back a cleanup that releases it
  // by its number.
  c.useEffect([kapatp] {
    const std::uint64_t no = geriKatmaniKaydet(GeriSirasi::sayfa, [kapatp] {
      // Without a close action the layer answers false and changes nothing.
      if (!kapatp->current) return false;
      kapatp->current();
      return true;
    });
    return [no] { geriKatmaniBirak(no); };
  });

  // The part of the box's style that all shapes share; the switch adds position and size.
  Stil kutu;
  kutu.ek("position", "absolute")
      .ek("display", "flex")
      .ek("flex-direction", "column")
      .ek("box-sizing", "border-box")
      .ek("background", p.sayfaKip ? r.sayfaZemin : r.yuzey)
      .ek("color", r.metin)
      .ek("box-shadow", golge.modal);
  const char* animasyon = "kit-sheet-kay";
  switch (b) {
    case Bicim::alt:
      // Only the top corners are rounded, as the box sits on the bottom edge of the screen.
      kutu.ek("left", "0").ek("right", "0").ek("bottom", "0").ek("max-height", "88%").ek("border-radius",
                                                                                      px(Yaricap.lg) + " " + px(Yaricap.lg) + " 0 0");
      break;
    case Bicim::kart:
      // left and top place the box's corner at the middle, and the transform pulls it back by half
      // its own size. The width leaves 16px free on each side until enGenis caps it: 368px on a
      // 400px screen, if enGenis allows that much.
      kutu.ek("left", "50%")
          .ek("top", "50%")
          .ek("transform", "translate(-50%,-50%)")
          .ek("width", "calc(100% - 32px)")
          .ek("max-width", p.enGenis)
          .ek("max-height", "92%")
          .ek("border-radius", Yaricap.lg);
      animasyon = "kit-sheet-sol";
      break;
    case Bicim::tamEkran:
      kutu.ek("inset", "0");
      animasyon = "kit-sheet-sol";
      break;
    case Bicim::yanPanel:
      // Fixed to the top, right and bottom, so it fills the height; max-width keeps it on screen
      // where enGenis is wider than the screen.
      kutu.ek("top", "0").ek("right", "0").ek("bottom", "0").ek("width", p.enGenis).ek("max-width", "100%");
      animasyon = "kit-sheet-yan";
      break;
  }

  // Header: a text close link at the left with a centred title, or the
  // title at the left and the close icon at the right.
  const bool metinKapat = !p.kapatEtiketi.empty();
  Node basliklar = div(cls("kit-sheet-basliklar"),
                       style(Stil().ek("flex", "1").ek("min-width", "0").ekIf(metinKapat, "text-align", "center")),
                       p.ustEtiket.empty() ? bos()
                                           : div(style(Stil().ek("color", r.metinSoluk).yazi(Yazi.ipucu)), p.ustEtiket),
                       h2(cls("kit-iki-satir"), style(Stil().ek("margin", "0").yazi(Yazi.altBaslik)), p.baslik),
                       p.alt.empty() ? bos()
                                     : div(style(Stil().ek("margin-top", 2).ek("color", r.metinSoluk).yazi(Yazi.yardimci)), p.alt));
  Node sol = metinKapat ? metinDugme(p.kapatEtiketi, p.kapatKirmizi ? r.kirmiziYazi : r.aksanYazi, p.onKapat, false,
                                     "kit-sheet-kapat")
                        : bos();
  // Collects the right side in order: the text action, the extra buttons, then the close icon when
  // there is no text link.
  Node sag = parca();
  if (!p.sagEtiket.empty()) sag.cocukEkle(metinDugme(p.sagEtiket, r.aksanYazi, p.onSag, p.sagPasif, "kit-sheet-sag"));
  if (p.sagDugmeler.tur() != Node::Tur::Bos)
    sag.cocukEkle(div(cls("kit-sheet-sag-dugmeler"), style(Stil().ek("display", "flex").ek("gap", Bosluk.xs)), p.sagDugmeler));
  if (!metinKapat) {
    // Inside this block kapat is the button node and hides the ref of the same name.
    Node kapat = button(cls("kit-sheet-kapat"), type("button"), ariaLabel("Kapat"),
                        style(Stil()
                                  .ek("width", 44)
                                  .ek("height", 44)
                                  .ek("display", "flex")
                                  .ek("align-items", "center")
                                  .ek("justify-content", "center")
                                  .ek("background", "none")
                                  .ek("border", "none")
                                  .ek("color", r.metinSoluk)),
                        ikon("KapatIkon", r.metinSoluk));
    if (p.onKapat) kapat.isleyiciEkle("click", p.onKapat.fn());
    sag.cocukEkle(std::move(kapat));
  }
  // With a text close link the right side keeps the title centred.
  Stil sagStil;
  // The left side has the same minimum of 64, so the title is centred as long as neither side
  // needs more room than that.
  sagStil.ek("display", "flex").ek("align-items", "center").ek("gap", Bosluk.xs).ekIf(metinKapat, "min-width", 64).ekIf(
      metinKapat, "justify-content", "flex-end");
  Node ustBas = header(cls("kit-sheet-baslik"),
                       style(Stil()
                                 .ek("display", "flex")
                                 .ek("align-items", "center")
                                 .ek("gap", Bosluk.sm)
                                 .ek("padding", "12px 12px 12px 16px")
                                 .ek("border-bottom", kenarlik(r.kenar))),
                       metinKapat ? div(style(Stil().ek("min-width", 64)), std::move(sol)) : bos(), std::move(basliklar),
                       div(style(sagStil), std::move(sag)));

  // min-height 0 lets this flex child become smaller than its content; without it a long body
  // would push past the box's maximum height instead of scrolling.
  Node govde = div(cls("kit-sheet-govde"),
                   style(Stil().ek("flex", "1").ek("overflow-y", "auto").ek("padding", Bosluk.lg).ek("min-height", "0")),
                   saglayici(HataOdakBaglami, kayit, p.cocuk));
  // A new key is a new element for the page's patcher, whose scroll starts at the top.
  if (!p.kaydirmaAnahtari.empty()) govde.anahtar("govde-" + p.kaydirmaAnahtari);

  // A sibling placed before the box, so the box paints over it and a click inside the box does not
  // bubble to the backdrop's close handler.
  Node perde = div(cls("kit-sheet-perde"),
                   style(Stil().ek("position", "absolute").ek("inset", "0").ek("background", tint("#000000", 0.45))));
  if (p.onKapat) perde.isleyiciEkle("click", p.onKapat.fn());

  // The z-index of 50 is above the undo bar's 40. Empty ustSabit and altAksiyon leave out their
  // wrappers too, so no stray border or padding shows.
  Node kok = div(cls("kit-sheet"), attr("data-sheet", ""),
                 style(Stil().ek("position", "fixed").ek("inset", "0").ek("z-index", "50")), std::move(perde),
                 // Focusable, so the page's glue can move the focus into the sheet on opening.
                 div(cls(std::string("kit-sheet-kutu ") + animasyon), attr("role", "dialog"), attr("aria-modal", "true"),
                     attr("tabindex", "-1"), style(kutu), std::move(ustBas),
                     p.ustSabit.tur() == Node::Tur::Bos ? bos() : div(cls("kit-sheet-ust-sabit"), p.ustSabit), std::move(govde),
                     p.altAksiyon.tur() == Node::Tur::Bos
                         ? bos()
                         : div(cls("kit-sheet-alt"),
                               style(Stil().ek("padding", Bosluk.md).ek("border-top", kenarlik(r.kenar)).ek("background", r.yuzey)),
                               p.altAksiyon)),
                 bilesen(OnayKatmani, OnayKatmaniProps{.ic = true}));
  // Escape closes the top sheet: the glue sends "kapat" to the last one on the page.
  if (p.onKapat)
    kok.isleyiciEkle("kapat", [kapatp](const Olay&) {
      // Checked again at the time of the event, because a later render may have put an empty
      // action in the ref.
      if (kapatp->current) kapatp->current();
    });
  return kok;
}

}  // namespace tabvela::ui::kit
