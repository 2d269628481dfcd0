// Local-database benchmark in Chromium. The initial sync of 160,000 rows
// from a stream in the server's format into the page's database (fetch
// stream → line reader → batch apply → IndexedDB, counted when durable), rows
// per second, beside native SQLite inserting the same rows in the same run.
// On the file that leaves (about 20 MB, what a till holds): a one-line add on
// a 50-line bill → durable acknowledgement, p50 and p95, beside bare
// IndexedDB puts of the same pages and the browser's floor (one tiny value,
// flushed to disk and not); and the database's part of the start
// (stored blocks into memory, check, open) beside a bare read of the same
// records. Needs the wasm and a native build:
//   cmake --build --preset wasm --target tabvela_senkron_bench && cmake --build build/native-release --target tabvela-senkron-taban tabvela-senkron-uygulama
//   node bench/senkron/calistir.mjs [satir] [taban-ikilisi]
// (the native baseline is only fair from native-release).
import { createServer } from 'node:http';
import { readFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { join, dirname, extname } from 'node:path';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const burasi = dirname(fileURLToPath(import.meta.url));
const kok = join(burasi, '..', '..');
// Rows enough for a file of about 20 MB, what a till holds.
const SATIR = Number(process.argv[2] ?? 160000);
const PARTI = 500;  // rows per line, as the server sends them
const taban = process.argv[3] ?? ['native-release', 'native-debug']
  .map((p) => join(kok, 'build', p, 'bench', 'senkron', 'tabvela-senkron-taban')).find(existsSync);
const bench = join(kok, 'build', 'wasm', 'bench');

const gecici = mkdtempSync(join(tmpdir(), 'tabvela-senkron-bench-'));
const akis = join(gecici, 'akis.ndjson');
const satirlar = [];
for (let p = 0; p * PARTI < SATIR; p++) {
  const yaz = [];
  for (let i = p * PARTI; i < Math.min(SATIR, (p + 1) * PARTI); i++) {
    yaz.push({ id: `k-${i}`, business_id: 'b1', tab_id: `t-${i >> 3}`, product_id: `u-${i % 97}`, urun_ad: 'Çay',
      durum: 'teslim', created_at: '2026-01-31T09:05:00.000Z', birim_fiyat: 2500, kdv_orani: 10, miktar: 1 });
  }
  satirlar.push(JSON.stringify({ tur: 'parti', kontrol: `k-${p}`, hazir: (p + 1) * PARTI >= SATIR, yaz: { order_items: yaz } }));
}
writeFileSync(akis, satirlar.join('\n') + '\n');

const dosyalar = {
  '/': join(burasi, 'index.html'),
  '/tabvela-senkron-bench.js': join(bench, 'tabvela-senkron-bench.js'),
  '/tabvela-senkron-bench.wasm': join(bench, 'tabvela-senkron-bench.wasm'),
  '/akis.ndjson': akis,
};
for (const f of [...Object.values(dosyalar), taban ?? 'tabvela-senkron-taban']) {
  if (!f || !existsSync(f)) { console.error(`yok: ${f} (önce wasm ve yerel derleme)`); process.exit(1); }
}

const yerel = JSON.parse(execFileSync(taban, [akis, join(gecici, 'taban.db')]).toString());
// The app's own reader and apply, natively, into its in-memory file: what the
// page costs before the browser adds wasm and IndexedDB.
const uygulamaIkilisi = join(dirname(taban), 'tabvela-senkron-uygulama');
const uygulama = existsSync(uygulamaIkilisi) ? JSON.parse(execFileSync(uygulamaIkilisi, [akis, '3']).toString()) : null;

const turler = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.ndjson': 'application/x-ndjson' };
const sunucu = createServer((i, y) => {
  const f = dosyalar[new URL(i.url, 'http://x').pathname];
  if (!f) { y.writeHead(404).end(); return; }
  y.writeHead(200, { 'content-type': turler[extname(f)] ?? 'application/octet-stream' }).end(readFileSync(f));
});
await new Promise((r) => sunucu.listen(0, '127.0.0.1', r));
const profil = mkdtempSync(join(tmpdir(), 'tabvela-bench-'));
const baglam = await chromium.launchPersistentContext(profil, {
  executablePath: process.env.TABVELA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
});
try {
  const s = await baglam.newPage();
  s.on('console', (m) => console.log(`[sayfa] ${m.text()}`));
  s.on('pageerror', (e) => console.log(`[sayfa hatası] ${e.stack}`));
  s.on('crash', () => console.log('[sayfa çöktü]'));
  await s.goto(`http://127.0.0.1:${sunucu.address().port}/`);
  await s.waitForFunction(() => window.sonuclar.some((m) => m.tur === 'ciplak-okuma' || m.tur === 'hata'), null, { timeout: 600000 });
  const sonuclar = await s.evaluate(() => window.sonuclar);
  const hata = sonuclar.find((m) => m.tur === 'hata');
  if (hata) throw new Error(`işçi: ${hata.metin ?? 'IndexedDB açılamadı'}`);
  const senkron = sonuclar.find((m) => m.tur === 'senkron');
  const yazim = sonuclar.find((m) => m.tur === 'yazim');
  const uygulamaSuresi = sonuclar.find((m) => m.tur === 'uygulama');
  if (senkron.c !== SATIR) throw new Error(`sayfada ${senkron.c} satır var, ${SATIR} bekleniyordu`);
  const sayfaHizi = SATIR / (senkron.a / 1000);
  const yerelHiz = yerel.satir / (yerel.ms / 1000);
  console.log(`ilk senkron, ${SATIR} satır (${satirlar.length} parti):`);
  console.log(`  sayfa (Chromium, IndexedDB'ye kalıcı):  ${Math.round(sayfaHizi)} satır/s  (${senkron.a.toFixed(0)} ms; hedef ≥ 30000)`);
  console.log(`  yerel SQLite (aynı satırlar, dosya):    ${Math.round(yerelHiz)} satır/s  (${yerel.ms.toFixed(0)} ms)`);
  const akisSonu = sonuclar.find((m) => m.tur === 'akis-sonu');
  if (uygulamaSuresi && akisSonu)
    console.log(`    okuma ve uygulama (wasm) ${uygulamaSuresi.a.toFixed(0)} ms; akış ${akisSonu.a.toFixed(0)} ms'de bitti,` +
      ` son IndexedDB onayı ${(senkron.a - akisSonu.a).toFixed(0)} ms sonra`);
  if (uygulama) {
    const uygulamaHizi = uygulama.satir / (uygulama.ms / 1000);
    console.log(`  uygulama yolu, yerel (bellekte dosya):  ${Math.round(uygulamaHizi)} satır/s  (${uygulama.ms.toFixed(0)} ms)`);
    console.log(`  oran sayfa/uygulama-yerel: ${(sayfaHizi / uygulamaHizi).toFixed(2)}`);
  }
  console.log(`  oran sayfa/yerel: ${(sayfaHizi / yerelHiz).toFixed(2)}`);
  const mb = (n) => `${(n / 1024 / 1024).toFixed(1)} MB`;
  const boy = sonuclar.find((m) => m.tur === 'boy').a;
  const ciplak = sonuclar.find((m) => m.tur === 'ciplak').sureler;
  const yuzde = (a, p) => { const b = [...a].sort((x, y) => x - y); return b[Math.min(b.length - 1, Math.floor(p * b.length))]; };
  console.log(`dosya ${mb(boy)}; 50 satırlık adisyona bir satır → kalıcı onay (${yazim.c} yazım):` +
    ` p50 ${yazim.a.toFixed(2)} ms, p95 ${yazim.b.toFixed(2)} ms (hedef p95 ≤ 5 ms: ${yazim.b <= 5 ? 'tuttu' : 'tutmadı'})`);
  console.log(`  aynı sayfaların çıplak IndexedDB yazımı: p50 ${yuzde(ciplak, 0.5).toFixed(2)} ms,` +
    ` p95 ${yuzde(ciplak, 0.95).toFixed(2)} ms; oran p95 ${(yazim.b / yuzde(ciplak, 0.95)).toFixed(2)}×`);
  const taban = sonuclar.find((m) => m.tur === 'taban');
  console.log(`  tarayıcının tabanı, 8 baytlık tek kayıt: diske yazılarak (strict) p50 ${yuzde(taban.siki, 0.5).toFixed(2)} ms,` +
    ` p95 ${yuzde(taban.siki, 0.95).toFixed(2)} ms; yazılmadan (relaxed) p50 ${yuzde(taban.gevsek, 0.5).toFixed(2)} ms,` +
    ` p95 ${yuzde(taban.gevsek, 0.95).toFixed(2)} ms; oran p95 yazım/strict ${(yazim.b / yuzde(taban.siki, 0.95)).toFixed(2)}×`);
  const acilis = sonuclar.find((m) => m.tur === 'acilis');
  const okuma = sonuclar.find((m) => m.tur === 'ciplak-okuma');
  console.log(`açılışta veritabanı (${mb(okuma.bayt)}, ${okuma.kayit} kayıt): yükleme ${acilis.a.toFixed(0)} ms,` +
    ` denetim ${acilis.b.toFixed(0)} ms, açma ${acilis.c.toFixed(0)} ms; toplam ${(acilis.a + acilis.b + acilis.c).toFixed(0)} ms`);
  console.log(`  aynı kayıtların çıplak okunuşu (getAll): ${okuma.hepsi.toFixed(0)} ms;` +
    ` aynı baytlar ${okuma.blok} kayıt 4 KB olarak, imleçle: ${okuma.imlec.toFixed(0)} ms`);
} finally {
  await baglam.close();
  sunucu.close();
  rmSync(profil, { recursive: true, force: true });
  rmSync(gecici, { recursive: true, force: true });
}
