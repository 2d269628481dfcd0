/*
 * Builds checkbox, radio, switch-row and form-page nodes from props and the active palette.
 * Nothing here keeps state: a control draws the value it was given, reports a press through its
 * callback, and looks different once the caller renders it again with a new value. The box picture
 * and the label-with-hint block are shared helpers, so the single controls and the rows look
 * alike. Click handlers hold copies of what they need, because the props arrive by reference and a
 * click comes long after the build call has returned.
 */
#include "app/ui/kkit/form.h"

#include "app/ui/kit/rozet.h"

#include "app/ui/kkit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kkit {
namespace {

using tema::KOlcu;
using tema::KYazi;

// The picture is hidden from assistive technology, so the control around it has to carry the role
// and aria-checked. ek goes last in the style, which lets a caller override any declaration made
// here.
Node kutuResmi(const tema::Renkler& r, bool isaretli, bool kismi, const std::string& ek) {
  // Checked and partial boxes share the filled look; the sign inside tells them apart.
  const bool dolu = isaretli || kismi;
  // With border-box the 2px border counts inside the 18px, so empty and filled boxes take the same
  // room and a toggle does not move the text beside it.
  std::string st = "display:inline-flex;align-items:center;justify-content:center;flex:none;width:18px;height:18px;"
                   "box-sizing:border-box;border-radius:4px;font-size:13px;font-weight:800;line-height:1;border:2px solid " +
                   std::string(dolu ? r.aksanSecili : r.kenarGuclu) + ";background:" +
                   std::string(dolu ? r.aksanSecili : "transparent") + ";color:" + std::string(r.aksanMetin) + ";" + ek;
  // A full tick beats the partial state: with isaretli and kismi both true the box gets the
  // isaretli class and ✓. The dash appears for kismi alone.
  return span(cls("k-kutu"), clsIf("isaretli", isaretli), clsIf("kismi", kismi && !isaretli), attr("aria-hidden", "true"),
              style(st), isaretli ? "✓" : kismi ? "–" : "");
}

// min-width:0 lets the text column shrink and wrap inside a flex row instead of pushing the
// control out. An empty aciklama yields no node, so its 2px margin leaves no gap.
Node metinler(const tema::Renkler& r, const std::string& etiket, const std::string& aciklama) {
  return div(cls("k-satir-metin"), style("flex:1;min-width:0;"),
             div(cls("k-satir-etiket"), style("font-size:15px;font-weight:600;color:" + std::string(r.metin) + ";"), etiket),
             aciklama.empty() ? bos()
                              : div(cls("k-satir-aciklama"),
                                    style("font-size:13px;margin-top:2px;color:" + std::string(r.metinSoluk) + ";"),
                                    aciklama));
}

}  // namespace

Node KKutu(Ctx& c, const KKutuProps& p) { return kutuResmi(tema::useRenkler(c), p.isaretli, p.kismi, p.ust); }

Node KOnayKutusu(Ctx& c, const KOnayKutusuProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  // The native disabled attribute keeps a closed checkbox from being focused or clicked, so no
  // aria-disabled is needed here, unlike in KOnaySatir.
  Node b = button(cls("k-onay-kutusu"), type("button"), attr("role", "checkbox"),
                  attr("aria-checked", p.isaretli ? "true" : "false"), bayrak("disabled", p.kapali),
                  // The touch target reaches 14 beyond the box without moving the layout.
                  style(std::string("padding:14px;margin:-14px;border:0;background:transparent;display:inline-flex;") +
                        (p.kapali ? "opacity:0.4;" : "cursor:pointer;")),
                  kutuResmi(r, p.isaretli, false, ""));
  // The box picture is hidden from screen readers, so this label is the one source of the button's
  // name.
  if (!p.etiket.empty()) b.ozellikEkle("aria-label", p.etiket);
  if (!p.kapali && p.onDegis) {
    auto f = p.onDegis;
    // The value is fixed at build time. With isaretli false, a click reports true, and a second
    // click before the next render reports true again rather than false.
    const bool v = p.isaretli;
    b.isleyiciEkle("click", [f, v](const Olay&) { f(!v); });
  }
  return b;
}

// The whole row is the checkbox, so a press on the text counts as well as one on the box. The 2px
// top margin passed to kutuResmi lowers the box to sit level with the first text line.
Node KOnaySatir(Ctx& c, const KOnaySatirProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  Node n = div(cls("k-onay-satir"), attr("role", "checkbox"), attr("aria-checked", p.deger ? "true" : "false"),
               ariaLabel(p.etiket),
               style(std::string("display:flex;align-items:flex-start;gap:12px;padding:10px 0;") +
                     (p.kapali ? "opacity:0.4;" : "cursor:pointer;")),
               kutuResmi(r, p.deger, false, "margin-top:2px;"), metinler(r, p.etiket, p.aciklama));
  // A div has no native disabled state, so a closed row is announced through aria-disabled and
  // gets no click handler, even when onDegis is set.
  if (p.kapali) n.ozellikEkle("aria-disabled", "true");
  else if (p.onDegis) {
    auto f = p.onDegis;
    const bool v = p.deger;
    n.isleyiciEkle("click", [f, v](const Olay&) { f(!v); });
  }
  return n;
}

// The control keeps its natural width through flex:none while the text block takes the rest of the
// row.
Node KAnahtarSatir(Ctx& c, const KAnahtarSatirProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  return div(cls("k-anahtar-satir"), style("display:flex;align-items:center;gap:16px;padding:10px 0;"),
             metinler(r, p.etiket, p.aciklama), div(cls("k-kontrol"), style("flex:none;"), p.kontrol));
}

Node anahtarSatiri(const std::string& etiket, const std::string& aciklama, bool deger, ui::Islev<void(bool)> degis) {
  return bilesen(KAnahtarSatir,
                 KAnahtarSatirProps{.etiket = etiket,
                                    .aciklama = aciklama,
                                    .kontrol = bilesen(kit::Anahtar, kit::AnahtarProps{.deger = deger,
                                                                                       .onDegis = std::move(degis),
                                                                                       .erisimEtiketi = etiket})});
}

// The radio reports a bare press, also when it is already selected; the caller decides which of
// the group is secili. The dot is drawn by the border alone: 5px inside an 18px box leaves an 8px
// hole, 2px leaves 14px. The accessible name joins both texts, so "A" with hint "B" reads "A, B".
Node KRadyo(Ctx& c, const KRadyoProps& p) {
  const tema::Renkler& r = tema::useRenkler(c);
  auto f = p.onPress;
  return button(cls("k-radyo"), clsIf("secili", p.secili), type("button"), attr("role", "radio"),
                attr("aria-checked", p.secili ? "true" : "false"),
                ariaLabel(p.aciklama.empty() ? p.etiket : p.etiket + ", " + p.aciklama),
                style("display:flex;align-items:flex-start;gap:12px;width:100%;padding:10px 0;border:0;"
                      "background:transparent;text-align:left;cursor:pointer;"),
                span(style("flex:none;width:18px;height:18px;box-sizing:border-box;margin-top:2px;border-radius:999px;"
                           "border:" + std::string(p.secili ? "5px" : "2px") + " solid " +
                           std::string(p.secili ? r.aksanSecili : r.kenarGuclu) + ";")),
                metinler(r, p.etiket, p.aciklama), onClick([f] { if (f) f(); }));
}

// The page style covers the outer block, while the inner one caps the column at formKolonMax.
// baslik is used twice, as the last breadcrumb step and as the h1.
Node KFormSayfa(Ctx& c, const KFormSayfaProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  auto f = p.onKirinti;
  // The paragraph builder is written ui::p because the parameter p hides it inside this function.
  return div(cls("k-form-sayfa"), style(s.sayfa),
             div(style("max-width:" + px(tema::Kontrol.formKolonMax) + ";"),
                 nav(cls("k-kirinti"), ariaLabel("Konum"), style("display:flex;align-items:center;gap:8px;font-size:14px;margin-bottom:8px;"),
                     button(cls("k-kirinti-bag"), type("button"),
                            style("border:0;background:transparent;padding:0;cursor:pointer;font-size:14px;font-weight:600;color:" +
                                  std::string(r.aksanYazi) + ";"),
                            p.kirintiEtiketi, onClick([f] { if (f) f(); })),
                     span(style(s.soluk), "›"), span(cls("k-kirinti-su-an"), style(s.soluk), p.baslik)),
                 h1(cls("k-form-baslik"), style(yazi(KYazi.formBaslik) + "margin:0;color:" + std::string(r.metin) + ";"),
                    p.baslik),
                 p.aciklama.empty() ? bos() : ui::p(cls("k-form-aciklama"), style(s.altBaslik), p.aciklama),
                 p.baslikAlti, div(cls("k-form-govde"), style("margin-top:24px;display:flex;flex-direction:column;gap:24px;"), p.cocuk)));
}

Node KFormBolum(Ctx& c, const KFormBolumProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  // With cift the heading is a fixed 280px column that neither grows nor shrinks; otherwise it
  // stands above the card with a 10px gap.
  Node baslik = div(cls("k-bolum-baslik"), style(p.cift ? "flex:0 0 280px;" : "margin-bottom:10px;"),
                    h2(style("margin:0;font-size:17px;font-weight:700;color:" + std::string(r.metin) + ";"), p.etiket),
                    p.aciklama.empty() ? bos() : ui::p(style("margin:4px 0 0;font-size:13.5px;" + s.soluk), p.aciklama));
  // In the two-column form the card takes what is left: a 900px section gives 900 - 280 - 32 =
  // 588px. The padding follows s.kart, so it wins over one set there.
  Node kart = div(cls("k-form-kart"), style(s.kart + "padding:" + px(KOlcu.yatayDolgu) + ";" + (p.cift ? "flex:1;min-width:0;" : "")),
                  p.cocuk);
  return section(cls("k-form-bolum"), clsIf("cift", p.cift), style(p.cift ? "display:flex;gap:32px;align-items:flex-start;" : ""),
                 std::move(baslik), std::move(kart));
}

// An error takes the place of the hint, so at most one line stands under the field, and the hint
// returns once hata is empty. role="alert" makes screen readers announce the error when it
// appears.
Node KAlan(Ctx& c, const KAlanProps& p) {
  const KStil s = useKStil(c);
  const tema::Renkler& r = *s.r;
  return div(cls("k-alan"), style("display:flex;flex-direction:column;gap:6px;margin-bottom:16px;"),
             p.etiket.empty() ? bos()
                              : label(cls("k-alan-etiket"), style("font-size:14px;font-weight:600;color:" + std::string(r.metinAcik) + ";"),
                                      p.etiket),
             p.cocuk,
             !p.hata.empty() ? div(cls("k-alan-hata"), attr("role", "alert"),
                                   style("font-size:13px;color:" + std::string(r.kirmiziYazi) + ";"), p.hata)
             : !p.ipucu.empty() ? div(cls("k-alan-ipucu"), style("font-size:13px;" + s.soluk), p.ipucu)
                                : bos());
}

// An h2, so that it ranks below the h1 of KFormSayfa or KListeSayfa.
Node KSekmeBaslik(Ctx& c, const KSekmeBaslikProps& p) {
  const KStil s = useKStil(c);
  return div(cls("k-sekme-baslik"), style("margin-bottom:16px;"),
             h2(style("margin:0;font-size:22px;font-weight:800;color:" + std::string(s.r->metin) + ";"), p.baslik),
             p.aciklama.empty() ? bos() : ui::p(style("margin:4px 0 0;font-size:14.5px;" + s.soluk), p.aciklama));
}

}  // namespace tabvela::ui::kkit
