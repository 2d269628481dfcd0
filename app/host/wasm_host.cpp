#include "app/host/wasm_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <map>

#include "app/host/mesaj.h"
#include "app/ui/acilis_izi.h"

namespace tabvela::host {
namespace {

// A message's text by its length: a patch is short, and for short text a
// plain loop beats TextDecoder's set-up (and the scan for the end).
EM_JS(void, tabvelaPostala, (int v, const char* tip, const char* veri, int uzunluk, double son, double r), {
  var m = '';
  if (uzunluk > 1024) m = UTF8ToString(veri, uzunluk);
  else {
    for (var i = veri, son_ = veri + uzunluk; i < son_;) {
      var b = HEAPU8[i++];
      if (b < 128) { m += String.fromCharCode(b); continue; }
      var b1 = HEAPU8[i++] & 63;
      if ((b & 224) == 192) { m += String.fromCharCode((b & 31) << 6 | b1); continue; }
      var b2 = HEAPU8[i++] & 63;
      var k = (b & 240) == 224 ? (b & 15) << 12 | b1 << 6 | b2 : (b & 7) << 18 | b1 << 12 | b2 << 6 | HEAPU8[i++] & 63;
      if (k < 65536) m += String.fromCharCode(k);
      else { k -= 65536; m += String.fromCharCode(55296 | k >> 10, 56320 | k & 1023); }
    }
  }
  postMessage({v: v, tip: UTF8ToString(tip), veri: m, son: son, r: r});
});
EM_JS(void, tabvelaIstekPostala, (const char* json, const char* govde, int uzunluk), {
  var m = JSON.parse(UTF8ToString(json));
  if (uzunluk > 0) m.govde = HEAPU8.slice(govde, govde + uzunluk);
  postMessage(m);
});

struct Kayit {
  long tarayiciNo;
  bool tekrar;
  ui::Islev<void()> f;
};
std::map<ui::ZamanlayiciNo, Kayit>& kayitlar() {
  static std::map<ui::ZamanlayiciNo, Kayit> k;
  return k;
}
ui::ZamanlayiciNo sonZamanlayiciNo = 0;
WasmDongu* etkin = nullptr;

void ates(void* veri) {
  auto no = static_cast<ui::ZamanlayiciNo>(reinterpret_cast<std::uintptr_t>(veri));
  auto it = kayitlar().find(no);
  if (it == kayitlar().end()) return;
  ui::Islev<void()> f = it->second.f;
  if (!it->second.tekrar) kayitlar().erase(it);
  f();
  if (etkin) etkin->kok().turSonu();  // one render per turn
}

}  // namespace

ui::ZamanlayiciNo WasmDongu::zamanla(double ms, bool tekrar, ui::Islev<void()> f) {
  etkin = this;
  ui::ZamanlayiciNo no = ++sonZamanlayiciNo;
  void* veri = reinterpret_cast<void*>(static_cast<std::uintptr_t>(no));
  long t = tekrar ? emscripten_set_interval(ates, ms, veri) : emscripten_set_timeout(ates, ms < 0 ? 0 : ms, veri);
  kayitlar()[no] = Kayit{t, tekrar, std::move(f)};
  return no;
}

void WasmDongu::iptal(ui::ZamanlayiciNo no) {
  auto it = kayitlar().find(no);
  if (it == kayitlar().end()) return;
  if (it->second.tekrar) emscripten_clear_interval(it->second.tarayiciNo);
  else emscripten_clear_timeout(it->second.tarayiciNo);
  kayitlar().erase(it);
}

double WasmDongu::simdi() const { return emscripten_get_now(); }

void WasmKopru::gonder(const ui::SayfaIstegi& i) {
  tabvelaIstekPostala(istekJson(i).c_str(), i.govde.data(), int(i.govde.size()));
}

void htmlGonder(const std::string& html) {
  static int gonderilen = 0;
  if (gonderilen < 3) ui::acilisIzi(("html-" + std::to_string(++gonderilen)).c_str());
  // Events name the page render their element came from.
  const ui::Kok* k = ui::Kok::etkin();
  const double r = k ? double(k->cizimSayisi()) : 0;
  auto ileti = cizimYamasi().sonraki(html);
  tabvelaPostala(PROTOKOL_SURUMU, ileti.yama ? "yama" : "render", ileti.veri.data(), int(ileti.veri.size()),
                 sonIslenenOlay(), r);
}
void konsolGonder(const std::string& satir) {
  tabvelaPostala(PROTOKOL_SURUMU, "log", satir.data(), int(satir.size()), 0, 0);
}

}  // namespace tabvela::host
