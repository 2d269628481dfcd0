// Render benchmark: one state change that re-renders a 500-row list where one
// row changes, from the tap to the patched DOM (worker render and patch,
// message, the page applying it), p50/p95 in Chromium; in the same page and
// run, the same taps with every render sent whole (morphdom over the root, as
// before patches) and a plain JS morphdom update of the same HTML as the
// baseline.
// Needs the wasm build:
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
  const isciMs = [], gonderimMs = [];
  s.on('console', (m) => {
    const t = m.text();
    if (!t.startsWith('isci-ms ')) return;
    const [hepsi, gonderim] = t.slice(8).split(' ').map(Number);
    isciMs.push(hepsi);
    gonderimMs.push(gonderim);
  });
  await s.goto(adres);
  await s.waitForSelector('.liste li', { timeout: 30000 });
  const sonuc = await s.evaluate(async ({ TUR, ISINMA }) => {
    const bekleYama = () => new Promise((r) => document.addEventListener('tabvela:yama', r, { once: true }));
    window.__turler = {};
    // Each round starts after the previous frame has been drawn and ends
    // with a forced layout, so both sides pay for their own patch's layout.
    const kareSonrasi = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const olc = async () => {
      const sure = [], sayfa = [];
      for (let i = 0; i < TUR + ISINMA; i++) {
        await kareSonrasi();
        const yama = bekleYama();
        const bas = performance.now();
        document.querySelector('.degistir').click();
        await yama;
        void document.body.offsetHeight;
        if (i >= ISINMA) { sure.push(performance.now() - bas); sayfa.push(window.__sayfaMs); }
      }
      return [sure, sayfa];
    };
    const [wasm, yamalar] = await olc();
    window.__isci.postMessage({ v: 2, tip: 'butun' });
    const [butun, butunSayfa] = await olc();
    const turler = window.__turler;
    // Baseline: the same HTML made in JS and patched with morphdom into a
    // second root, with the worker's handler ids.
    const tutar = (k) => `${Math.floor(k / 100)},${String(k % 100).padStart(2, '0')} ₺`;
    const html = (tur) => {
      let h = `<main><button type="button" class="degistir" data-h-click="2.0">Değiştir</button><ul class="liste">`;
      for (let i = 0; i < 500; i++)
        h += `<li data-k="${i}" class="satir${i === 250 ? ' secili' : ''}"><span class="ad">Ürün ${i}</span>` +
          `<span class="fiyat">${tutar(i * 100 + (i === 250 ? tur : 0))}</span><button type="button" data-h-click="2.${i + 1}">Sil</button></li>`;
      return h + '</ul></main>';
    };
    const taban = document.getElementById('taban');
    const anahtar = (d) => (d.nodeType === 1 ? d.getAttribute('data-k') || d.id || undefined : undefined);
    morphdom(taban, `<div id="taban">${html(0)}</div>`, { getNodeKey: anahtar });
    // Both sides show the same list (the worker's after its last tap).
    const ayni = document.querySelector('#root main').outerHTML === (() => {
      const d = document.createElement('div'); d.innerHTML = html(2 * (TUR + ISINMA)); return d.firstChild.outerHTML; })();
    const js = [];
    document.getElementById('root').hidden = true;  // each side lays out only its own list
    for (let i = 1; i <= TUR + ISINMA; i++) {
      await kareSonrasi();
      const bas = performance.now();
      morphdom(taban, `<div id="taban">${html(i)}</div>`, { getNodeKey: anahtar });
      void document.body.offsetHeight;
      if (i > ISINMA) js.push(performance.now() - bas);
    }
    return { wasm, yama: yamalar, butun, butunSayfa, js, ayni, turler };
  }, { TUR, ISINMA });
  const yuzde = (a, p) => { const b = [...a].sort((x, y) => x - y); return b[Math.min(b.length - 1, Math.floor(p * b.length))]; };
  const satir = (ad, a) => `${ad.padEnd(34)} p50 ${yuzde(a, 0.5).toFixed(2).padStart(7)} ms   p95 ${yuzde(a, 0.95).toFixed(2).padStart(7)} ms`;
  console.log(`500 satırlık liste, bir satırı değişen bir durum değişikliği, ${TUR} tur (${ISINMA} ısınma turu sayılmadı)`);
  console.log(satir('C++ bileşen → işçi → sayfa yaması', sonuc.wasm));
  console.log(satir('  bunun işçide geçen kısmı', isciMs.slice(-(2 * TUR + ISINMA), -(TUR + ISINMA))));
  console.log(satir('    yamanın yapılıp gönderilmesi', gonderimMs.slice(-(2 * TUR + ISINMA), -(TUR + ISINMA))));
  console.log(satir('  bunun sayfada geçen kısmı', sonuc.yama));
  console.log(satir('önce: her çizim bütün (morphdom)', sonuc.butun));
  console.log(satir('  bunun işçide geçen kısmı', isciMs.slice(-TUR)));
  console.log(satir('  bunun sayfada geçen kısmı', sonuc.butunSayfa));
  console.log(satir('taban: JS HTML → morphdom', sonuc.js));
  console.log(`işçinin iletileri: ${Object.entries(sonuc.turler).map(([t, n]) => `${t} ${n}`).join(', ')}`);
  const oran = (a, b, p) => yuzde(a, p) / yuzde(b, p);
  const hiz95 = oran(sonuc.js, sonuc.wasm, 0.95);
  console.log(`oran (bütün / yama): p50 ${oran(sonuc.butun, sonuc.wasm, 0.5).toFixed(2)}×, p95 ${oran(sonuc.butun, sonuc.wasm, 0.95).toFixed(2)}×`);
  console.log(`oran (taban / yama): p50 ${oran(sonuc.js, sonuc.wasm, 0.5).toFixed(2)}×, p95 ${hiz95.toFixed(2)}×`);
  console.log(`hedef p95 ≤ 8 ms: ${yuzde(sonuc.wasm, 0.95) <= 8 ? 'tuttu' : 'tutmadı'}; hedef tabandan ≥ 4× hızlı (p95): ${hiz95 >= 4 ? 'tuttu' : 'tutmadı'}`);
  if (!sonuc.ayni) console.log('uyarı: iki liste aynı değil');
} finally {
  await baglam.close();
  rmSync(profil, { recursive: true, force: true });
  sunucu.close();
}
