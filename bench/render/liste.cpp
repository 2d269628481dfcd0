// Benchmark worker: one state change re-renders a 500-row list in which one
// row's price changes. Built like the app's worker (same host, same protocol),
// with this list as its root. A {"tip":"butun"} message switches it to
// sending every render whole, as renders went before patches, so one run
// measures both.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/host/mesaj.h"
#include "app/host/wasm_host.h"
#include "app/ui/konsol.h"

namespace {

using namespace tabvela;
using namespace tabvela::ui;

constexpr int SATIR = 500;
constexpr int DEGISEN = 250;  // the row whose price follows the state

std::string tutar(long kurus) {
  return std::to_string(kurus / 100) + "," + (kurus % 100 < 10 ? "0" : "") + std::to_string(kurus % 100) + " ₺";
}

Node Liste(Ctx& c) {
  auto tur = c.useState(0);
  auto silinen = c.useState(-1);
  std::vector<Node> satirlar;
  satirlar.reserve(SATIR);
  for (int i = 0; i < SATIR; ++i) {
    if (i == *silinen) continue;
    satirlar.push_back(li(cls("satir"), clsIf("secili", i == DEGISEN), span(cls("ad"), "Ürün " + std::to_string(i)),
                          span(cls("fiyat"), tutar(long(i) * 100 + (i == DEGISEN ? *tur : 0))),
                          button(type("button"), onClick([silinen, i] { silinen.set(i); }), "Sil"))
                           .anahtar(std::to_string(i)));
  }
  return main_(button(type("button"), cls("degistir"), onClick([tur] { tur.set(*tur + 1); }), "Değiştir"),
               ul(cls("liste"), std::move(satirlar)));
}

double gonderimMs = 0;  // making the patch and posting it, of the worker's part

Kok& kok() {
  static Kok k([](const std::string& html) {
    const double bas = emscripten_get_now();
    host::htmlGonder(html);
    gonderimMs = emscripten_get_now() - bas;
  });
  return k;
}
host::WasmDongu& benchDongusu() {
  static host::WasmDongu d(kok());
  return d;
}
host::WasmKopru kopru;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_dosya(const char*, const char*, const char*, int) {}

static bool butun = false;

// Reports how long the worker spent on each message, for the breakdown.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_ileti(const char* json) {
  const double bas = emscripten_get_now();
  if (std::string_view(json).find("\"tip\":\"butun\"") != std::string_view::npos) {
    butun = true;
    return;
  }
  if (butun) host::cizimYamasi().unut();  // the next render goes whole
  host::mesajIsle(kok(), json, [](const host::Acilis&) { return bilesen(Liste); });
  host::konsolGonder("isci-ms " + std::to_string(emscripten_get_now() - bas) + " " + std::to_string(gonderimMs));
}

int main() {
  donguAyarla(&benchDongusu());
  sayfaKoprusuAyarla(&kopru);
  konsolAyarla(host::konsolGonder);
  EM_ASM(tabvelaHazir());
  return 0;
}
