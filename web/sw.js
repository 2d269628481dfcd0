// Service worker: lets the page shell and its hashed scripts open without a
// network after a visit. Navigations go to the network first (a till must not
// run on a stale shell after a release); other assets come from the cache
// first, which is safe because a new build gives them new names.
'use strict';

var ONBELLEK = 'tabvela-kabuk-v2';
// The key of the cached page shell; every route is answered with the shell.
var KABUK = '/app.html';
// The backend shares this origin: live data and sessions, never from a cache.
var SUNUCU_YOLU = /^\/(?:auth|rest|functions|storage|sync)\/v1\/|^\/health$/;

self.addEventListener('install', function (e) {
  // Scripts are not pre-cached: their hashed names are unknown here.
  e.waitUntil(caches.open(ONBELLEK)
    .then(function (c) { return c.add(KABUK); })
    .catch(function () {})
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys()
    .then(function (adlar) {
      return Promise.all(adlar.filter(function (a) { return a !== ONBELLEK; })
        .map(function (a) { return caches.delete(a); }));
    })
    .then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (e) {
  var istek = e.request;
  if (istek.method !== 'GET') return;  // writes belong to the upload queue
  var adres = new URL(istek.url);
  if (adres.origin !== self.location.origin) return;
  if (SUNUCU_YOLU.test(adres.pathname)) return;
  if (istek.mode === 'navigate') e.respondWith(gezinme(e, adres.pathname));
  else e.respondWith(varlik(e));
});

function gezinme(e, yol) {
  return fetch(e.request).then(function (y) {
    // "/" may be a public landing page: it never becomes the cached shell.
    if (y.ok && yol !== '/' && yol !== '/index.html') e.waitUntil(sakla(KABUK, y.clone(), false));
    return y;
  }, function () {
    return caches.open(ONBELLEK)
      .then(function (c) { return c.match(KABUK); })
      .then(function (y) { return y || Response.error(); }, function () { return Response.error(); });
  });
}

function varlik(e) {
  var istek = e.request;
  return caches.open(ONBELLEK)
    .then(function (c) { return c.match(istek); })
    .catch(function () { return undefined; })
    .then(function (kayitli) {
      if (kayitli) return kayitli;
      return fetch(istek).then(function (y) {
        if (y.status === 200 && y.type === 'basic') e.waitUntil(sakla(istek, y.clone(), betikMi(istek)));
        return y;
      });
    });
}

// A script, style or wasm request that a server answered with its HTML
// fallback (a name a new build no longer has) must not stay cached under
// that name: every later load would get the page instead of the code.
function betikMi(istek) {
  var d = istek.destination;
  return d === 'script' || d === 'style' || d === 'worker' || d === 'sharedworker' ||
    /\.(?:m?js|css|wasm)$/i.test(new URL(istek.url).pathname);
}

function sakla(anahtar, yanit, denetle) {
  var hazir = denetle ? yanit.clone().arrayBuffer().then(function (b) { return !htmlMi(yanit, new Uint8Array(b)); })
                      : Promise.resolve(true);
  return hazir
    .then(function (uygun) {
      if (!uygun) return;
      return caches.open(ONBELLEK).then(function (c) { return c.put(anahtar, yanit); });
    })
    .catch(function () {});
}

function htmlMi(yanit, b) {
  var tur = (yanit.headers.get('content-type') || '').toLowerCase();
  if (tur.indexOf('text/html') === 0) return true;
  if (/\.wasm$/i.test(new URL(yanit.url).pathname))
    return !(b.length >= 4 && b[0] === 0 && b[1] === 0x61 && b[2] === 0x73 && b[3] === 0x6d);
  var i = 0;
  if (b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf) i = 3;
  while (i < b.length && (b[i] === 0x20 || b[i] === 0x09 || b[i] === 0x0a || b[i] === 0x0d)) i++;
  return b[i] === 0x3c;  // "<": no script or style starts so
}
