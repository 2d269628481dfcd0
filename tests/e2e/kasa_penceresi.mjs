// The till window as a test page: the real tabvela-kasa (a test build, which
// alone accepts automation) started by Debian's WebKitWebDriver, its web view
// clicked and typed into through the browser's own input path. The page
// object answers the part of Playwright's Page that the browser tests use
// (goto, url, evaluate, waitForFunction, waitForSelector, click, fill, check,
// textContent, getAttribute, isVisible, $, screenshot, setViewportSize,
// keyboard.press), so a
// case written against those runs in Chromium and in the window alike.
// Selectors are CSS.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const KASA = process.env.TABVELA_KASA ?? '';
export const KASA_ADRESI = 'tabvela://localhost';
const OGE = 'element-6066-11e4-a52e-4f735466cecf';

function bosPort() {
  return new Promise((coz, reddet) => {
    const s = createServer();
    s.once('error', reddet);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => coz(port)); });
  });
}

async function istek(adres, yontem, yol, govde) {
  const y = await fetch(`${adres}${yol}`, {
    method: yontem,
    headers: govde === undefined ? {} : { 'content-type': 'application/json' },
    body: govde === undefined ? undefined : JSON.stringify(govde),
  });
  const j = await y.json().catch(() => ({}));
  if (!y.ok) {
    const v = j.value ?? {};
    throw new Error(`WebDriver ${yontem} ${yol}: ${v.error ?? y.status} ${v.message ?? ''}`);
  }
  return j.value;
}

const bekle = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `kosul` until it gives a truthy value; the last reason in the error.
async function olana(kosul, { timeout = 30000, ne = 'koşul' } = {}) {
  const son = Date.now() + timeout;
  let neden = '';
  for (;;) {
    try {
      const v = await kosul();
      if (v) return v;
    } catch (e) { neden = e.message; }
    if (Date.now() > son) throw new Error(`${ne} ${timeout} ms içinde gerçekleşmedi${neden ? `: ${neden}` : ''}`);
    await bekle(100);
  }
}

// A page-side check of one selector's state, shared by the waits below.
const SECICI_DURUMU = (secici) => {
  const e = document.querySelector(secici);
  if (!e) return 'yok';
  const r = e.getBoundingClientRect(), st = getComputedStyle(e);
  return r.width > 0 && r.height > 0 && st.visibility !== 'hidden' ? 'gorunur' : 'gizli';
};

class KasaSayfasi {
  constructor(surucu, oturum) {
    this.surucu = surucu; this.oturum = oturum; this.kapali = false;
    this.keyboard = { press: (tus) => this.tusBas(tus) };
  }
  komut(yontem, yol, govde) { return istek(this.surucu, yontem, `/session/${this.oturum}${yol}`, govde); }

  async goto(adres) { await this.komut('POST', '/url', { url: adres }); }
  async url() { return this.komut('GET', '/url'); }

  // As Playwright's: `fn` runs in the page with `arg`; a promise is awaited;
  // the value comes back as JSON.
  async evaluate(fn, arg) {
    const govde = typeof fn === 'function' ? `(${fn})` : `(() => (${fn}))`;
    const betik = `const bitti = arguments[arguments.length - 1];
      Promise.resolve().then(() => ${govde}(${arg === undefined ? '' : JSON.stringify(arg)}))
        .then((v) => bitti({ v: v === undefined ? null : v }), (e) => bitti({ hata: String((e && e.stack) || e) }));`;
    const r = await this.komut('POST', '/execute/async', { script: betik, args: [] });
    if (r && r.hata) throw new Error(`sayfada: ${r.hata}`);
    return r ? r.v : null;
  }
  waitForFunction(fn, arg, { timeout } = {}) {
    return olana(() => this.evaluate(fn, arg), { timeout, ne: String(fn).slice(0, 80) });
  }
  async waitForSelector(secici, { state = 'visible', timeout } = {}) {
    const istenen = { visible: ['gorunur'], attached: ['gorunur', 'gizli'], detached: ['yok'], hidden: ['yok', 'gizli'] }[state];
    await olana(async () => istenen.includes(await this.evaluate(SECICI_DURUMU, secici)), { timeout, ne: `${secici} (${state})` })
      .catch(async (e) => {
        // Where the window was instead, for the report.
        const yer = await this.evaluate(() => `${location.href}: ${document.body.innerText.slice(0, 200)}`).catch(() => '?');
        throw new Error(`${e.message}\n     pencere: ${yer.replace(/\s+/g, ' ')}`);
      });
    return state === 'detached' || state === 'hidden' ? null : true;
  }
  // Visible and at rest (not sliding in), as Playwright waits before it acts.
  async oge(secici) {
    await this.waitForSelector(secici);
    await this.waitForFunction((s) => new Promise((coz) => {
      const yer = () => JSON.stringify(document.querySelector(s)?.getBoundingClientRect());
      const once = yer();
      requestAnimationFrame(() => requestAnimationFrame(() => coz(yer() === once)));
    }), secici, { timeout: 10000 });
    return (await this.komut('POST', '/element', { using: 'css selector', value: secici }))[OGE];
  }
  // As Playwright does, a click waits until the element can take it: one
  // still sliding in or under a closing layer is tried again, not failed.
  async click(secici) {
    await olana(async () => {
      try {
        await this.komut('POST', `/element/${await this.oge(secici)}/click`, {});
        return true;
      } catch (e) {
        if (/not interactable|click intercepted/.test(e.message)) throw e;
        return { hata: e };
      }
    }, { timeout: 10000, ne: `${secici} tıklanabilir` }).then((v) => { if (v.hata) throw v.hata; });
  }
  // Types the text key by key. Keys typed while the app re-renders the field
  // can be lost, as a quick typist's would: the field is read back and typed
  // again once, and the loss is reported on the test's output.
  async fill(secici, metin) {
    for (let deneme = 0; ; deneme++) {
      const o = await this.oge(secici);
      await this.komut('POST', `/element/${o}/clear`, {});
      await this.komut('POST', `/element/${o}/value`, { text: metin });
      const deger = await this.evaluate((s) => document.querySelector(s)?.value ?? null, secici);
      if (deger === metin) return;
      if (deneme === 1) throw new Error(`${secici}: "${metin}" yazıldı, alan "${deger}" gösteriyor`);
      console.log(`     uyarı: ${secici} alanına yazılan tuşların bir kısmı kayboldu ("${deger}"); yeniden yazılıyor`);
    }
  }
  // One key pressed and let go where the focus is, through the window's
  // input path (WebDriver's key actions; the named keys Playwright names).
  async tusBas(tus) {
    const kod = { Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003' }[tus] ?? tus;
    await this.komut('POST', '/actions', {
      actions: [{ type: 'key', id: 'klavye', actions: [{ type: 'keyDown', value: kod }, { type: 'keyUp', value: kod }] }],
    });
    await this.komut('DELETE', '/actions').catch(() => {});
  }
  async check(secici) {
    if (!(await this.evaluate((s) => document.querySelector(s).checked, secici))) await this.click(secici);
  }
  async $(secici) { return (await this.evaluate(SECICI_DURUMU, secici)) === 'yok' ? null : true; }
  async isVisible(secici) { return (await this.evaluate(SECICI_DURUMU, secici)) === 'gorunur'; }
  textContent(secici) { return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, secici); }
  getAttribute(secici, ad) { return this.evaluate(([s, a]) => document.querySelector(s)?.getAttribute(a) ?? null, [secici, ad]); }
  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.komut('GET', '/screenshot'), 'base64');
    if (path) writeFileSync(path, png);
    return png;
  }
  // The window's outer size; the till's minimum size still holds.
  async setViewportSize({ width, height }) { await this.komut('POST', '/window/rect', { width, height }); }
  // Closes the window, which ends the till's process, and the session.
  async close() {
    if (this.kapali) return;
    this.kapali = true;
    await this.komut('DELETE', '/window').catch(() => {});
    await istek(this.surucu, 'DELETE', `/session/${this.oturum}`).catch(() => {});
  }
}

// One till with a web view profile of its own (under a throwaway data
// folder). `ac()` starts the till and gives its window as a page; closing
// that page ends the process, and the next `ac()` starts it again on the
// same profile, as a till switched off and on. `kapat()` ends it all.
export async function kasaAc() {
  if (!KASA) throw new Error('TABVELA_KASA ayarlı değil: test yapısının tabvela-kasa yolu gerekir');
  const kok = mkdtempSync(join(tmpdir(), 'tabvela-kasa-e2e-'));
  const port = await bosPort();
  const surucu = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, XDG_DATA_HOME: join(kok, 'veri'), XDG_CACHE_HOME: join(kok, 'onbellek'), XDG_CONFIG_HOME: join(kok, 'ayar') },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let gunluk = '';
  surucu.stderr.on('data', (d) => { gunluk = (gunluk + d).slice(-4000); });
  const adres = `http://127.0.0.1:${port}`;
  await olana(() => istek(adres, 'GET', '/status').then((v) => v.ready), { timeout: 20000, ne: 'WebKitWebDriver' })
    .catch((e) => { throw new Error(`${e.message}\n${gunluk}`); });
  const acik = [];
  return {
    veriKlasoru: join(kok, 'veri', 'tabvela-kasa'),  // the till's web view profile
    async ac() {
      const v = await istek(adres, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: KASA, args: ['--automation'] } } },
      }).catch((e) => { throw new Error(`${e.message}\n${gunluk}`); });
      const s = new KasaSayfasi(adres, v.sessionId);
      await s.komut('POST', '/timeouts', { script: 60000, pageLoad: 60000, implicit: 0 });
      acik.push(s);
      return s;
    },
    async kapat() {
      for (const s of acik) await s.close();
      surucu.kill();
      await new Promise((r) => (surucu.exitCode !== null ? r() : surucu.once('exit', r)));
      // The window's web process can outlive the driver for a moment and
      // still write its shader cache: a folder left in /tmp is no failure.
      try {
        rmSync(kok, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (e) {
        console.log(`     uyarı: ${kok} silinemedi (${e.code})`);
      }
    },
  };
}
