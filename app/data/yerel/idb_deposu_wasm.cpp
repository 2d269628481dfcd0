#include <emscripten/emscripten.h>

#include <cstring>
#include <map>

#include "app/data/yerel/idb_deposu.h"

namespace tabvela::data {
namespace {

// Pending calls by request number; JS answers through the exported functions.
std::map<int, std::function<void(bool)>>& bekleyen() {
  static std::map<int, std::function<void(bool)>> b;
  return b;
}
int sonIstek = 0;

int kaydet(std::function<void(bool)> f) {
  bekleyen()[++sonIstek] = std::move(f);
  return sonIstek;
}

void cevapla(int istek, bool ok) {
  auto it = bekleyen().find(istek);
  if (it == bekleyen().end()) return;
  auto f = std::move(it->second);
  bekleyen().erase(it);
  f(ok);
}

EM_JS(void, tv_idb_ac, (), {
  // The stores of the page's database and of a damaged file's copy.
  self.tvDepolariKur = function(db) {
    ['sayfalar', 'meta', 'parcalar'].forEach(function(ad) {
      if (!db.objectStoreNames.contains(ad)) db.createObjectStore(ad);
    });
  };
  if (Module.tvIdb) return;
  // A write counts as done once it is on disk, not merely handed to the OS:
  // a power cut after "complete" keeps it. Browsers without the option
  // ignore it.
  Module.tvSiki = {durability: 'strict'};
  Module.tvIdb = new Promise(function(coz, reddet) {
    // Version 2 adds the chunks; a file of version 1 is all blocks, which
    // loads as it is and moves into chunks as the store finds time.
    var r = indexedDB.open('tabvela', 2);
    r.onupgradeneeded = function() { tvDepolariKur(r.result); };
    r.onsuccess = function() {
      // The browser may close the connection (storage cleared, disk trouble):
      // the next write opens a new one.
      r.result.onclose = function() { Module.tvIdb = null; };
      coz(r.result);
    };
    r.onerror = function() { Module.tvIdb = null; reddet(r.error); };
    r.onblocked = function() { Module.tvIdb = null; reddet(new Error('IndexedDB engellendi')); };
  });
});

// Starts reading every chunk and block (one request each: a cursor pays a
// round trip per record) into Module.tvOkuma, a promise of the records or of
// null. It needs no compiled module, so the worker may start it before the
// module is ready; tv_idb_yukle takes over a read already under way.
EM_JS(void, tv_idb_oku, (), {
  if (Module.tvOkuma) return;
  tv_idb_ac();
  Module.tvOkuma = Module.tvIdb.then(function(db) {
    return new Promise(function(coz) {
      var tx = db.transaction(['sayfalar', 'meta', 'parcalar'], 'readonly');
      var o = {boy: 0, parcalar: [[], []], bloklar: [[], []]};
      tx.objectStore('meta').get('boy').onsuccess = function(e) { o.boy = e.target.result || 0; };
      [['parcalar', o.parcalar], ['sayfalar', o.bloklar]].forEach(function(a) {
        var st = tx.objectStore(a[0]);
        st.getAllKeys().onsuccess = function(e) { a[1][0] = e.target.result; };
        st.getAll().onsuccess = function(e) { a[1][1] = e.target.result; };
      });
      tx.oncomplete = function() { performance.mark('tv:okundu'); coz(o); };
      tx.onerror = tx.onabort = function() { coz(null); };
    });
  }, function(h) {
    console.log('[Sync] IndexedDB açılamadı:', h && h.message ? h.message : h);
    return null;
  });
});

// Copies the records read into the in-memory file (chunks first, then the
// blocks stored apart over them), each record in one call: a call per block
// costs more than the copy.
EM_JS(void, tv_idb_yukle, (int istek), {
  var okuma = Module.tvOkuma;
  Module.tvOkuma = null;  // a later load reads afresh
  okuma.then(function(o) {
    if (!o) return _tabvela_idb_yuklendi(istek, 0);
    _tabvela_idb_yukleme_basla(o.boy % 4294967296, Math.floor(o.boy / 4294967296));
    var yer = 0, yerBoyu = 0;
    var koy = function(ilk, deger, en, ayri) {
      var v = new Uint8Array(deger), n = Math.min(v.length, en);
      if (n > yerBoyu) {
        if (yer) _free(yer);
        yer = _malloc(n);
        yerBoyu = n;
      }
      HEAPU8.set(v.subarray(0, n), yer);  // after the malloc: the heap may have grown, so HEAPU8 is read anew
      _tabvela_idb_kayit_koy(ilk, yer, n, ayri);
    };
    for (var i = 0; i < o.parcalar[0].length; i++) koy(o.parcalar[0][i] * 64, o.parcalar[1][i], 64 * 4096, 0);
    for (var j = 0; j < o.bloklar[0].length; j++) koy(o.bloklar[0][j], o.bloklar[1][j], 4096, 1);
    if (yer) _free(yer);
    performance.mark('tv:yuklendi');
    _tabvela_idb_yuklendi(istek, 1);
  });
});

// Each write answers exactly once: complete, error, abort, a throw (quota, a
// closed connection) or its time-out. A failure drops the connection, so the
// retry starts on a fresh one.
EM_JS(void, tv_idb_yaz, (int istek, const uint8_t* p, int n, uint32_t boyAlt, uint32_t boyUst, int sureMs), {
  var kopya = HEAPU8.slice(p, p + n);  // the C++ buffer is freed on return
  var boy = boyUst * 4294967296 + boyAlt;
  var cevaplandi = false, sure = 0;
  var cevap = function(ok, neden) {
    if (cevaplandi) return;
    cevaplandi = true;
    clearTimeout(sure);
    if (!ok) {
      console.log('[Sync] sayfa deposu yazılamadı:', neden && neden.message ? neden.message : neden);
      var eski = Module.tvIdb;
      Module.tvIdb = null;
      if (eski) eski.then(function(db) { try { db.close(); } catch (e) {} }, function() {});
    }
    _tabvela_idb_yazildi(istek, ok ? 1 : 0);
  };
  sure = setTimeout(function() { cevap(false, 'zaman aşımı'); }, sureMs);
  Module.tvIdb.then(function(db) {
    try {
      var tx = db.transaction(['sayfalar', 'meta', 'parcalar'], 'readwrite', Module.tvSiki);
      var s = tx.objectStore('sayfalar'), ps = tx.objectStore('parcalar');
      var dv = new DataView(kopya.buffer);
      // [u32 kind][u32 number][u32 length][bytes]…: a chunk replaces its
      // blocks stored apart, so they go first.
      for (var o = 0; o < n;) {
        var tur = dv.getUint32(o, true), no = dv.getUint32(o + 4, true), uz = dv.getUint32(o + 8, true);
        if (tur === 1) {
          s.delete(IDBKeyRange.bound(no * 64, no * 64 + 64 - 1));
          ps.put(kopya.slice(o + 12, o + 12 + uz).buffer, no);
        } else {
          s.put(kopya.slice(o + 12, o + 12 + uz).buffer, no);
        }
        o += 12 + uz;
      }
      s.delete(IDBKeyRange.lowerBound(Math.ceil(boy / 4096)));
      ps.delete(IDBKeyRange.lowerBound(Math.ceil(boy / (4096 * 64))));
      tx.objectStore('meta').put(boy, 'boy');
      tx.oncomplete = function() { cevap(true); };
      tx.onerror = function() { cevap(false, tx.error); };
      tx.onabort = function() { cevap(false, tx.error || 'iptal'); };
    } catch (h) {
      cevap(false, h);
    }
  }, function(h) { cevap(false, h); });
});

EM_JS(void, tv_idb_sil, (int istek), {
  Module.tvIdb.then(function(db) {
    var tx = db.transaction(['sayfalar', 'meta', 'parcalar'], 'readwrite', Module.tvSiki);
    tx.objectStore('sayfalar').clear();
    tx.objectStore('meta').clear();
    tx.objectStore('parcalar').clear();
    tx.oncomplete = function() { _tabvela_idb_yazildi(istek, 1); };
    tx.onerror = tx.onabort = function() { _tabvela_idb_yazildi(istek, 0); };
  }, function() { _tabvela_idb_yazildi(istek, 0); });
});

EM_JS(void, tv_idb_yedekle, (int istek), {
  var hata = function() { _tabvela_idb_yazildi(istek, 0); };
  Module.tvIdb.then(function(db) {
    var adlar = ['sayfalar', 'meta', 'parcalar'];
    var tx = db.transaction(adlar, 'readonly');
    var kayitlar = {};
    adlar.forEach(function(ad) {
      kayitlar[ad] = [];
      tx.objectStore(ad).openCursor().onsuccess = function(e) {
        var k = e.target.result;
        if (k) { kayitlar[ad].push([k.key, k.value]); k.continue(); }
      };
    });
    tx.onerror = tx.onabort = hata;
    tx.oncomplete = function() {
      var r = indexedDB.open('tabvela-bozuk-' + Date.now(), 2);
      r.onupgradeneeded = function() { tvDepolariKur(r.result); };
      r.onerror = r.onblocked = hata;
      r.onsuccess = function() {
        var y = r.result;
        var w = y.transaction(adlar, 'readwrite', Module.tvSiki);
        adlar.forEach(function(ad) {
          kayitlar[ad].forEach(function(p) { w.objectStore(ad).put(p[1], p[0]); });
        });
        w.oncomplete = function() { y.close(); _tabvela_idb_yazildi(istek, 1); };
        w.onerror = w.onabort = function() { y.close(); hata(); };
      };
    };
  }, hata);
});

// A write the browser neither completes nor fails in this time counts as
// failed (and is tried again), so durability never hangs on it.
constexpr int YAZIM_ZAMAN_ASIMI_MS = 15000;

static_assert(PARCA_BLOGU == 64 && BLOK_BOYU == 4096, "the page store's JavaScript counts chunks of 64 blocks of 4096 bytes");

// How long the store waits after a write before it writes a chunk whole:
// the time a burst of taps takes, so chunks go between them.
constexpr int BOSTA_MS = 300;

class IdbDeposu : public SayfaDeposu {
 public:
  void bostaIste(std::function<void()> f) override {
    auto* k = new std::function<void()>(std::move(f));
    emscripten_async_call(
        [](void* v) {
          std::unique_ptr<std::function<void()>> f(static_cast<std::function<void()>*>(v));
          (*f)();
        },
        k, BOSTA_MS);
  }

  void yaz(SayfaYazimi y, std::function<void(bool)> bitti) override {
    size_t toplam = 0;
    for (const auto* liste : {&y.parcalar, &y.bloklar})
      for (const auto& [no, b] : *liste) toplam += 12 + b.size();
    std::string paket(toplam, '\0');
    size_t o = 0;
    for (const auto* liste : {&y.parcalar, &y.bloklar}) {
      const uint32_t tur = liste == &y.parcalar ? 1 : 0;
      for (const auto& [no, b] : *liste) {
        const uint32_t uz = static_cast<uint32_t>(b.size());
        std::memcpy(paket.data() + o, &tur, 4);
        std::memcpy(paket.data() + o + 4, &no, 4);
        std::memcpy(paket.data() + o + 8, &uz, 4);
        std::memcpy(paket.data() + o + 12, b.data(), b.size());
        o += 12 + b.size();
      }
    }
    const auto boy = static_cast<uint64_t>(y.dosyaBoyu);
    tv_idb_ac();
    // A refused write is tried again after a second, so durability (and
    // the renders waiting for it) never hangs on a passing failure.
    auto sonra = [bitti = std::move(bitti)](bool ok) {
      bitti(ok);
      if (!ok) emscripten_async_call([](void*) { yeniden(); }, nullptr, 1000);
    };
    tv_idb_yaz(kaydet(std::move(sonra)), reinterpret_cast<const uint8_t*>(paket.data()), static_cast<int>(toplam),
               static_cast<uint32_t>(boy & 0xFFFFFFFFu), static_cast<uint32_t>(boy >> 32), YAZIM_ZAMAN_ASIMI_MS);
  }
};

}  // namespace

std::unique_ptr<SayfaDeposu> idbDeposu() { return std::make_unique<IdbDeposu>(); }

void idbYukle(std::function<void(bool)> bitti) {
  tv_idb_oku();
  tv_idb_yukle(kaydet(std::move(bitti)));
}

void idbYedekle(std::function<void(bool)> bitti) {
  tv_idb_ac();
  tv_idb_yedekle(kaydet(std::move(bitti)));
}

void idbSil(std::function<void(bool)> bitti) {
  tv_idb_ac();
  tv_idb_sil(kaydet(std::move(bitti)));
}

}  // namespace tabvela::data

extern "C" {

EMSCRIPTEN_KEEPALIVE void tabvela_idb_yukleme_basla(int boyAlt, int boyUst) {
  tabvela::data::bellekVfsYuklemeyeBasla(static_cast<int64_t>(static_cast<uint32_t>(boyUst)) * 4294967296LL +
                                         static_cast<uint32_t>(boyAlt));
}

EMSCRIPTEN_KEEPALIVE void tabvela_idb_kayit_koy(uint32_t ilkBlok, const char* bayt, int n, int ayri) {
  tabvela::data::bellekVfsKaydiKoy(ilkBlok, bayt, static_cast<size_t>(n), ayri != 0);
}

EMSCRIPTEN_KEEPALIVE void tabvela_idb_yuklendi(int istek, int ok) {
  if (ok) tabvela::data::bellekVfsYuklemeyiBitir();
  tabvela::data::cevapla(istek, ok != 0);
}

EMSCRIPTEN_KEEPALIVE void tabvela_idb_yazildi(int istek, int ok) { tabvela::data::cevapla(istek, ok != 0); }

}  // extern "C"
