#include <emscripten/emscripten.h>

#include "app/data/senkron/tek_yazar.h"

namespace tabvela::data {
namespace {

std::function<void()> bekliyorFn, sahipFn;
std::function<void(const std::string&)> kilitsizFn;

// The lock is held for the worker's life: its callback's promise never
// settles. Asked for once, possibly before the module has compiled (the
// worker's pre-js does so): what is heard waits in Module.tvKilit until
// tv_kilit_dinle hands it on, and `sahipIken(f)` runs f once the lock is
// held (for work that may start before C++ is there).
EM_JS(void, tv_kilit_iste, (), {
  if (Module.tvKilit) return;
  var k = Module.tvKilit = {duyulan: [], dinleyici: null, sahip: false, sahipOlunca: []};
  k.sahipIken = function(f) { if (k.sahip) f(); else k.sahipOlunca.push(f); };
  var bildir = function(n, neden) {
    if (n === 1) { k.sahip = true; k.sahipOlunca.splice(0).forEach(function(f) { f(); }); }
    if (k.dinleyici) k.dinleyici(n, neden); else k.duyulan.push([n, neden]);
  };
  if (!self.navigator || !navigator.locks) { bildir(2, 'bu adreste sekme kilidi (Web Locks) yok'); return; }
  var tut = function() { bildir(1); return new Promise(function() {}); };
  navigator.locks.request('tabvela.veritabani', {ifAvailable: true}, function(l) {
    if (l) return tut();
    bildir(0);
    navigator.locks.request('tabvela.veritabani', tut).catch(function(e) {
      bildir(2, 'sekme kilidi alınamadı: ' + (e && e.message ? e.message : e));
    });
    return null;
  }).catch(function(e) { bildir(2, 'sekme kilidi alınamadı: ' + (e && e.message ? e.message : e)); });
});

EM_JS(void, tv_kilit_dinle, (), {
  var k = Module.tvKilit;
  k.dinleyici = function(n, neden) { Module.ccall('tabvela_kilit', null, ['number', 'string'], [n, neden ? String(neden) : ""]); };
  k.duyulan.splice(0).forEach(function(a) { k.dinleyici(a[0], a[1]); });
});

}  // namespace

void tekYazarOl(std::function<void()> bekliyor, std::function<void()> sahip,
                std::function<void(const std::string&)> kilitsiz) {
  bekliyorFn = std::move(bekliyor);
  sahipFn = std::move(sahip);
  kilitsizFn = std::move(kilitsiz);
  tv_kilit_iste();
  tv_kilit_dinle();
}

}  // namespace tabvela::data

// 1: this tab owns the database now; 0: another tab does, this one waits;
// 2: no lock can be had (the reason in `neden`).
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_kilit(int durum, const char* neden) {
  using namespace tabvela::data;
  if (durum == 2) {
    sahipFn = bekliyorFn = {};
    if (auto f = std::exchange(kilitsizFn, {})) f(neden ? neden : "");
    return;
  }
  auto f = std::exchange(durum ? sahipFn : bekliyorFn, {});
  if (f) f();
}
