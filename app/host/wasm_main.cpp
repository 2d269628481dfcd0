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
#include "app/data/yerel/bozuk_dosya.h"
#include "app/data/yerel/idb_deposu.h"
#include "app/data/yerel/yerel_db.h"
#include "app/host/fetch_wasm.h"
#include "app/host/kalici_cizim.h"
#include "app/host/mesaj.h"
#include "app/host/wasm_host.h"
#include "app/screens/baslangic/backend_kaynagi.h"
#include "app/screens/baslangic/kapi_ekrani.h"
#include "app/screens/cihaz/ekran_uyanik.h"
#include "app/screens/kok.h"
#include "app/screens/senkron/tek_sekme.h"
#include "app/ui/acilis_izi.h"
#include "app/ui/hizmetler.h"
#include "app/ui/konsol.h"
#include "app/ui/yazici.h"

namespace {

using namespace tabvela;

ui::Kok& kok();

// What goes out is always the root's newest output, so its number is the
// root's render count at that moment.
host::KaliciCizim& kaliciCizim() {
  static host::KaliciCizim k(
      [](const std::string& html) {
        host::htmlGonder(html);
        kok().gosterildi(kok().cizimSayisi());
      },
      [] { return kok().cizimSayisi(); });
  return k;
}

ui::Kok& kok() {
  static ui::Kok k([](const std::string& html) { kaliciCizim()(html); });
  [[maybe_unused]] static const bool izleniyor = (k.gosterimiIzle(), true);
  return k;
}

constexpr const char* MOTOR_YOK = "[sync/web] motor kalkmadı, sunucu-online moda düşülüyor: ";

// The page's database: its file from IndexedDB into memory, checked, then
// the engine. A damaged file is copied aside and started afresh with its
// queue in the inbox. Any failure leaves the app online only, for the life of
// the page; `hazir` runs once either way.
void yerelDbBaslat(bool depoAcildi, std::function<void()> hazir) {
  if (!depoAcildi) {
    ui::konsolaYaz(std::string(MOTOR_YOK) + "IndexedDB açılamadı");
    return hazir();
  }
  data::bellekVfsKur(data::idbDeposu());
  data::yerelDosyayiAc(data::idbYedekle, data::idbDeposu,
                       [hazir = std::move(hazir)](std::unique_ptr<data::Veritabani> db, const std::string& hata) {
                         if (!db) {
                           ui::konsolaYaz(std::string(MOTOR_YOK) + hata);
                           return hazir();
                         }
                         try {
                           data::yerelDbAyarla(std::move(db));
                           data::mutfak::baskiPlanlayicisiniKur();
                           data::bekleyenYanEtkileriCalistir();  // what a closed tab left owed
                         } catch (const std::exception& e) {
                           data::yerelDbAyarla(nullptr);
                           ui::konsolaYaz(std::string(MOTOR_YOK) + e.what());
                         }
                         hazir();
                       });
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
  const screens::KokProps p{.kaynak = &screens::baslangic::backendKaynagi(), .adres = a.adres, .sira = a.sira};
  return a.hedef == "panel" ? ui::bilesen(screens::hedef_panel::UygulamaKoku, p) : ui::bilesen(screens::UygulamaKoku, p);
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
  ui::acilisIzi("main");
  ui::donguAyarla(&dongu());
  host::olayKapisiAyarla([](const std::string& h, const ui::Olay& o, const std::function<void()>& calistir) {
    return kaliciCizim().olay(h, o, calistir);
  });
  ui::sayfaKoprusuAyarla(&kopru);
  ui::konsolAyarla(host::konsolGonder);
  host::fetchKur();
  screens::baslangic::backendSenkronuKur();
  // Only the tab holding the lock opens the stored database; another tab
  // shows why it waits and boots once the owner's tab is gone.
  data::tekYazarOl([] { host::htmlGonder(ui::htmlYaz(screens::TekSekmeBekleniyorEkrani())); },
                   [] {
                     data::idbYukle([](bool ok) {
                       yerelDbBaslat(ok, [] {
                         ui::acilisIzi("db-hazir");
                         EM_ASM(tabvelaHazir());
                       });  // the queued boot message runs now
                     });
                   },
                   [](const std::string& neden) {
                     // Without the lock a second tab could write the same
                     // file: this one runs online only instead.
                     ui::konsolaYaz(std::string(MOTOR_YOK) + neden + "; yerel veritabanı açılmadı");
                     EM_ASM(tabvelaHazir());
                   });
  return 0;
}
