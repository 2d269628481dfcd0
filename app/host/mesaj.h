// The worker side of the page protocol: every message from the glue is one
// JSON object {"v": PROTOKOL_SURUMU, "tip": ...}; this turns it into calls on
// the runtime. Shared by the wasm host and the native tests, so the protocol
// is tested without a browser.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/kok.h"
#include "app/ui/olay.h"
#include "app/ui/sayfa.h"
#include "app/ui/yama.h"

namespace tabvela::host {

// Raised whenever a message changes shape; the glue sends the same number and
// a page and worker of different builds refuse each other's messages.
inline constexpr int PROTOKOL_SURUMU = 2;

struct Acilis {
  std::string adres = "/";  // path and query the page was loaded at
  int sira = 0;             // history position of that entry
  ui::Ortam ortam;
  std::string parca;        // the address's fragment at load ("#…"): authentication links travel there
  std::string hedef = "pos";  // the target its page shell starts: 'pos' (the till) or 'panel'
};

// Builds the app's root tree for a boot message.
using KokYapici = std::function<ui::Node(const Acilis&)>;

// Handles one message: "baslat" (boot: storage snapshot, address, surroundings;
// mounts the root), "olay" (a handler call), "ortam", "gecmis" (popstate) and
// "yanit" (a page service's answer), "tam" (the page asks for a whole render). Files picked on the page come separately
// as bytes. Returns false, after writing why to the console, for a message
// that is not valid JSON, has another protocol version or an unknown type.
bool mesajIsle(ui::Kok& kok, std::string_view json, const KokYapici& kokYap,
               std::vector<ui::SecilenDosya> dosyalar = {});

// Decides whether an event runs: gets the handler id, the event and the call
// that runs it, and returns false when it dropped the event. None: all run.
using OlayKapisi = std::function<bool(const std::string& h, const ui::Olay& o, const std::function<void()>& calistir)>;
void olayKapisiAyarla(OlayKapisi kapi);

// The renders the page was sent, for patching the next one.
ui::YamaYapici& cizimYamasi();

// The "n" of the last event message handled: renders carry it, so the glue
// knows which keystrokes a render has already seen.
double sonIslenenOlay();

// The JSON a page-service request travels as (bytes of govde go beside it).
std::string istekJson(const ui::SayfaIstegi& i);

}  // namespace tabvela::host
