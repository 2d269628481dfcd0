#include "app/host/wasm_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <map>

#include "app/host/mesaj.h"

namespace tabvela::host {
namespace {

EM_JS(void, tabvelaPostala, (int v, const char* tip, const char* veri, double son, double r), {
  postMessage({v: v, tip: UTF8ToString(tip), veri: UTF8ToString(veri), son: son, r: r});
});
EM_JS(void, tabvelaIstekPostala, (const char* json, const char* govde, int uzunluk), {
  var m = JSON.parse(UTF8ToString(json));
  if (uzunluk > 0) m.govde = HEAPU8.slice(govde, govde + uzunluk);
  postMessage(m);
});

struct Kayit {
  long tarayiciNo;
  bool tekrar;
  std::function<void()> f;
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
  std::function<void()> f = it->second.f;
  if (!it->second.tekrar) kayitlar().erase(it);
  f();
  if (etkin) etkin->kok().turSonu();  // one render per turn
}

}  // namespace

ui::ZamanlayiciNo WasmDongu::zamanla(double ms, bool tekrar, std::function<void()> f) {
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
  // Events name the page render their element came from.
  const ui::Kok* k = ui::Kok::etkin();
  const double r = k ? double(k->cizimSayisi()) : 0;
  auto ileti = cizimYamasi().sonraki(html);
  tabvelaPostala(PROTOKOL_SURUMU, ileti.yama ? "yama" : "render", ileti.veri.c_str(), sonIslenenOlay(), r);
}
void konsolGonder(const std::string& satir) { tabvelaPostala(PROTOKOL_SURUMU, "log", satir.c_str(), 0, 0); }

}  // namespace tabvela::host
