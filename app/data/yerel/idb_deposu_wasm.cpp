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
  if (Module.tvIdb) return;
  // A write counts as done once it is on disk, not merely handed to the OS:
  // a power cut after "complete" keeps it. Browsers without the option
  // ignore it.
  Module.tvSiki = {durability: 'strict'};
  Module.tvIdb = new Promise(function(coz, reddet) {
    var r = indexedDB.open('tabvela', 1);
    r.onupgradeneeded = function() {
      r.result.createObjectStore('sayfalar');
      r.result.createObjectStore('meta');
    };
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

// Reads every block and hands one packed buffer to C++:
// [u32 block][u32 length][bytes]…, with the file size split in two u32.
EM_JS(void, tv_idb_yukle, (int istek), {
  Module.tvIdb.then(function(db) {
    var tx = db.transaction(['sayfalar', 'meta'], 'readonly');
    var bloklar = [], boy = 0;
    tx.objectStore('meta').get('boy').onsuccess = function(e) { boy = e.target.result || 0; };
    var c = tx.objectStore('sayfalar').openCursor();
    c.onsuccess = function(e) {
      var k = e.target.result;
      if (k) { bloklar.push([k.key, new Uint8Array(k.value)]); k.continue(); }
    };
    tx.oncomplete = function() {
      var toplam = 0;
      for (var i = 0; i < bloklar.length; i++) toplam += 8 + bloklar[i][1].length;
      var p = _malloc(Math.max(toplam, 1));
      var dv = new DataView(HEAPU8.buffer, p, Math.max(toplam, 1));
      var o = 0;
      for (var j = 0; j < bloklar.length; j++) {
        dv.setUint32(o, bloklar[j][0], true); dv.setUint32(o + 4, bloklar[j][1].length, true);
        HEAPU8.set(bloklar[j][1], p + o + 8); o += 8 + bloklar[j][1].length;
      }
      _tabvela_idb_yuklendi(istek, boy % 4294967296, Math.floor(boy / 4294967296), p, toplam);
      _free(p);
    };
    tx.onerror = tx.onabort = function() { _tabvela_idb_yuklendi(istek, -1, -1, 0, 0); };
  }, function(h) {
    console.log('[Sync] IndexedDB açılamadı:', h && h.message ? h.message : h);
    _tabvela_idb_yuklendi(istek, -1, -1, 0, 0);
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
      var tx = db.transaction(['sayfalar', 'meta'], 'readwrite', Module.tvSiki);
      var s = tx.objectStore('sayfalar');
      var dv = new DataView(kopya.buffer);
      for (var o = 0; o < n;) {
        var no = dv.getUint32(o, true), uz = dv.getUint32(o + 4, true);
        s.put(kopya.slice(o + 8, o + 8 + uz).buffer, no);
        o += 8 + uz;
      }
      s.delete(IDBKeyRange.lowerBound(Math.ceil(boy / 4096)));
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
    var tx = db.transaction(['sayfalar', 'meta'], 'readwrite', Module.tvSiki);
    tx.objectStore('sayfalar').clear();
    tx.objectStore('meta').clear();
    tx.oncomplete = function() { _tabvela_idb_yazildi(istek, 1); };
    tx.onerror = tx.onabort = function() { _tabvela_idb_yazildi(istek, 0); };
  }, function() { _tabvela_idb_yazildi(istek, 0); });
});

EM_JS(void, tv_idb_yedekle, (int istek), {
  var hata = function() { _tabvela_idb_yazildi(istek, 0); };
  Module.tvIdb.then(function(db) {
    var tx = db.transaction(['sayfalar', 'meta'], 'readonly');
    var sayfalar = [], meta = [];
    tx.objectStore('sayfalar').openCursor().onsuccess = function(e) {
      var k = e.target.result;
      if (k) { sayfalar.push([k.key, k.value]); k.continue(); }
    };
    tx.objectStore('meta').openCursor().onsuccess = function(e) {
      var k = e.target.result;
      if (k) { meta.push([k.key, k.value]); k.continue(); }
    };
    tx.onerror = tx.onabort = hata;
    tx.oncomplete = function() {
      var r = indexedDB.open('tabvela-bozuk-' + Date.now(), 1);
      r.onupgradeneeded = function() {
        r.result.createObjectStore('sayfalar');
        r.result.createObjectStore('meta');
      };
      r.onerror = r.onblocked = hata;
      r.onsuccess = function() {
        var y = r.result;
        var w = y.transaction(['sayfalar', 'meta'], 'readwrite', Module.tvSiki);
        sayfalar.forEach(function(p) { w.objectStore('sayfalar').put(p[1], p[0]); });
        meta.forEach(function(p) { w.objectStore('meta').put(p[1], p[0]); });
        w.oncomplete = function() { y.close(); _tabvela_idb_yazildi(istek, 1); };
        w.onerror = w.onabort = function() { y.close(); hata(); };
      };
    };
  }, hata);
});

// A write the browser neither completes nor fails in this time counts as
// failed (and is tried again), so durability never hangs on it.
constexpr int YAZIM_ZAMAN_ASIMI_MS = 15000;

class IdbDeposu : public SayfaDeposu {
 public:
  void yaz(SayfaYazimi y, std::function<void(bool)> bitti) override {
    size_t toplam = 0;
    for (const auto& [no, b] : y.bloklar) toplam += 8 + b.size();
    std::string paket(toplam, '\0');
    size_t o = 0;
    for (const auto& [no, b] : y.bloklar) {
      const uint32_t uz = static_cast<uint32_t>(b.size());
      std::memcpy(paket.data() + o, &no, 4);
      std::memcpy(paket.data() + o + 4, &uz, 4);
      std::memcpy(paket.data() + o + 8, b.data(), b.size());
      o += 8 + b.size();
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
  tv_idb_ac();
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

EMSCRIPTEN_KEEPALIVE void tabvela_idb_yuklendi(int istek, int boyAlt, int boyUst, const uint8_t* p, int n) {
  if (boyAlt == -1 && boyUst == -1) return tabvela::data::cevapla(istek, false);
  std::vector<std::pair<uint32_t, std::string>> bloklar;
  for (int o = 0; o + 8 <= n;) {
    uint32_t no, uz;
    std::memcpy(&no, p + o, 4);
    std::memcpy(&uz, p + o + 4, 4);
    bloklar.emplace_back(no, std::string(reinterpret_cast<const char*>(p + o + 8), uz));
    o += 8 + static_cast<int>(uz);
  }
  const int64_t boy = static_cast<int64_t>(static_cast<uint32_t>(boyUst)) * 4294967296LL + static_cast<uint32_t>(boyAlt);
  tabvela::data::bellekVfsYukle(boy, bloklar);
  tabvela::data::cevapla(istek, true);
}

EMSCRIPTEN_KEEPALIVE void tabvela_idb_yazildi(int istek, int ok) { tabvela::data::cevapla(istek, ok != 0); }

}  // extern "C"
