// The page shell, the manifest and the service worker's cache rules, against
// the real server (which also answers the backend on the same origin).
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';

const ONBELLEK = 'tabvela-kabuk-v2';

test('the page shell carries its metadata, styles and one deferred hashed script', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    await s.goto(`${ADRES}/masa/12`);
    const meta = await s.evaluate(() => Object.fromEntries([...document.querySelectorAll('meta[name]')]
      .map((m) => [m.name, m.content])));
    assert.deepEqual(meta, {
      viewport: 'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no, shrink-to-fit=no, viewport-fit=cover',
      'apple-mobile-web-app-capable': 'yes',
      'mobile-web-app-capable': 'yes',
      'apple-mobile-web-app-status-bar-style': 'black-translucent',
      'apple-mobile-web-app-title': 'VuzoruDER',
      'application-name': 'VuzoruDER',
      'theme-color': '#12121a',
    });
    const sayfa = await s.evaluate(() => ({
      dil: document.documentElement.lang,
      baslik: document.title,
      baglantilar: [...document.querySelectorAll('link[rel]:not([rel=stylesheet])')]
        .map((l) => [l.rel, l.getAttribute('href'), l.type, l.getAttribute('sizes') || '']),
      noscript: document.querySelector('noscript').textContent,
      betikler: [...document.scripts].map((b) => [b.getAttribute('src'), b.defer]),
      stiller: [...document.querySelectorAll('link[rel=stylesheet]')].map((l) => l.getAttribute('href')),
      sonEleman: document.body.lastElementChild.tagName,
      kok: !!document.getElementById('root'),
      yaziYuzleri: [...document.fonts].map((f) => `${f.family} ${f.weight} ${f.display}`).sort(),
      arka: getComputedStyle(document.body).backgroundColor,
      kaydirma: getComputedStyle(document.body).overscrollBehaviorY,
    }));
    assert.equal(sayfa.dil, 'tr');
    assert.equal(sayfa.baslik, 'VuzoruDER');
    assert.deepEqual(sayfa.baglantilar, [
      ['apple-touch-icon', '/apple-touch-icon.png', '', ''],
      ['icon', '/favicon.svg', 'image/svg+xml', ''],
      ['icon', '/favicon-32.png', 'image/png', '32x32'],
      ['icon', '/favicon.ico', '', ''],
      ['manifest', '/manifest.json', '', ''],
    ]);
    assert.equal(sayfa.noscript, "Bu uygulamayı çalıştırmak için JavaScript'i etkinleştirmeniz gerekir.");
    assert.equal(sayfa.betikler.length, 1, 'no other script is written into the page');
    assert.match(sayfa.betikler[0][0], /^\/tabvela-[0-9a-f]{12}\.js$/);
    assert.equal(sayfa.betikler[0][1], true);
    assert.equal(sayfa.sonEleman, 'SCRIPT');
    assert.equal(sayfa.stiller.length, 1);
    assert.match(sayfa.stiller[0], /^\/app-[0-9a-f]{12}\.css$/);
    assert.ok(sayfa.kok);
    assert.deepEqual(sayfa.yaziYuzleri.map((y) => y.replace(/"/g, '')),
      ['400', '600', '700', '800'].flatMap((w) => [`Lato ${w} swap`, `Lato ${w} swap`]));
    assert.equal(sayfa.arka, 'rgb(18, 18, 26)');
    assert.equal(sayfa.kaydirma, 'none');

    // Every asset the page names is really there, in the type it needs.
    const turler = await s.evaluate(async (yollar) => Promise.all(yollar.map(async (y) => {
      const r = await fetch(y);
      const b = new Uint8Array(await r.arrayBuffer());
      return [y, r.status, (r.headers.get('content-type') || '').split(';')[0], b[0] === 0x3c];
    })), ['/sw.js', '/manifest.json', '/favicon.svg', '/favicon-32.png', '/favicon.ico', '/apple-touch-icon.png',
      ...['400', '600', '700', '800'].flatMap((w) => [`/fonts/Lato-${w}-latin.woff2`, `/fonts/Lato-${w}-latin-ext.woff2`]),
      '/fonts/Roboto-Regular.ttf', '/fonts/Roboto-Bold.ttf', ...sayfa.stiller,
      sayfa.betikler[0][0]]);
    for (const [y, durum, tur, html] of turler) {
      assert.equal(durum, 200, y);
      assert.equal(html && !y.endsWith('.svg'), false, `${y} must not be the page fallback`);
      if (y.endsWith('.js')) assert.equal(tur, 'text/javascript', y);
    }

    // Panel type: the class beats a one-class rule; data-mono keeps monospace.
    const yazilar = await s.evaluate(() => {
      const st = document.createElement('style');
      st.textContent = '.metin { font-family: serif; }';
      document.head.appendChild(st);
      const kutu = document.createElement('div');  // beside the app's root, which the app re-renders
      kutu.innerHTML = '<p class="metin">a</p><div data-mono><span class="metin">b</span></div>';
      document.body.insertBefore(kutu, document.body.firstChild);
      const aile = (q) => getComputedStyle(document.querySelector(q)).fontFamily;
      const once = aile('p.metin');
      document.body.classList.add('panel-lato');
      return [once, aile('p.metin'), aile('[data-mono] .metin')];
    });
    assert.equal(yazilar[0], 'serif');
    assert.match(yazilar[1], /^Lato, -apple-system, "Segoe UI", Roboto, sans-serif$/);
    assert.match(yazilar[2], /^ui-monospace/);
  } finally {
    await kapat();
  }
});

test('the manifest installs the app in a window of its own, starting at the sign-in', async () => {
  const y = await fetch(`${ADRES}/manifest.json`);
  assert.equal(y.headers.get('content-type').split(';')[0], 'application/json');
  assert.deepEqual(await y.json(), {
    name: 'VuzoruDER',
    short_name: 'VuzoruDER',
    description: 'VuzoruDER — tabvela, masa ve satış yönetimi',
    start_url: '/login',
    scope: '/',
    display: 'standalone',
    orientation: 'any',
    background_color: '#12121a',
    theme_color: '#12121a',
    lang: 'tr',
    icons: [
      { src: '/apple-touch-icon.png', sizes: '1024x1024', type: 'image/png', purpose: 'any' },
      { src: '/apple-touch-icon.png', sizes: '1024x1024', type: 'image/png', purpose: 'maskable' },
    ],
  });
});

// A page controlled by the service worker, with helpers to read its cache and
// to tell whether a fetch was answered by the worker.
async function denetimli(baglam, yol = '/masa/12') {
  const s = await baglam.newPage();
  await s.goto(`${ADRES}${yol}`);
  await s.evaluate(async () => {
    await navigator.serviceWorker.register('/sw.js');
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  });
  return s;
}
const anahtarlar = (s) => s.evaluate(async (ad) =>
  (await (await caches.open(ad)).keys()).map((k) => new URL(k.url).pathname + new URL(k.url).search).sort(), ONBELLEK);
const kabukKoy = (s, govde) => s.evaluate(async ([ad, g]) =>
  (await caches.open(ad)).put('/app.html', new Response(g, { headers: { 'content-type': 'text/html' } })), [ONBELLEK, govde]);
const kabukOku = (s) => s.evaluate(async (ad) => {
  const y = await (await caches.open(ad)).match('/app.html');
  return y ? y.text() : null;
}, ONBELLEK);
// Fetches from the page; says whether the worker's respondWith answered.
async function getir(s, yol, secenek = {}) {
  const beklenen = s.waitForResponse((r) => new URL(r.url()).pathname + new URL(r.url()).search === yol);
  const durum = await s.evaluate(async ([y, o]) => (await fetch(y, o)).status, [yol, secenek]);
  const r = await beklenen;
  return { durum, isciden: r.fromServiceWorker() };
}

test('navigations go to the network first and only app routes replace the cached shell', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await denetimli(baglam);
    assert.ok((await kabukOku(s)).includes('id="root"'), 'install caches the shell');
    const durumlar = [
      // [route, replaces the cached shell]
      ['/masa/12', true],
      ['/', false],
      ['/index.html', false],
      ['/login?x=1', true],
    ];
    for (const [yol, degistirir] of durumlar) {
      await kabukKoy(s, '<p id="eski">eski kabuk</p>');
      const y = await s.goto(`${ADRES}${yol}`);
      assert.equal(await s.locator('#eski').count(), 0, `${yol}: the network answers while it is there`);
      assert.equal(y.fromServiceWorker(), true, yol);
      const kayitli = await kabukOku(s);
      assert.equal(kayitli.includes('id="root"'), degistirir, `${yol}: cached shell replaced?`);
    }
    assert.ok(!(await anahtarlar(s)).includes('/'), 'the landing page is never stored under its own name');
  } finally {
    await kapat();
  }
});

test('assets come from the cache first; fallbacks, errors and the backend are never cached', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await denetimli(baglam);
    // A cached asset wins over the network.
    await s.evaluate(async (ad) => (await caches.open(ad)).put('/favicon.svg', new Response('<svg id="onbellek"/>')), ONBELLEK);
    assert.equal(await s.evaluate(async () => (await fetch('/favicon.svg')).text()), '<svg id="onbellek"/>');
    const durumlar = [
      // [path, request options, expected status, answered by the worker, cached afterwards]
      ['/manifest.json', {}, 200, true, true],
      ['/fonts/Lato-400-latin.woff2', {}, 200, true, true],
      ['/yok-5e1f0a.js', {}, 200, true, false],    // the server's HTML fallback for a script name
      ['/yok-5e1f0a.css', {}, 200, true, false],
      ['/yok-5e1f0a.wasm', {}, 200, true, false],
      ['/a%2Fb.png', {}, 404, true, false],
      ['/health', {}, 200, false, false],
      ['/rest/v1/products?select=id', {}, 401, false, false],
      ['/auth/v1/user', {}, 401, false, false],
      ['/storage/v1/object/public/x/y.png', {}, 404, false, false],
      ['/manifest.json?yaz=1', { method: 'POST' }, 405, false, false],
    ];
    for (const [yol, secenek, durum, isciden] of durumlar) {
      const r = await getir(s, yol, secenek);
      assert.deepEqual([r.durum, r.isciden], [durum, isciden], yol);
    }
    await s.waitForTimeout(300);  // cache writes run after the answers
    const kayitli = await anahtarlar(s);
    for (const [yol, , , , onbellekte] of durumlar)
      assert.equal(kayitli.includes(yol), onbellekte, `${yol} cached?`);

    // The scripts of a controlled load are cached: the page's, the worker's and its wasm.
    await s.reload();
    await s.waitForFunction(() => document.documentElement.dataset.hazir === '1', null, { timeout: 20000 });
    await s.waitForTimeout(300);
    const sonra = await anahtarlar(s);
    for (const desen of [/^\/tabvela-[0-9a-f]{12}\.js$/, /^\/tabvela-app-[0-9a-f]{12}\.js$/, /^\/tabvela-app-[0-9a-f]{12}\.wasm$/])
      assert.ok(sonra.some((k) => desen.test(k)), `${desen} cached`);
  } finally {
    await kapat();
  }
});

test('offline, a deep link opens from the cached shell and scripts, and the backend is not faked', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await denetimli(baglam, '/');
    await s.reload();  // the first load under the worker caches the scripts it loads
    await s.waitForFunction(() => document.documentElement.dataset.hazir === '1', null, { timeout: 20000 });
    await s.waitForTimeout(300);
    await baglam.setOffline(true);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/masa/7`);
    await s.waitForFunction(() => document.documentElement.dataset.hazir === '1', null, { timeout: 20000 });
    // The app booted from the cache; signed out, its gate answers with the sign-in.
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.equal(new URL(s.url()).pathname, '/login');
    assert.deepEqual(hatalar, []);
    const saglik = await s.evaluate(() => fetch('/health').then(() => 'yanit', () => 'ag hatasi'));
    assert.equal(saglik, 'ag hatasi');
  } finally {
    await baglam.setOffline(false);
    await kapat();
  }
});

test('the glue registers the worker after load and only warns when that fails', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    // Stand-in worker: the test asks for the service as the app would.
    await baglam.addInitScript(() => {
      window.Worker = class { constructor() { window.__isci = this; } postMessage() {} };
      window.__hizmet = (ad, alanlar) => window.__isci.onmessage({ data: { v: 2, tip: 'hizmet', ad, alanlar } });
    });
    const kotu = await baglam.newPage();
    const uyarilar = [], firlayan = [];
    kotu.on('console', (m) => uyarilar.push([m.type(), m.text()]));
    kotu.on('pageerror', (e) => firlayan.push(e.message));
    await kotu.goto(`${ADRES}/`);
    await kotu.evaluate(() => window.__hizmet('sw', { yol: '/yok-sw-9c2e.js' }));
    // The refusal comes after the script's fetch, which a busy machine delays.
    const uyarildi = () => uyarilar.some(([tur, metin]) => tur === 'warning' && metin.startsWith('[SW] kayıt başarısız:'));
    for (let i = 0; i < 100 && !uyarildi(); i++) await kotu.waitForTimeout(100);
    assert.ok(uyarildi(), JSON.stringify(uyarilar));
    assert.deepEqual(firlayan, [], 'a failed registration throws nothing into the page');

    const iyi = await baglam.newPage();
    await iyi.goto(`${ADRES}/`);
    const kapsam = await iyi.evaluate(async () => {
      window.__hizmet('sw', { yol: '/sw.js' });
      window.__hizmet('sw', { yol: '/sw.js' });  // once per page
      return (await navigator.serviceWorker.ready).scope;
    });
    assert.equal(kapsam, `${ADRES}/`);
  } finally {
    await kapat();
  }
});

test('the screen wake lock is held while asked for, and a late grant after a release is given back', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await baglam.addInitScript(() => {
      window.Worker = class { constructor() { window.__isci = this; } postMessage() {} };
      window.__hizmet = (ad, alanlar) => window.__isci.onmessage({ data: { v: 2, tip: 'hizmet', ad, alanlar } });
      // A wake lock whose grants the test hands out by hand.
      window.__kilitler = [];
      window.__bekleyen = [];
      Object.defineProperty(navigator, 'wakeLock', { value: { request: (tur) => new Promise((coz) => {
        window.__bekleyen.push(() => {
          const k = { tur, released: false, release() { this.released = true; return Promise.resolve(); } };
          window.__kilitler.push(k);
          coz(k);
        });
      }) } });
      window.__ver = async () => { window.__bekleyen.splice(0).forEach((f) => f()); await new Promise((r) => setTimeout(r, 0)); };
      window.__durum = () => window.__kilitler.map((k) => `${k.tur}:${k.released ? 'bırakıldı' : 'tutuluyor'}`);
    });
    const s = await baglam.newPage();
    await s.goto(`${ADRES}/`);
    const sonuc = await s.evaluate(async () => {
      const adimlar = [];
      window.__hizmet('uyanik', { acik: '1' });
      await window.__ver();
      adimlar.push(window.__durum().join());
      window.__hizmet('uyanik', { acik: '0' });
      adimlar.push(window.__durum().join());
      window.__hizmet('uyanik', { acik: '1' });
      window.__hizmet('uyanik', { acik: '0' });  // released before the grant arrives
      await window.__ver();
      adimlar.push(window.__durum().join());
      return adimlar;
    });
    assert.deepEqual(sonuc, ['screen:tutuluyor', 'screen:bırakıldı', 'screen:bırakıldı,screen:bırakıldı']);
  } finally {
    await kapat();
  }
});
