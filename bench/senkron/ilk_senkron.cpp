// Worker of the local-database benchmark: the page's database in IndexedDB,
// fed the stream's lines as fetch delivers its chunks, through the same
// reader and batch apply as the app. On that file (the size a till reaches):
//  - one-line adds on a 50-line bill through the app's own operation, each
//    timed until durable, then the same pages put bare into IndexedDB and
//    the browser's floor (one tiny value, flushed and not);
//  - the file read back as the app starts (load, check, open), beside a bare
//    read of the same records.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/adisyon/tab_islemleri.h"
#include "app/data/adisyon/kalem_islemleri.h"
#include "app/data/yerel/akis.h"
#include "app/data/yerel/bellek_vfs.h"
#include "app/data/yerel/bozuk_dosya.h"
#include "app/data/yerel/idb_deposu.h"
#include "app/data/yerel/yerel_db.h"

namespace {

using namespace tabvela;

constexpr int YAZIM = 200;
constexpr int ISINMA = 10;
constexpr int BILL_SATIRI = 50;

data::SatirBolucu bolucu;
double bas = 0;
int64_t satir = 0;
double uygulamaMs = 0;  // inside the reader and apply, the rest is fetch and IndexedDB
std::vector<double> sureler;
int yazimSayisi = 0;
// The pages of each timed write (block number and length), for the bare puts.
std::string yazimPaketleri = "[";
bool kaydet = false;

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

// The baseline of the writes: each write's pages (same keys, same lengths)
// put into a database of their own, one strict transaction each, as the
// page store does, timed until complete. Then the browser's floor: the
// smallest write there is (one 8-byte value) as many times, strict (flushed
// to disk before complete) and relaxed (not flushed).
EM_JS(void, tv_ciplak_yaz, (const char* json), {
  var yazimlar = JSON.parse(UTF8ToString(json));
  var taban = function(db, kip, sureler, bitti) {
    if (sureler.length === yazimlar.length) return bitti(sureler);
    var t0 = performance.now();
    var tx = db.transaction(['meta'], 'readwrite', {durability: kip});
    tx.objectStore('meta').put(new Uint8Array(8).buffer, 'taban');
    tx.oncomplete = function() { sureler.push(performance.now() - t0); taban(db, kip, sureler, bitti); };
    tx.onerror = tx.onabort = function() { postMessage({tur: 'hata', metin: 'taban yazımı: ' + tx.error}); };
  };
  var sil = indexedDB.deleteDatabase('tabvela-ciplak');
  sil.onsuccess = sil.onerror = function() {
    var r = indexedDB.open('tabvela-ciplak', 1);
    r.onupgradeneeded = function() { r.result.createObjectStore('sayfalar'); r.result.createObjectStore('meta'); };
    r.onsuccess = function() {
      var db = r.result, sureler = [], i = 0;
      var bir = function() {
        if (i === yazimlar.length) {
          postMessage({tur: 'ciplak', sureler: sureler});
          return taban(db, 'strict', [], function(siki) {
            taban(db, 'relaxed', [], function(gevsek) {
              db.close();
              postMessage({tur: 'taban', siki: siki, gevsek: gevsek});
              Module.ccall('tabvela_bench_acilis', null, [], []);
            });
          });
        }
        var y = yazimlar[i++], t0 = performance.now();
        var tx = db.transaction(['sayfalar', 'meta'], 'readwrite', {durability: 'strict'});
        var s = tx.objectStore('sayfalar');
        for (var k = 0; k < y.length; k++) s.put(new Uint8Array(y[k][1]).buffer, y[k][0]);
        tx.objectStore('meta').put(i, 'boy');
        tx.oncomplete = function() { sureler.push(performance.now() - t0); bir(); };
        tx.onerror = tx.onabort = function() { postMessage({tur: 'hata', metin: 'çıplak yazım: ' + tx.error}); };
      };
      bir();
    };
  };
});

// The baseline of the start: every record of the stored file (chunks and
// blocks) read bare with getAll, as the page store reads them; and the same
// bytes as 4 KB records read with a cursor, as the store kept and read them
// before chunks.
EM_JS(void, tv_ciplak_oku, (), {
  var r = indexedDB.open('tabvela');
  r.onsuccess = function() {
    var db = r.result, t0 = performance.now(), n = 0, kayit = 0, degerler = [];
    var tx = db.transaction(['sayfalar', 'parcalar'], 'readonly');
    ['parcalar', 'sayfalar'].forEach(function(ad) {
      var st = tx.objectStore(ad);
      st.getAllKeys();
      st.getAll().onsuccess = function(e) {
        e.target.result.forEach(function(v) { n += v.byteLength; kayit++; degerler.push(v); });
      };
    });
    tx.oncomplete = function() {
      var hepsi = performance.now() - t0;
      db.close();
      var sil = indexedDB.deleteDatabase('tabvela-bloklar');
      sil.onsuccess = sil.onerror = function() {
        var r2 = indexedDB.open('tabvela-bloklar', 1);
        r2.onupgradeneeded = function() { r2.result.createObjectStore('sayfalar'); };
        r2.onsuccess = function() {
          var b = r2.result, w = b.transaction(['sayfalar'], 'readwrite'), no = 0;
          degerler.forEach(function(v) {
            for (var o = 0; o < v.byteLength; o += 4096) w.objectStore('sayfalar').put(v.slice(o, o + 4096), no++);
          });
          w.oncomplete = function() {
            var t1 = performance.now(), m = 0;
            var tx2 = b.transaction(['sayfalar'], 'readonly');
            tx2.objectStore('sayfalar').openCursor().onsuccess = function(e) {
              var k = e.target.result;
              if (k) { m += k.value.byteLength; k.continue(); }
            };
            tx2.oncomplete = function() {
              b.close();
              postMessage({tur: 'ciplak-okuma', hepsi: hepsi, imlec: performance.now() - t1, bayt: n, kayit: kayit, blok: no});
            };
          };
        };
      };
    };
  };
});

double yuzdelik(std::vector<double> v, double y) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(y * static_cast<double>(v.size())))];
}

// Records what it hands on, for the bare puts of the same pages.
class KayitliDepo : public data::SayfaDeposu {
 public:
  void yaz(data::SayfaYazimi y, std::function<void(bool)> bitti) override {
    if (kaydet) {
      if (yazimPaketleri.size() > 1) yazimPaketleri += ',';
      yazimPaketleri += '[';
      for (size_t i = 0; i < y.bloklar.size(); ++i)
        yazimPaketleri += (i ? ",[" : "[") + std::to_string(y.bloklar[i].first) + "," +
                          std::to_string(y.bloklar[i].second.size()) + "]";
      yazimPaketleri += ']';
    }
    asil_->yaz(std::move(y), std::move(bitti));
  }
  void bostaIste(std::function<void()> f) override { asil_->bostaIste(std::move(f)); }

 private:
  std::unique_ptr<data::SayfaDeposu> asil_ = data::idbDeposu();
};

const std::string ISLETME = "b1", MASA = "m1", ADISYON = "adisyon-bench";

int64_t dosyaBoyu() {
  return data::yerelDb()->getAll("SELECT page_count * page_size AS n FROM pragma_page_count(), pragma_page_size()")[0]
      .sayi("n")
      .value_or(0);
}

void acilisiOlc();

void sonrakiYazim() {
  if (yazimSayisi == YAZIM + ISINMA) {
    kaydet = false;
    tv_bildir("yazim", yuzdelik(sureler, 0.5), yuzdelik(sureler, 0.95), static_cast<double>(sureler.size()));
    yazimPaketleri += ']';
    return tv_ciplak_yaz(yazimPaketleri.c_str());
  }
  const bool sayilir = yazimSayisi++ >= ISINMA;
  kaydet = sayilir;
  const double t0 = emscripten_get_now();
  data::adisyon::addItem(ISLETME, ADISYON, data::adisyon::SatisUrunu{.id = "u-1", .ad = "Çay", .fiyat = 2500, .kdvOrani = 10}, "kisi-1");
  data::kaliciOlunca(data::sonTaahhut(), [t0, sayilir] {
    if (sayilir) sureler.push_back(emscripten_get_now() - t0);
    emscripten_async_call([](void*) { sonrakiYazim(); }, nullptr, 0);
  });
}

// The 50-line bill the adds go to.
void adisyonKur() {
  data::adisyon::openTab(ISLETME, MASA, "kisi-1", ADISYON);
  for (int i = 0; i < BILL_SATIRI; ++i)
    data::adisyon::addItem(ISLETME, ADISYON,
                  data::adisyon::SatisUrunu{.id = "u-" + std::to_string(i % 97), .ad = "Kalem " + std::to_string(i + 1),
                                   .fiyat = 1000 + i, .kdvOrani = 10},
                  "kisi-1");
  tv_bildir("boy", static_cast<double>(dosyaBoyu()), 0, 0);
  data::kaliciOlunca(data::sonTaahhut(), [] { sonrakiYazim(); });
}

// The start's part of the database, on the file as it now is (once the
// store has written its due chunks, as a till's store does while idle): the
// stored chunks and blocks into memory, the check, the open.
void acilisiOlc() {
  if (data::parcaBekliyor()) {
    data::parcaYaz();
    return emscripten_async_call([](void*) { acilisiOlc(); }, nullptr, 20);
  }
  data::yerelDbAyarla(nullptr);
  data::bellekVfsSifirla();
  const double t0 = emscripten_get_now();
  data::idbYukle([t0](bool ok) {
    if (!ok) return tv_bildir("hata", 0, 0, 0);
    const double yuklendi = emscripten_get_now();
    data::bellekVfsKur(std::make_unique<KayitliDepo>());
    const bool saglam = data::dosyayiDenetle("tabvela.db", data::BELLEK_VFS).saglam;
    const double denetlendi = emscripten_get_now();
    data::yerelDbAyarla(data::Veritabani::ac("tabvela.db", data::BELLEK_VFS));
    const double acildi = emscripten_get_now();
    tv_bildir("acilis", yuklendi - t0, denetlendi - yuklendi, acildi - denetlendi);
    if (!saglam) tv_bildir("hata", 1, 0, 0);
    tv_ciplak_oku();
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
    adisyonKur();
  });
}

// The next step once the bare puts are done.
extern "C" EMSCRIPTEN_KEEPALIVE void tabvela_bench_acilis() { acilisiOlc(); }

int main() {
  data::idbYukle([](bool ok) {
    if (!ok) return tv_bildir("hata", 0, 0, 0);
    data::bellekVfsKur(std::make_unique<KayitliDepo>());
    data::yerelDbAyarla(data::Veritabani::ac("tabvela.db", data::BELLEK_VFS));
    data::kaliciOlunca(data::sonTaahhut(), [] {
      bas = emscripten_get_now();
      tv_akis_oku();
    });
  });
  emscripten_exit_with_live_runtime();  // the callbacks above run later
}
