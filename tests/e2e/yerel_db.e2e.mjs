// The page's database lives in IndexedDB: the worker opens it at boot, its
// file's blocks are stored there, and a reload opens the same file again.
// Signed out, the page rests on the sign-in screen meanwhile. Every write of
// the store asks for strict durability and the page asks to keep its storage;
// a worker that can take no tab lock leaves the stored file alone; a damaged
// file is copied aside before the page starts a fresh one.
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

// Serves the app's worker script with `onEk` run before it (init scripts do
// not reach workers).
async function isciOnune(baglam, onEk) {
  await baglam.route(/\/tabvela-app[^/]*\.js$/, async (r) => {
    const y = await r.fetch();
    await r.fulfill({ response: y, body: `${onEk}\n${await y.text()}` });
  });
}

test('every store write asks for strict durability and the page asks to keep its storage', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await isciOnune(baglam, `self.__tvYazimlar = [];
      const _tx = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (adlar, kip, secenek) {
        if (kip === 'readwrite') self.__tvYazimlar.push(secenek && secenek.durability);
        return _tx.apply(this, arguments);
      };`);
    await baglam.addInitScript(() => {
      window.__tvKalicilik = 0;
      const _persist = navigator.storage.persist.bind(navigator.storage);
      navigator.storage.persist = () => { window.__tvKalicilik++; return _persist(); };
    });
    const sayfa = await baglam.newPage();
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    const [isci] = sayfa.workers();
    const yazimlar = await isci.evaluate(() => self.__tvYazimlar);
    assert.ok(yazimlar.length > 0, 'the schema was written');
    assert.deepEqual([...new Set(yazimlar)], ['strict']);
    assert.equal(await sayfa.evaluate(() => window.__tvKalicilik), 1);
  } finally {
    await kapat();
  }
});

test('without a tab lock the app runs online only and never opens the stored file', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await isciOnune(baglam, "Object.defineProperty(WorkerNavigator.prototype, 'locks', { get: () => undefined });");
    const sayfa = await baglam.newPage();
    const konsol = [];
    sayfa.on('console', (m) => konsol.push(m.text()));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.ok(konsol.some((s) => s.includes('motor kalkmadı') && s.includes('Web Locks')), konsol.join('\n'));
    const dbler = await sayfa.evaluate(() => indexedDB.databases());
    assert.deepEqual(dbler.filter((d) => d.name === 'tabvela'), []);
  } finally {
    await kapat();
  }
});

test('a damaged stored file is kept aside and the page starts on a fresh one', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    // A page of the same origin without the app, to touch the store while no
    // worker holds it.
    await baglam.route(`${ADRES}/bos-sayfa`, (r) => r.fulfill({ body: '<!doctype html><title>.</title>', contentType: 'text/html' }));
    const sayfa = await baglam.newPage();
    const konsol = [];
    sayfa.on('console', (m) => konsol.push(m.text()));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    await sayfa.goto(`${ADRES}/bos-sayfa`);
    await sayfa.evaluate(() => new Promise((coz, reddet) => {
      const r = indexedDB.open('tabvela');
      r.onerror = () => reddet(r.error);
      r.onsuccess = () => {
        const tx = r.result.transaction(['sayfalar'], 'readwrite');
        tx.objectStore('sayfalar').put(new Uint8Array(4096).fill(0xa5).buffer, 0);
        tx.oncomplete = () => { r.result.close(); coz(); };
      };
    }));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    const ilkBayt = (ad) => new Promise((coz, reddet) => {
      const r = indexedDB.open(ad);
      r.onerror = () => reddet(r.error);
      r.onsuccess = () => {
        const g = r.result.transaction(['sayfalar'], 'readonly').objectStore('sayfalar').get(0);
        g.onsuccess = () => { r.result.close(); coz(Array.from(new Uint8Array(g.result).slice(0, 6))); };
      };
    });
    await sayfa.waitForFunction(async () => (await indexedDB.databases()).some((d) => d.name.startsWith('tabvela-bozuk-')));
    const yedekler = (await sayfa.evaluate(() => indexedDB.databases())).filter((d) => d.name.startsWith('tabvela-bozuk-'));
    assert.equal(yedekler.length, 1);
    assert.deepEqual(await sayfa.evaluate(ilkBayt, yedekler[0].name), [0xa5, 0xa5, 0xa5, 0xa5, 0xa5, 0xa5]);
    // The fresh file is a database again ("SQLite").
    await sayfa.waitForFunction(() => new Promise((coz) => {
      const r = indexedDB.open('tabvela');
      r.onsuccess = () => {
        const g = r.result.transaction(['sayfalar'], 'readonly').objectStore('sayfalar').get(0);
        g.onsuccess = () => { r.result.close(); coz(!!g.result && new Uint8Array(g.result)[0] === 0x53); };
      };
    }));
    assert.deepEqual(await sayfa.evaluate(ilkBayt, 'tabvela'), [0x53, 0x51, 0x4c, 0x69, 0x74, 0x65]);
    assert.deepEqual(konsol.filter((s) => s.includes('motor kalkmadı')), []);
  } finally {
    await kapat();
  }
});
