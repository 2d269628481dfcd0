// Worker side of the page bridge: messages from the main-thread glue reach
// C++ as JSON text (picked files as bytes first); C++ answers through
// postMessage (see wasm_host.cpp). Messages that arrive before main() has
// set the host up wait in order.
performance.mark('tv:betik');
var tabvelaBekleyen = [];
function tabvelaIlet(m) {
  if (m && m.dosyalar) {
    for (var i = 0; i < m.dosyalar.length; i++) {
      var d = m.dosyalar[i];
      var bayt = new Uint8Array(new FileReaderSync().readAsArrayBuffer(d));
      var p = Module._malloc(bayt.length || 1);
      HEAPU8.set(bayt, p);
      Module.ccall('tabvela_dosya', null, ['string', 'string', 'number', 'number'], [d.name, d.type || '', p, bayt.length]);
      Module._free(p);
    }
    delete m.dosyalar;
  }
  Module.ccall('tabvela_ileti', null, ['string'], [JSON.stringify(m)]);
}
Module['noExitRuntime'] = true;
// Called by main() once the host is set up.
function tabvelaHazir() {
  var b = tabvelaBekleyen;
  tabvelaBekleyen = null;
  for (var i = 0; i < b.length; i++) tabvelaIlet(b[i]);
}
self.onmessage = function (e) {
  if (tabvelaBekleyen) tabvelaBekleyen.push(e.data);
  else tabvelaIlet(e.data);
};

// ---- fetch for the backend client (fetch_wasm.cpp) -------------------------
// Deployment settings come with the worker's own address (the page shell's
// data-isci): ?sunucu=<backend address>&anahtar=<publishable key>; without
// them the backend is the worker's origin.
function tabvelaAyarlariVer() {
  var q = new URLSearchParams(self.location.search);
  Module.ccall('tabvela_ayarlar', null, ['string', 'string', 'string'],
    [q.get('sunucu') || self.location.origin, q.get('anahtar') || '', self.location.origin]);
}
var tabvelaFetchler = {};
function tabvelaBaytVer(ad, no, durum, bayt) {
  var n = bayt ? bayt.length : 0;
  var p = Module._malloc(n || 1);
  if (n) HEAPU8.set(bayt, p);
  Module.ccall(ad, null, ['number', 'number', 'number', 'number'], [no, durum, p, n]);
  Module._free(p);
}
function tabvelaFetchSon(no, durum, bayt) {
  if (!tabvelaFetchler[no]) return;
  delete tabvelaFetchler[no];
  tabvelaBaytVer('tabvela_fetch_son', no, durum, bayt);
}
// One request; with akis set, each chunk of a 2xx body goes to C++ as it arrives.
function tabvelaFetch(no, yontem, url, basliklar, govde, akis) {
  var kontrol = new AbortController();
  tabvelaFetchler[no] = kontrol;
  // The backend never redirects: a redirect is a captive portal or a proxy,
  // and following it would hand its page over as the backend's answer.
  var secenek = { method: yontem, headers: JSON.parse(basliklar), signal: kontrol.signal, cache: 'no-store', redirect: 'error' };
  if (govde.length && yontem !== 'GET' && yontem !== 'HEAD') secenek.body = govde;
  fetch(url, secenek).then(function (y) {
    if (!tabvelaFetchler[no]) return;
    var bas = [];
    y.headers.forEach(function (v, k) { bas.push([k, v]); });
    Module.ccall('tabvela_fetch_baslik', null, ['number', 'number', 'string'], [no, y.status, JSON.stringify(bas)]);
    if (akis && y.ok && y.body) {
      var okuyucu = y.body.getReader();
      var pompa = function () {
        return okuyucu.read().then(function (r) {
          if (!tabvelaFetchler[no]) { okuyucu.cancel(); return; }
          if (r.done) return tabvelaFetchSon(no, y.status, null);
          tabvelaBaytVer('tabvela_fetch_parca', no, 0, r.value);
          return pompa();
        });
      };
      return pompa();
    }
    return y.arrayBuffer().then(function (b) { tabvelaFetchSon(no, y.status, new Uint8Array(b)); });
  }).catch(function () { tabvelaFetchSon(no, 0, null); });
}
function tabvelaFetchKes(no) {
  var k = tabvelaFetchler[no];
  if (!k) return;
  delete tabvelaFetchler[no];
  k.abort();
}

// ---- start-up work that needs no compiled module --------------------------
// The tab lock is asked for at once and, once it is held, the stored file is
// read while the module still downloads and compiles; main() takes both
// over where they are. Both functions are the module's own (EM_JS in
// tek_yazar_wasm.cpp and idb_deposu_wasm.cpp): the generated script declares
// them, so they can be called before it has run.
// A module without a database (the render benchmark's) declares neither.
if (typeof tv_kilit_iste === 'function') {
  tv_kilit_iste();
  Module.tvKilit.sahipIken(tv_idb_oku);
}

// ---- QR codes (qr_kodu.cpp) ------------------------------------------------
// The generator's script (the build names it in place of the mark below) is
// loaded the first time a code is drawn: most sessions never draw one.
var tabvelaQrBetigi = '@QR_BETIGI@';
function tabvelaQrMatris(metin) {
  if (typeof qrcode === 'undefined') {
    try {
      importScripts(tabvelaQrBetigi);
    } catch (e) {
      return '';
    }
    qrcode.stringToBytes = qrcode.stringToBytesFuncs['UTF-8'];
  }
  try {
    var q = qrcode(0, 'M');
    q.addData(metin);
    q.make();
    var n = q.getModuleCount(), s = '';
    for (var r = 0; r < n; r++) for (var c = 0; c < n; c++) s += q.isDark(r, c) ? '1' : '0';
    return s;
  } catch (e) {
    return '';
  }
}
