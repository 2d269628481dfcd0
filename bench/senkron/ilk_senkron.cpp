// Worker of the sync benchmark: the page's database in IndexedDB, fed the
// stream's lines as fetch delivers its chunks, through the same reader and
// batch apply as the app. Then local writes, each timed until durable.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/yerel/akis.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/idb_deposu.h"
#include "app/data/yerel/yerel_db.h"

namespace {

using namespace tabvela;

data::SatirBolucu bolucu;
double bas = 0;
int64_t satir = 0;
double uygulamaMs = 0;  // inside the reader and apply, the rest is fetch and IndexedDB
std::vector<double> sureler;
int yazimSayisi = 0;

EM_JS(void, tv_bildir, (const char* tur, double a, double b, double c), {
  postMessage({tur: UTF8ToString(tur), a: a, b: b, c: c});
});

// Streams the file with fetch, chunk by chunk, into the C++ reader.
EM_JS(void, tv_akis_oku, (), {
  fetch('/akis.ndjson').then(function(y) {
    var r = y.body.getReader();
    function oku() {
      return r.read().then(function(s) {
        if (s.done) { Module.ccall('tabvela_bench_bitti', null, [], []); return; }
        var p = Module._malloc(s.value.length);
        HEAPU8.set(s.value, p);
        Module.ccall('tabvela_bench_parca', null, ['number', 'number'], [p, s.value.length]);
        Module._free(p);
        return oku();
      });
    }
    return oku();
  }).catch(function(e) { postMessage({tur: 'hata', metin: String(e)}); });
});

double yuzdelik(std::vector<double> v, double y) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(y * static_cast<double>(v.size())))];
}

void sonrakiYazim() {
  if (yazimSayisi == 200) {
    tv_bildir("yazim", yuzdelik(sureler, 0.5), yuzdelik(sureler, 0.95), static_cast<double>(sureler.size()));
    return;
  }
  const std::string id = "yerel-" + std::to_string(yazimSayisi++);
  const double t0 = emscripten_get_now();
  data::yerelDb()->writeTransaction([&](data::Islem& i) {
    i.execute("INSERT INTO tabs (id, business_id, durum, acildi_at) VALUES (?, 'b1', 'acik', datetime('now'))", {id});
    i.execute("INSERT INTO order_items (id, business_id, tab_id, urun_ad, birim_fiyat, miktar) VALUES (?, 'b1', ?, 'Çay', 2500, 1)",
              {id + "-k", id});
  });
  data::kaliciOlunca(data::sonTaahhut(), [t0] {
    sureler.push_back(emscripten_get_now() - t0);
    emscripten_async_call([](void*) { sonrakiYazim(); }, nullptr, 0);
  });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_bench_parca(const char* p, int n) {
  const double t0 = emscripten_get_now();
  satir += data::parcayiIsle(*data::yerelDb(), bolucu, std::string_view(p, static_cast<size_t>(n)),
                             [](const data::AkisSatiri&) { return true; })
               .satir;
  uygulamaMs += emscripten_get_now() - t0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_bench_bitti() {
  tv_bildir("akis-sonu", emscripten_get_now() - bas, 0, 0);
  // Counted once every row is durable in IndexedDB, as the app counts a write.
  data::kaliciOlunca(data::sonTaahhut(), [] {
    const double ms = emscripten_get_now() - bas;
    const auto n = data::yerelDb()->getAll("SELECT count(*) AS n FROM order_items")[0].sayi("n").value_or(0);
    tv_bildir("senkron", ms, static_cast<double>(satir), static_cast<double>(n));
    tv_bildir("uygulama", uygulamaMs, 0, 0);
    sonrakiYazim();
  });
}

int main() {
  data::idbYukle([](bool ok) {
    if (!ok) return tv_bildir("hata", 0, 0, 0);
    data::bellekVfsKur(data::idbDeposu());
    data::yerelDbAyarla(data::Veritabani::ac("tabvela.db", data::BELLEK_VFS));
    data::kaliciOlunca(data::sonTaahhut(), [] {
      bas = emscripten_get_now();
      tv_akis_oku();
    });
  });
  emscripten_exit_with_live_runtime();  // the callbacks above run later
}
