// Entry of the wasm module, which runs as the app's dedicated worker: it
// waits for the glue's boot message, mounts the app and answers every later
// message (events, surroundings, history, service answers) with renders.
#include <emscripten/emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "app/data/mutfak/baski_uzlastir.h"
#include "app/data/senkron/tek_yazar.h"
#include "app/data/sunucu/backend.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/idb_deposu.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/fetch_wasm.h"
#include "app/host/mesaj.h"
#include "app/host/wasm_host.h"
#include "app/screens/baslangic/backend_kaynagi.h"
#include "app/screens/baslangic/kapi_ekrani.h"
#include "app/screens/cihaz/ekran_uyanik.h"
#include "app/screens/kok.h"
#include "app/screens/senkron/tek_sekme.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/yazici.h"

namespace {

using namespace tabvela;

// A render goes to the page only once every local write before it is
// durable: what the user sees as done survives a closed tab or a crash.
void kaliciGonder(const std::string& html) {
  static std::string bekleyen;
  static bool bekliyor = false;
  const uint64_t no = data::sonTaahhut();
  if (data::sonKalici() >= no) return host::htmlGonder(html);
  bekleyen = html;
  if (bekliyor) return;
  bekliyor = true;
  data::kaliciOlunca(no, [] {
    bekliyor = false;
    kaliciGonder(std::exchange(bekleyen, std::string()));
  });
}

ui::Kok& kok() {
  static ui::Kok k(kaliciGonder);
  return k;
}

// The page's database: its file from IndexedDB into memory, then the engine.
// Any failure leaves the app online only, for the life of the page.
void yerelDbBaslat(bool depoAcildi) {
  const char* ON = "[sync/web] motor kalkmadı, sunucu-online moda düşülüyor: ";
  if (!depoAcildi) return ui::konsolaYaz(std::string(ON) + "IndexedDB açılamadı");
  try {
    data::bellekVfsKur(data::idbDeposu());
    data::yerelDbAyarla(data::Veritabani::ac("tabvela.db", data::BELLEK_VFS));
    data::mutfak::baskiPlanlayicisiniKur();
  } catch (const std::exception& e) {
    data::yerelDbAyarla(nullptr);
    ui::konsolaYaz(std::string(ON) + e.what());
  }
}
host::WasmDongu& dongu() {
  static host::WasmDongu d(kok());
  return d;
}
host::WasmKopru kopru;

// Module start, before the first render: the offline shell (the page skips
// it where service workers do not exist, the desktop shell's scheme among
// them), the orientation lock and the deep link the start screen may return to.
ui::Node kokYap(const host::Acilis& a) {
  if (!a.parca.empty()) data::sunucu::backend().baglantidanOturumAl(a.parca);
  ui::swKaydet("/sw.js");
  screens::cihaz::yonuKilitle();
  screens::baslangic::derinLinkKur(a.adres);
  return ui::bilesen(screens::UygulamaKoku,
                     {.kaynak = &screens::baslangic::backendKaynagi(), .adres = a.adres, .sira = a.sira});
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
  host::fetchKur();
  screens::baslangic::backendSenkronuKur();
  // Only the tab holding the lock opens the stored database; another tab
  // shows why it waits and boots once the owner's tab is gone.
  data::tekYazarOl([] { host::htmlGonder(ui::htmlYaz(screens::TekSekmeBekleniyorEkrani())); },
                   [] {
                     data::idbYukle([](bool ok) {
                       yerelDbBaslat(ok);
                       EM_ASM(tabvelaHazir());  // the queued boot message runs now
                     });
                   });
  return 0;
}
