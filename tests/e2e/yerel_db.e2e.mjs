// The page's database lives in IndexedDB: the worker opens it at boot, its
// file's blocks are stored there, and a reload opens the same file again.
// Signed out, the page rests on the sign-in screen meanwhile.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';

// Counts the stored blocks and reads the file size, from the page's origin.
const DEPO_OKU = () => new Promise((coz, reddet) => {
  const r = indexedDB.open('tabvela');
  r.onerror = () => reddet(r.error);
  r.onsuccess = () => {
    const tx = r.result.transaction(['sayfalar', 'meta'], 'readonly');
    const o = {};
    tx.objectStore('sayfalar').count().onsuccess = (e) => { o.blok = e.target.result; };
    tx.objectStore('meta').get('boy').onsuccess = (e) => { o.boy = e.target.result; };
    tx.oncomplete = () => { r.result.close(); coz(o); };
  };
});

test('the local database is stored in IndexedDB and reopened after a reload', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const sayfa = await baglam.newPage();
    const konsol = [];
    sayfa.on('console', (m) => konsol.push(m.text()));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    const ilk = await sayfa.evaluate(DEPO_OKU);
    assert.ok(ilk.blok > 10, `stored blocks: ${ilk.blok}`);  // 89 tables and their triggers
    assert.ok(ilk.boy >= ilk.blok * 4096 - 4096, `file size ${ilk.boy}`);

    await sayfa.reload();
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    const ikinci = await sayfa.evaluate(DEPO_OKU);
    assert.equal(ikinci.boy, ilk.boy);  // the same file, not a new one
    assert.deepEqual(konsol.filter((s) => s.includes('motor kalkmadı')), []);
  } finally {
    await kapat();
  }
});
