// The first real path: backend serves the page, the wasm module boots in its
// worker and the glue puts its first screen on the page.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';

test('the wasm app renders its first screen from a dedicated worker', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const sayfa = await baglam.newPage();
    const hatalar = [];
    sayfa.on('pageerror', (e) => hatalar.push(e.message));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="acilis"]', { timeout: 20000 });
    assert.equal(await sayfa.textContent('.acilis-durum'), 'Kasa hazır');
    assert.match(await sayfa.textContent('.acilis-surum'), /^Sürüm \d+\.\d+\.\d+ · Yerel veritabanı 3\.53\.2$/);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('health answers with the version and a migrated database', async () => {
  const y = await fetch(`${ADRES}/health`);
  assert.equal(y.status, 200);
  const g = await y.json();
  assert.match(g.surum, /^\d+\.\d+\.\d+$/);
  assert.equal(g.veritabani.durum, 'hazir');
  assert.ok(g.veritabani.goc >= 1);
});
