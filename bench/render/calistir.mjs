// Render benchmark: one state change that re-renders a 500-row list, from the
// tap to the patched DOM (worker render + message + morphdom patch), p50/p95
// in Chromium; beside it, in the same page and run, a plain JS morphdom update
// of the same HTML as the baseline. Needs the wasm build:
//   cmake --build --preset wasm --target tabvela_bench && node bench/render/calistir.mjs [turlar]
import { createServer } from 'node:http';
import { readFileSync, existsSync, mkdtempSync, rmSync } from 'node:fs';
import { join, dirname, extname } from 'node:path';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const burasi = dirname(fileURLToPath(import.meta.url));
const kok = join(burasi, '..', '..');
const bench = join(kok, 'build', 'wasm', 'bench');
const TUR = Number(process.argv[2] ?? 200);
const ISINMA = 20;

const dosyalar = {
  '/': join(burasi, 'index.html'),
  '/glue.js': join(kok, 'web', 'glue.js'),
  '/morphdom.js': join(kok, 'node_modules', 'morphdom', 'dist', 'morphdom-umd.min.js'),
  '/tabvela-bench.js': join(bench, 'tabvela-bench.js'),
  '/tabvela-bench.wasm': join(bench, 'tabvela-bench.wasm'),
};
for (const f of Object.values(dosyalar)) if (!existsSync(f)) { console.error(`yok: ${f} (önce wasm derlemesi)`); process.exit(1); }
const turler = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const sunucu = createServer((i, y) => {
  const f = dosyalar[new URL(i.url, 'http://x').pathname];
  if (!f) { y.writeHead(404).end(); return; }
  y.writeHead(200, { 'content-type': turler[extname(f)] ?? 'application/octet-stream' }).end(readFileSync(f));
});
await new Promise((r) => sunucu.listen(0, '127.0.0.1', r));
const adres = `http://127.0.0.1:${sunucu.address().port}/`;

const profil = mkdtempSync(join(tmpdir(), 'tabvela-bench-'));
const baglam = await chromium.launchPersistentContext(profil, {
  executablePath: process.env.TABVELA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const s = await baglam.newPage();
  const isciMs = [];
  s.on('console', (m) => { const t = m.text(); if (t.startsWith('isci-ms ')) isciMs.push(Number(t.slice(8))); });
  await s.goto(adres);
  await s.waitForSelector('.liste li', { timeout: 30000 });
  const sonuc = await s.evaluate(async ({ TUR, ISINMA }) => {
    const bekleYama = () => new Promise((r) => document.addEventListener('tabvela:yama', r, { once: true }));
    // The glue looks morphdom up at each render: time the patch step alone.
    const asil = window.morphdom;
    let yamaSuresi = 0;
    window.morphdom = (...a) => { const b = performance.now(); const r = asil(...a); yamaSuresi = performance.now() - b; return r; };
    // Each round starts after the previous frame has been drawn and ends
    // with a forced layout, so both sides pay for their own patch's layout.
    const kareSonrasi = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const wasm = [], yamalar = [];
    for (let i = 0; i < TUR + ISINMA; i++) {
      await kareSonrasi();
      const yama = bekleYama();
      const bas = performance.now();
      document.querySelector('.degistir').click();
      await yama;
      void document.body.offsetHeight;
      if (i >= ISINMA) { wasm.push(performance.now() - bas); yamalar.push(yamaSuresi); }
    }
    window.morphdom = asil;
    // Baseline: the same HTML made in JS and patched with morphdom into a
    // second root, handler ids changing per render as the worker's do.
    const tutar = (k) => `${Math.floor(k / 100)},${String(k % 100).padStart(2, '0')} ₺`;
    const html = (tur) => {
      let h = `<main><button data-h-click="2.${tur}.0" type="button" class="degistir">Değiştir</button><ul class="liste">`;
      for (let i = 0; i < 500; i++)
        h += `<li data-k="${i}" class="satir${i === tur % 500 ? ' secili' : ''}"><span class="ad">Ürün ${i}</span>` +
          `<span class="fiyat">${tutar(i * 100 + tur)}</span><button type="button" data-h-click="2.${tur}.${i + 1}">Sil</button></li>`;
      return h + '</ul></main>';
    };
    const taban = document.getElementById('taban');
    const anahtar = (d) => (d.nodeType === 1 ? d.getAttribute('data-k') || d.id || undefined : undefined);
    morphdom(taban, `<div id="taban">${html(0)}</div>`, { getNodeKey: anahtar });
    const ayni = document.querySelector('#root .liste').children.length === taban.querySelector('.liste').children.length;
    const js = [];
    document.getElementById('root').hidden = true;  // each side lays out only its own list
    for (let i = 1; i <= TUR + ISINMA; i++) {
      await kareSonrasi();
      const bas = performance.now();
      morphdom(taban, `<div id="taban">${html(i)}</div>`, { getNodeKey: anahtar });
      void document.body.offsetHeight;
      if (i > ISINMA) js.push(performance.now() - bas);
    }
    return { wasm, yama: yamalar, js, ayni };
  }, { TUR, ISINMA });
  const yuzde = (a, p) => { const b = [...a].sort((x, y) => x - y); return b[Math.min(b.length - 1, Math.floor(p * b.length))]; };
  const satir = (ad, a) => `${ad.padEnd(34)} p50 ${yuzde(a, 0.5).toFixed(2).padStart(7)} ms   p95 ${yuzde(a, 0.95).toFixed(2).padStart(7)} ms`;
  console.log(`500 satırlık liste, bir durum değişikliği, ${TUR} tur (${ISINMA} ısınma turu sayılmadı)`);
  console.log(satir('C++ bileşen → işçi → morphdom', sonuc.wasm));
  console.log(satir('  bunun işçide geçen kısmı', isciMs.slice(-TUR)));
  console.log(satir('  bunun morphdom yaması', sonuc.yama));
  console.log(satir('taban: JS HTML → morphdom', sonuc.js));
  console.log(`oran (C++ / taban): p50 ${(yuzde(sonuc.wasm, 0.5) / yuzde(sonuc.js, 0.5)).toFixed(2)}×, p95 ${(yuzde(sonuc.wasm, 0.95) / yuzde(sonuc.js, 0.95)).toFixed(2)}×`);
  console.log(`hedef p95 ≤ 16 ms: ${yuzde(sonuc.wasm, 0.95) <= 16 ? 'tuttu' : 'tutmadı'}`);
  if (!sonuc.ayni) console.log('uyarı: iki liste aynı boyda değil');
} finally {
  await baglam.close();
  rmSync(profil, { recursive: true, force: true });
  sunucu.close();
}
