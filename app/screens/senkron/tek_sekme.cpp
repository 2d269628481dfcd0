#include "app/screens/senkron/tek_sekme.h"

namespace tabvela::screens {

using namespace ui;

// A plain tree: it is shown before the app mounts, with no handlers.
Node TekSekmeBekleniyorEkrani() {
  return main_(cls("tek-sekme-ekrani"), attr("data-ekran", "tek-sekme"), attr("role", "status"),
               style("max-width:420px;margin:20vh auto;padding:24px;text-align:center;font-family:sans-serif"),
               h1(style("font-size:20px"), "Tabvela başka bir sekmede açık"),
               p("Kasa verisi aynı anda yalnız bir sekmede çalışır; böylece iki sekme aynı kaydı ezmez."),
               p("Diğer sekmeyi kapattığında bu sekme kendiliğinden açılır."));
}

}  // namespace tabvela::screens
