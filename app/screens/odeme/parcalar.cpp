#include "app/screens/odeme/parcalar.h"

#include <cstdio>

#include "app/base/para.h"
#include "app/ui/kit/ikon.h"
#include "app/ui/kit/sayfa_basligi.h"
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
                          .ek("padding", "10px 12px").ek("min-height", tema::DOKUNMA_MIN).ek("color", r.metin).ek("display", "flex")
                          .ek("justify-content", "space-between").ek("align-items", "center").ek("gap", 8)),
                span(style(Stil().ek("display", "flex").ek("flex-direction", "column")),
                     strong(baslik), small(style(Stil().ek("color", r.metinSoluk)), ipucu)),
                strong(style(Stil().ek("font-size", 20).ek("white-space", "nowrap")), formatKurus(tutar)));
}

Node Cip(const tema::Renkler& r, const std::string& etiket, bool secili, kit::Eylem bas, const std::string& veri,
         bool pasif) {
  return button(type("button"), attr("data-cip", veri.empty() ? etiket : veri), bayrak("disabled", pasif),
                onClick(bas.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", pasif ? "default" : "pointer")
                          .ek("display", "inline-flex").ek("align-items", "center").ek("justify-content", "center")
                          .ek("padding", "8px 12px").ek("border-radius", 999)
                          .ek("min-height", tema::DOKUNMA_MIN).ek("min-width", tema::DOKUNMA_MIN)
                          .ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenarGuclu))
                          .ek("background", secili ? r.aksanSecili : r.yuzey).ek("color", secili ? r.aksanMetin : r.metin)
                          .ek("font-weight", "600").ekIf(pasif, "opacity", "0.5")),
                etiket);
}

Node YontemDugmesi(const tema::Renkler& r, const std::string& etiket, const std::string& ikon, bool secili,
                   kit::Eylem bas, const std::string& veri, bool sade) {
  const std::string_view metin = secili ? r.aksanMetin : r.metin;
  Stil s = Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", "pointer").ek("border-radius", 10)
               .ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenarGuclu))
               .ek("background", secili ? r.aksanSecili : r.yuzey).ek("color", metin).ek("font-weight", "600")
               .ek("display", "flex").ek("align-items", "center").ek("gap", 10).ek("min-width", "0")
               .ek("overflow-wrap", "anywhere");
  if (sade)
    s.ek("justify-content", "center").ek("text-align", "center").ek("min-height", 64).ek("padding", "10px 12px")
        .ek("flex", "1 1 120px");
  else
    s.ek("width", "100%").ek("min-height", 48).ek("padding", "10px 14px");
  return button(type("button"), attr("data-cip", veri), attr("data-yontem-gorunum", sade ? "karo" : "satir"),
                onClick(bas.fn()), style(s), sade ? bos() : kit::ikon(ikon, metin, 22), span(etiket));
}

Node SecimSatiri(const tema::Renkler& r, const std::string& baslik, const std::string& alt, bool secili, kit::Eylem bas,
                 const std::string& veri, bool pasif, std::string_view ikon) {
  return button(type("button"), attr("data-cip", veri), attr("aria-pressed", secili ? "true" : "false"), bayrak("disabled", pasif),
                onClick(bas.fn()),
                style(Stil().ek("all", "unset").ek("box-sizing", "border-box").ek("cursor", pasif ? "default" : "pointer")
                          .ek("width", "100%").ek("border-radius", 10).ek("padding", "10px 14px").ek("min-height", 48)
                          .ek("border", kit::kenarlik(secili ? r.aksanSecili : r.kenarGuclu, secili ? 2 : 1))
                          .ek("background", r.yuzey).ek("color", r.metin).ek("display", "flex").ek("flex-direction", "column")
                          .ek("gap", 2).ek("overflow-wrap", "anywhere").ekIf(pasif && !secili, "opacity", "0.5")),
                strong(ikon.empty() ? bos() : kit::metinIkonu(ikon), baslik), alt.empty() ? bos() : small(style(Stil().ek("color", r.metinSoluk)), alt));
}

Node Ipucu(const tema::Renkler& r, std::string metin) {
  return small(style(Stil().ek("color", r.metinSoluk)), std::move(metin));
}

Node KapaliSayfa(const tema::Renkler& r, const std::string& ekran, const std::string& baslik, Node icerik,
                 const std::string& alt) {
  return main_(attr("data-ekran", ekran),
               style(Stil().ek("padding", 12).ek("color", r.metin).ek("background", r.zemin).ek("min-height", "100%")
                         .ek("box-sizing", "border-box").ek("display", "flex").ek("flex-direction", "column").ek("gap", 10)),
               bilesen(kit::SayfaBasligi, kit::SayfaBasligiProps{.baslik = baslik, .alt = alt, .ikonGoster = false}),
               std::move(icerik));
}

}  // namespace tabvela::screens::odeme
