// Entry of the wasm module, which runs as the app's dedicated worker: it
// waits for the glue's boot message, mounts the app and answers every later
// message (events, surroundings, history, service answers) with renders.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/host/mesaj.h"
#include "app/host/wasm_host.h"
#include "app/screens/kok.h"
#include "app/ui/konsol.h"

namespace {

using namespace tabvela;

ui::Kok& kok() {
  static ui::Kok k(host::htmlGonder);
  return k;
}
host::WasmDongu& dongu() {
  static host::WasmDongu d(kok());
  return d;
}
host::WasmKopru kopru;

ui::Node kokYap(const host::Acilis& a) {
  return ui::bilesen(screens::UygulamaKoku, {.adres = a.adres, .sira = a.sira});
}

std::vector<ui::SecilenDosya> bekleyenDosyalar;

}  // namespace

// A picked file's bytes, delivered before the "olay" message that names it.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_dosya(const char* ad, const char* tur, const char* veri, int uzunluk) {
  bekleyenDosyalar.push_back({ad, tur, std::string(veri, veri + uzunluk)});
}

// Every message from the page, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_ileti(const char* json) {
  host::mesajIsle(kok(), json, kokYap, std::move(bekleyenDosyalar));
  bekleyenDosyalar.clear();
}

int main() {
  ui::donguAyarla(&dongu());
  ui::sayfaKoprusuAyarla(&kopru);
  ui::konsolAyarla(host::konsolGonder);
  EM_ASM(tabvelaHazir());  // the queued boot message runs now
  return 0;
}
