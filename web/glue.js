// Main-thread glue: starts the app worker, applies the HTML it renders to the
// app root and reports what went wrong. Everything else runs in the worker.
(function () {
  'use strict';
  var kok = document.getElementById('app');
  var isci = new Worker('/tabvela-app.js');

  isci.onmessage = function (e) {
    var m = e.data || {};
    if (m.tip === 'render') {
      var yeni = document.createElement('div');
      yeni.id = 'app';
      yeni.innerHTML = m.veri;
      morphdom(kok, yeni);
      document.documentElement.dataset.hazir = '1';
    } else if (m.tip === 'log') {
      console.log(m.veri);
    }
  };
  isci.onerror = function (e) {
    console.error('[web] uygulama başlatılamadı:', e.message || e);
  };
})();
