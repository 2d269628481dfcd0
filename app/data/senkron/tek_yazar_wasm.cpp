#include <emscripten/emscripten.h>

#include "app/data/senkron/tek_yazar.h"

namespace tabvela::data {
namespace {

std::function<void()> bekliyorFn, sahipFn;

// The lock is held for the worker's life: its callback's promise never settles.
EM_JS(void, tv_kilit_iste, (), {
  var bildir = function(n) { Module.ccall('tabvela_kilit', null, ['number'], [n]); };
  if (!self.navigator || !navigator.locks) { bildir(1); return; }
  var tut = function() { bildir(1); return new Promise(function() {}); };
  navigator.locks.request('tabvela.veritabani', {ifAvailable: true}, function(k) {
    if (k) return tut();
    bildir(0);
    navigator.locks.request('tabvela.veritabani', tut);
    return null;
  }).catch(function(e) { console.error('[web] sekme kilidi alınamadı:', e); bildir(1); });
});

}  // namespace

void tekYazarOl(std::function<void()> bekliyor, std::function<void()> sahip) {
  bekliyorFn = std::move(bekliyor);
  sahipFn = std::move(sahip);
  tv_kilit_iste();
}

}  // namespace tabvela::data

// 1: this tab owns the database now; 0: another tab does, this one waits.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_kilit(int sahip) {
  using namespace tabvela::data;
  auto f = std::exchange(sahip ? sahipFn : bekliyorFn, {});
  if (f) f();
}
