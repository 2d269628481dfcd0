// Worker side of the page bridge: messages from the main-thread glue reach
// C++ as JSON text (picked files as bytes first); C++ answers through
// postMessage (see wasm_host.cpp). Messages that arrive before main() has
// set the host up wait in order.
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
