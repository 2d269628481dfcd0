/*
 * Builds a stepper around a number the caller owns: the buttons compute the next value from
 * simdiki, keep it within the optional bounds and hand it to onDegis. The text shown is deger,
 * passed separately, so the caller has to keep the two in step.
 */
#include "app/ui/kit/sayi_adimi.h"

#include "app/ui/kit/buton.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/tema.h"

namespace tabvela::ui::kit {

Node sayiAdimi(const tema::Renkler& r, const SayiAdimiProps& p) {
  const int64_t n = p.simdiki;
  const bool altta = p.enAz && n <= *p.enAz, ustte = p.enCok && n >= *p.enCok;
  auto degis = p.onDegis;
  // Holds the number and bounds of this render. A start outside the bounds is pulled back in: 12
  // with a maximum of 10 steps down to 11, is clamped and reports 10. At a bound the result equals
  // n and nothing is reported.
  auto adim = [degis, n, enAz = p.enAz, enCok = p.enCok](int64_t fark) {
    int64_t y = n + fark;
    if (enAz && y < *enAz) y = *enAz;
    if (enCok && y > *enCok) y = *enCok;
    if (y != n && degis) degis(y);
  };
  Node deger = strong(style(Stil()
                                .ek("min-width", p.buyuk ? 40 : 48)
                                .ek("text-align", "center")
                                .ek("font-size", p.buyuk ? 22 : 16)
                                .ek("font-weight", "700")
                                .ek("color", r.metin)
                                .ek("white-space", "nowrap")),
                      p.deger);
  if (!p.etiket.empty()) deger.ozellikEkle("aria-label", p.etiket);
  if (!p.veriAdi.empty()) deger.ozellikEkle(p.veriAdi, p.veri);
  Node n2 = div(cls("kit-sayi-adimi"),
                style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8).ek("flex-wrap", "wrap")));
  if (!p.etiket.empty())
    n2.cocukEkle(span(style(Stil().ek("flex", "1 1 110px").ek("min-width", 0).ek("color", r.metin)
                              .ek("overflow-wrap", "anywhere")),
                      p.etiket));
  // The buttons and the value share an inner row, so when the outer one wraps they move below the
  // label together.
  n2.cocukEkle(div(style(Stil().ek("display", "flex").ek("align-items", "center").ek("gap", 8)),
                   bilesen(Buton, {.etiket = "−", .onPress = [adim] { adim(-1); }, .tur = ButonTur::ikincil,
                                   .disabled = altta}),
                   std::move(deger),
                   bilesen(Buton, {.etiket = "+", .onPress = [adim] { adim(1); }, .tur = ButonTur::ikincil,
                                   .disabled = ustte})));
  return n2;
}

}  // namespace tabvela::ui::kit
