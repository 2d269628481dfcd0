// Entry of the wasm module, which runs as the app's dedicated worker: it boots,
// renders the first screen and hands the HTML to the main-thread glue.
#include <emscripten/emscripten.h>

#include <string>

#include "app/base/surum.h"
#include "app/data/yerel_surum.h"
#include "app/screens/acilis.h"

namespace {

EM_JS(void, tabvelaPost, (const char* tip, const char* veri), {
  postMessage({tip: UTF8ToString(tip), veri: UTF8ToString(veri)});
});

void ekraniCiz() {
  tabvela::screens::AcilisBilgisi bilgi{.surum = tabvela::SURUM, .motorSurumu = ""};
  try {
    bilgi.motorSurumu = tabvela::data::yerelMotorSurumu();
  } catch (const std::exception& e) {
    tabvelaPost("log", (std::string("[Sync] ") + e.what()).c_str());
    bilgi.motorSurumu = "açılamadı";
  }
  tabvelaPost("render", tabvela::screens::acilisEkrani(bilgi).c_str());
}

}  // namespace

// Events from the page arrive here as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_olay(const char* /*json*/) {}

int main() {
  ekraniCiz();
  return 0;
}
