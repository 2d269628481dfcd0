#include "app/screens/odeme/parcalar.h"

#include <cstdio>

#include "app/base/para.h"
#include "app/ui/kit/stil.h"

namespace tabvela::screens::odeme {

using namespace ui;
using base::formatKurus;
using kit::Stil;

std::string kurussuz(int64_t k) { return formatKurus(k, {.kurussuz = k % 100 == 0}); }

std::string adetMetni(double adet) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", adet);
  return b;
}

Node Satir(const tema::Renkler& r, std::string sol, std::string sag, bool kalin) {
  return div(style(Stil().ek("display", "flex").ek("justify-content", "space-between").ek("gap", 8).ek("padding", "6px 0")
                       .ek("color", r.metin).ekIf(kalin, "font-weight", "700")),
             span(std::move(sol)), span(style(Stil().ek("white-space", "nowrap")), std::move(sag)));
}

Node Kutu(const tema::Renkler& r, Node icerik, const std::string& sinif) {
  return div(cls("odeme-kutu " + sinif),
             style(Stil().ek("background", r.yuzey).ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 12)
                       .ek("padding", 14).ek("display", "flex").ek("flex-direction", "column").ek("gap", 8)
                       .ek("min-width", "0")),
             std::move(icerik));
}

Node TutarKarti(const tema::Renkler& r, const std::string& baslik, int64_t tutar, const std::string& ipucu,
                kit::Eylem ac, const std::string& veri) {
  return button(type("button"), attr("data-tutar", veri), onClick(ac.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("width", "100%")
                          .ek("background", r.yuzey2).ek("border", kit::kenarlik(r.kenar)).ek("border-radius", 10)
                          .ek("padding", "10px 12px").ek("color", r.metin).ek("display", "flex")
                          .ek("justify-content", "space-between").ek("align-items", "center").ek("gap", 8)),
                span(style(Stil().ek("display", "flex").ek("flex-direction", "column")),
                     strong(baslik), small(style(Stil().ek("color", r.metinSoluk)), ipucu)),
                strong(style(Stil().ek("font-size", 20)), formatKurus(tutar)));
}

Node Cip(const tema::Renkler& r, const std::string& etiket, bool secili, kit::Eylem bas, const std::string& veri,
         bool pasif) {
  return button(type("button"), attr("data-cip", veri.empty() ? etiket : veri), bayrak("disabled", pasif),
                onClick(bas.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", pasif ? "default" : "pointer")
                          .ek("padding", "8px 12px").ek("border-radius", 999).ek("min-height", 36)
                          .ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenarGuclu))
                          .ek("background", secili ? r.aksanSecili : r.yuzey).ek("color", secili ? r.aksanMetin : r.metin)
                          .ek("font-weight", "600").ekIf(pasif, "opacity", "0.5")),
                etiket);
}

Node Ipucu(const tema::Renkler& r, std::string metin) {
  return small(style(Stil().ek("color", r.metinSoluk)), std::move(metin));
}

}  // namespace tabvela::screens::odeme
