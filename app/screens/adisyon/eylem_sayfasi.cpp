/*
 * Builds a modal sheet from plain data: the caller's own node first, then label and value facts,
 * then titled sections of action buttons. The button row is a separate function that takes its
 * colours and values as arguments and uses no hooks, so other sheets can draw the same row. The
 * sheet wraps each action's handler so that pressing it also closes the sheet.
 */
#include "app/screens/adisyon/eylem_sayfasi.h"

#include "app/ui/eleman.h"
#include "app/ui/kit/modal_sheet.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::screens::adisyon {

using namespace ui;
using kit::Stil;

Node sayfaSatiri(const tema::Renkler& r, const SayfaSatiri& s) {
  const bool secili = s.secili, pasif = s.pasif;
  auto bas = s.onPress;
  // An empty handler is allowed: the row is still drawn and a click does nothing.
  Node n = button(type("button"), cls(s.sinif), attr(s.veriAdi, s.veri), bayrak("disabled", pasif),
                  onClick([bas] { if (bas) bas(); }),
                  style(Stil()
                            .ek("display", "flex")
                            .ek("flex-direction", "column")
                            .ek("align-items", "flex-start")
                            .ek("gap", 2)
                            .ek("width", "100%")
                            .ek("min-height", 48)
                            .ek("padding", "10px 12px")
                            .ek("background", secili ? r.aksanZemin : r.yuzey)
                            .ek("color", r.metin)
                            .ek("border", kit::kenarlik(secili ? r.aksan : r.kenar))
                            .ek("border-radius", tema::Yaricap.md)
                            .ek("font", "inherit")
                            .ek("text-align", "left")
                            .ek("cursor", pasif ? "default" : "pointer")
                            .ekIf(pasif, "opacity", "0.6")),
                  span(style(Stil().ek("font-weight", "600")), s.etiket));
  if (!s.alt.empty()) n.cocukEkle(span(style(Stil().ek("font-size", 13).ek("color", r.metinAcik)), s.alt));
  // Set for choices only, so a screen reader does not announce a plain action as a toggle that is
  // off.
  if (s.secimli) n.ozellikEkle("aria-pressed", secili ? "true" : "false");
  return n;
}

Node EylemSayfasi(Ctx& c, const EylemSayfasiProps& p) {
  const auto& r = tema::useRenkler(c);
  Node govde = div(cls("eylem-sayfasi"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 12)
                                                  .ek("color", r.metin)));
  govde.cocukEkle(p.ust);
  if (!p.bilgiler.empty()) {
    Node bilgi = div(cls("eylem-bilgiler"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 4)));
    for (const auto& [ad, deger] : p.bilgiler)
      bilgi.cocukEkle(div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8)
                                    .ek("font-size", 14)),
                          span(style(Stil().ek("color", r.metinAcik)), ad), span(deger)));
    govde.cocukEkle(std::move(bilgi));
  }
  bool eylemVar = false;
  auto kapat = p.onKapat;
  for (const auto& b : p.bolumler) {
    // A section without actions leaves no heading behind and does not count as content for the
    // empty text below.
    if (b.eylemler.empty()) continue;
    eylemVar = true;
    Node bolum = div(cls("eylem-bolumu"), style(Stil().ek("display", "flex").ek("flex-direction", "column").ek("gap", 6)),
                     div(style(Stil().ek("font-size", 13).ek("font-weight", "700").ek("color", r.metinAcik)
                                   .ek("text-transform", "uppercase")),
                         b.baslik));
    for (const auto& e : b.eylemler) {
      auto bas = e.onPress;
      // The optional carries two facts: none makes a plain action, false a choice that is not
      // pressed, true a pressed one.
      Node dugme = sayfaSatiri(r, {.sinif = "eylem-satiri", .veriAdi = "data-eylem", .veri = e.etiket,
                                   .etiket = e.etiket, .alt = e.alt, .secimli = e.secili.has_value(),
                                   .secili = e.secili.value_or(false), .pasif = e.pasif,
                                   .onPress = [kapat, bas] {
                                     // Closing comes first: if the action opens another sheet
                                     // through the same state, closing afterwards would shut the
                                     // new one.
                                     if (kapat) kapat();
                                     if (bas) bas();
                                   }});
      // The label is also the row's key, so two actions with the same label in one section would
      // share a key.
      bolum.cocukEkle(std::move(dugme).anahtar(e.etiket));
    }
    govde.cocukEkle(std::move(bolum).anahtar(b.baslik));
  }
  // The empty text needs all three: no section with an action, a text to show and no node from the
  // caller. Facts alone do not suppress it, so a sheet can show both facts and this text.
  if (!eylemVar && !p.bosMetin.empty() && p.ust.tur() == Node::Tur::Bos)
    govde.cocukEkle(ui::p(style(Stil().ek("margin", 0).ek("color", r.metinAcik)), p.bosMetin));
  return bilesen(kit::ModalSheet, {.baslik = p.baslik, .onKapat = [kapat] { if (kapat) kapat(); },
                                   .cocuk = std::move(govde)});
}

}  // namespace tabvela::screens::adisyon
