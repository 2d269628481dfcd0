// Worker side of the page bridge: events from the main-thread glue reach C++
// as JSON text; C++ answers through tabvelaPost (see wasm_main.cpp).
var tabvelaBekleyen = [];
Module['onRuntimeInitialized'] = function () {
  for (var i = 0; i < tabvelaBekleyen.length; i++) Module.ccall('tabvela_olay', null, ['string'], [tabvelaBekleyen[i]]);
  tabvelaBekleyen = null;
};
self.onmessage = function (e) {
  var metin = JSON.stringify(e.data);
  if (tabvelaBekleyen) tabvelaBekleyen.push(metin);
  else Module.ccall('tabvela_olay', null, ['string'], [metin]);
};
