// Minimal browser-test harness: test files register cases with `test`, the
// runner runs them in Debian's Chromium through playwright-core.
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const kayitli = [];
export function test(ad, fn) { kayitli.push({ ad, fn }); }

export const ADRES = process.env.TABVELA_E2E_URL ?? 'http://127.0.0.1:8080';
// The management panel: the same server under another host name.
export const PANEL = (() => {
  const u = new URL(ADRES);
  u.hostname = process.env.TABVELA_E2E_PANEL_HOST ?? 'panel.localhost';
  return u.origin;
})();
// The examples' build (examples/: the demonstration screens), served beside the product's.
export const ORNEK_ADRES = process.env.TABVELA_E2E_ORNEK_URL ?? ADRES;

// Debian's Chromium with the flags this machine needs.
const tarayiciSecenekleri = () => ({
  executablePath: process.env.TABVELA_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // Each case's fresh profile compiles the module anew, and the optimising
    // tier's background compiles took the cores the pages and the server
    // need (the suite on two cores: 12 % faster without them). The benches
    // that open pages through here measure the browser as shipped.
    ...(process.env.TABVELA_BENCH ? [] : ['--js-flags=--liftoff-only'])],
});

// A fresh browser profile per case.
export async function tarayiciAc() {
  const profil = mkdtempSync(join(tmpdir(), 'tabvela-e2e-'));
  const baglam = await chromium.launchPersistentContext(profil, tarayiciSecenekleri());
  const kapat = async () => { await baglam.close(); rmSync(profil, { recursive: true, force: true }); };
  return { baglam, kapat };
}

// Signs a new owner up through the sign-in screen's form (the page must be on
// "/login"); resolves once the app has left the sign-in screen.
export async function formlaKaydol(s, { isletme = 'Deneme Lokanta', ad = 'Ada Deneme', sifre = 'gizli-sifre-7' } = {}) {
  const eposta = `e2e-${Date.now()}-${Math.random().toString(36).slice(2, 8)}@ornek.co`;
  await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
  await s.click('.giris-kayda');
  await s.waitForSelector('.giris-form[data-kip="kayit"]');
  await s.fill('[aria-label="İşletme Adı"]', isletme);
  await s.fill('[aria-label="Ad Soyad"]', ad);
  await s.fill('[aria-label="E-posta"]', eposta);
  await s.fill('[aria-label="Şifre (en az 6 karakter)"]', sifre);
  await s.fill('[aria-label="Şifre (tekrar)"]', sifre);
  await s.check('.giris-onay-kutu');
  await s.click('.giris-form .kit-buton');
  await s.waitForFunction(() => !location.pathname.startsWith('/login'), null, { timeout: 20000 });
  return { eposta, sifre, isletme };
}

// Moves the running app to `adres` without a page load, the screen taking
// the place of the one shown (a load starts the whole app again: module,
// worker, database, which a walk over many screens would pay per screen).
// Resolves once another screen is shown, so a wait for the new screen's text
// cannot be met by the old one's (`ayniEkran`: the screen may be the one
// shown, so the caller waits). A page not yet running the app, or of another
// origin, is loaded instead; a page already at `adres` stays as it is.
export async function git(s, adres, { ayniEkran = false } = {}) {
  const hedef = new URL(adres);
  const yol = hedef.pathname + hedef.search;
  const GORUNEN = '[data-ekran]:not([hidden] *):not([hidden])';
  const once = await s.evaluate(([o, g]) => (location.origin === o && typeof history.state?.tabvelaSira === 'number'
    ? { yol: location.pathname + location.search, ekran: document.querySelector(g)?.dataset.ekran ?? null }
    : null), [hedef.origin, GORUNEN]).catch(() => null);
  if (!once || once.ekran === null) return s.goto(adres);
  if (once.yol === yol) return;
  await s.evaluate((y) => {
    history.replaceState({ tabvelaSira: history.state.tabvelaSira }, '', y);
    dispatchEvent(new PopStateEvent('popstate', { state: history.state }));
  }, yol);
  if (ayniEkran) return;
  await s.waitForFunction(([e, g]) => (document.querySelector(g)?.dataset.ekran ?? null) !== e, [once.ekran, GORUNEN], { timeout: 30000 });
}

// An existing member signs in through the sign-in screen (a second device:
// a page of another browser profile); resolves once the frame is shown.
export async function girisYap(s, eposta, sifre, adres = ADRES) {
  await s.goto(`${adres}/login`);
  await s.waitForSelector('[data-ekran="login"] .giris-form', { timeout: 30000 });
  await s.fill('[aria-label="E-posta"]', eposta);
  await s.fill('[aria-label="Şifre"]', sifre);
  await s.click('.giris-form .kit-buton');
  await s.waitForSelector(`[data-cerceve="${adres === PANEL ? 'yonetim' : 'pos'}"]`, { timeout: 30000 });
}

// One case in each place staff run the app: Chromium, and the till window
// (tabvela-kasa driven through WebKitWebDriver, see kasa_penceresi.mjs).
// `fn(yer)` gets `yer.adres` (the app's origin there), `yer.ac()` (the app
// on that place's one profile) and `yer.yenidenAc(sayfa)` (everything closed
// and started again on the same profile: a till switched off and on).
export function herYerde(ad, fn) {
  test(`${ad} [Chromium]`, async () => {
    const profil = mkdtempSync(join(tmpdir(), 'tabvela-e2e-'));
    let baglam = null;
    const yer = {
      ad: 'chromium',
      adres: ADRES,
      veriKlasoru: profil,
      async ac() {
        baglam ??= await chromium.launchPersistentContext(profil, tarayiciSecenekleri());
        return baglam.newPage();
      },
      async yenidenAc() {
        await baglam.close();
        baglam = null;
        return yer.ac();
      },
    };
    try {
      await fn(yer);
    } finally {
      await baglam?.close();
      rmSync(profil, { recursive: true, force: true });
    }
  });
  test(`${ad} [kasa penceresi]`, async () => {
    const { kasaAc, KASA_ADRESI } = await import('./kasa_penceresi.mjs');
    const kasa = await kasaAc();
    const yer = {
      ad: 'kasa',
      adres: KASA_ADRESI,
      veriKlasoru: kasa.veriKlasoru,
      ac: () => kasa.ac(),
      async yenidenAc(s) {
        await s.close();
        return kasa.ac();
      },
    };
    try {
      await fn(yer);
    } finally {
      await kasa.kapat();
    }
  });
}

// Waits until the browser has written every one of `metinler` into its
// local-storage files under `klasor` (UTF-8 or UTF-16, as engines store
// them): a page's localStorage reaches the disk a little after the page
// set it, and a restart before that would test the engine's write delay,
// not what the app kept. Past `sure` it goes on with a warning: the engine
// still writes what it holds when it shuts down.
export async function yerelDepodaBekle(klasor, metinler, { sure = 30000 } = {}) {
  const aranan = metinler.flatMap((m) => [Buffer.from(m, 'utf8'), Buffer.from(m, 'utf16le')]);
  const dosyalar = (k) => (existsSync(k) ? readdirSync(k, { recursive: true }) : [])
    .filter((d) => /local ?storage/i.test(d)).map((d) => join(k, d));
  const son = Date.now() + sure;
  for (;;) {
    for (const d of dosyalar(klasor)) {
      let b;
      try { if (!statSync(d).isFile()) continue; b = readFileSync(d); } catch { continue; }
      if (metinler.every((_, i) => b.includes(aranan[2 * i]) || b.includes(aranan[2 * i + 1]))) return;
    }
    if (Date.now() > son) {
      console.warn(`uyarı: yerel depo ${sure} ms içinde diske yazılmadı (${metinler.join(', ')}); kapanışta yazılacak`);
      return;
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

// The feedback capture's picture is the page itself: a PNG the size of the
// window at the capture's pixel ratio (at most 2), with the screen's own
// areas in it, not one flat colour. `s` is a Chromium page or the till window
// (both evaluate a function with one JSON argument).
export async function ekranResminiDenetle(s, secici = '.gb-cizim image') {
  const resim = await s.evaluate(async (q) => {
    const src = document.querySelector(q)?.getAttribute('href');
    if (!src) return { yok: true };
    const r = new Image();
    await new Promise((ok, no) => { r.onload = ok; r.onerror = no; r.src = src; });
    const t = document.createElement('canvas');
    t.width = r.naturalWidth; t.height = r.naturalHeight;
    const c = t.getContext('2d');
    c.drawImage(r, 0, 0);
    const v = c.getImageData(0, 0, t.width, t.height).data;
    const renkler = new Set();
    for (let i = 0; i < v.length; i += 4 * 97) renkler.add((v[i] << 16) | (v[i + 1] << 8) | v[i + 2]);
    const oran = Math.min(devicePixelRatio, 2);
    return { tur: src.slice(0, 22), w: r.naturalWidth, h: r.naturalHeight,
      bw: Math.round(innerWidth * oran), bh: Math.round(innerHeight * oran), renk: renkler.size };
  }, secici);
  assert.equal(resim.yok, undefined, 'the capture has a screenshot');
  assert.equal(resim.tur, 'data:image/png;base64,');
  assert.deepEqual([resim.w, resim.h], [resim.bw, resim.bh], 'the screenshot is window-sized at the pixel ratio');
  assert.ok(resim.renk > 3, `the screenshot shows the screen (${resim.renk} colours)`);
}

// Resolves once the page's DOM has not changed for `ms` (at most `sure`):
// a choice can bring more than one render (the choice, then what its new
// layout measures), and a press aimed before the last one lands on what
// moved into its place.
export async function sakinlesince(s, { ms = 300, sure = 10000 } = {}) {
  await s.evaluate(([ms, sure]) => new Promise((coz) => {
    let zaman;
    const bitis = setTimeout(() => { g.disconnect(); coz(); }, sure);
    const g = new MutationObserver(() => { clearTimeout(zaman); zaman = setTimeout(son, ms); });
    const son = () => { g.disconnect(); clearTimeout(bitis); coz(); };
    g.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    zaman = setTimeout(son, ms);
  }), [ms, sure]);
}

// Picks a payment method on the payment screen and waits for the layout it
// brings (amount chips, change, tip) to settle before the next press.
export async function yontemSec(s, secici) {
  await s.click(secici);
  await sakinlesince(s);
}
