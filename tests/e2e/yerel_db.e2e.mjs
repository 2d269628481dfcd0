// The page's database lives in IndexedDB: the worker opens it at boot, its
// file's blocks are stored there, and a reload opens the same file again.
// Signed out, the page rests on the sign-in screen meanwhile. Every write of
// the store asks for strict durability and the page asks to keep its storage;
// a worker that can take no tab lock leaves the stored file alone; a damaged
// file is copied aside before the page starts a fresh one.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { dosyaOku, degistir, sorgu } from './yerel_dosya.mjs';

// Counts the stored blocks (apart and inside chunks) and reads the file
// size, from the page's origin.
const DEPO_OKU = () => new Promise((coz, reddet) => {
  const r = indexedDB.open('tabvela');
  r.onerror = () => reddet(r.error);
  r.onsuccess = () => {
    const tx = r.result.transaction(['sayfalar', 'meta', 'parcalar'], 'readonly');
    const o = { blok: 0 };
    tx.objectStore('sayfalar').count().onsuccess = (e) => { o.blok += e.target.result; };
    tx.objectStore('parcalar').getAll().onsuccess = (e) => {
      for (const p of e.target.result) o.blok += Math.ceil(p.byteLength / 4096);
    };
    tx.objectStore('meta').get('boy').onsuccess = (e) => { o.boy = e.target.result; };
    tx.oncomplete = () => { r.result.close(); coz(o); };
  };
});

// The first bytes of the stored file of database `ad`: block 0 stored apart,
// else the start of chunk 0; null when neither is there.
const ILK_BAYTLAR = (ad) => new Promise((coz, reddet) => {
  const r = indexedDB.open(ad);
  r.onerror = () => reddet(r.error);
  r.onsuccess = () => {
    const tx = r.result.transaction(['sayfalar', 'parcalar'], 'readonly');
    const o = {};
    tx.objectStore('sayfalar').get(0).onsuccess = (e) => { o.blok = e.target.result; };
    tx.objectStore('parcalar').get(0).onsuccess = (e) => { o.parca = e.target.result; };
    tx.oncomplete = () => {
      r.result.close();
      const v = o.blok ?? o.parca;
      coz(v ? Array.from(new Uint8Array(v).slice(0, 6)) : null);
    };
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

// A page that has run the app once (its stored file made), now on a page of
// the same origin without the app, to touch the store while no worker holds
// it; with the console lines of both.
async function dosyaliBosSayfa(baglam) {
  await baglam.route(`${ADRES}/bos-sayfa`, (r) => r.fulfill({ body: '<!doctype html><title>.</title>', contentType: 'text/html' }));
  const sayfa = await baglam.newPage();
  const konsol = [];
  sayfa.on('console', (m) => konsol.push(m.text()));
  await sayfa.goto(`${ADRES}/`);
  await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
  await sayfa.goto(`${ADRES}/bos-sayfa`);
  return { sayfa, konsol };
}

test('a file stored as the earlier release stored it (every block a record of its own) opens and moves into chunks', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { sayfa, konsol } = await dosyaliBosSayfa(baglam);
    // Rows of a table the app neither knows nor clears signed out, over a
    // few chunks.
    const dosya = degistir(await dosyaOku(sayfa), `CREATE TABLE eski_bicim (no INTEGER PRIMARY KEY, metin TEXT);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO eski_bicim SELECT i, printf('%.2000c', char(64 + i % 26)) FROM n;`);
    // Version 1 of the database: blocks and the size, no chunks.
    await sayfa.evaluate((b64) => new Promise((coz, reddet) => {
      const bayt = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const sil = indexedDB.deleteDatabase('tabvela');
      sil.onerror = () => reddet(sil.error);
      sil.onsuccess = () => {
        const r = indexedDB.open('tabvela', 1);
        r.onupgradeneeded = () => { r.result.createObjectStore('sayfalar'); r.result.createObjectStore('meta'); };
        r.onerror = () => reddet(r.error);
        r.onsuccess = () => {
          const tx = r.result.transaction(['sayfalar', 'meta'], 'readwrite');
          for (let o = 0; o < bayt.length; o += 4096) tx.objectStore('sayfalar').put(bayt.slice(o, o + 4096).buffer, o / 4096);
          tx.objectStore('meta').put(bayt.length, 'boy');
          tx.oncomplete = () => { r.result.close(); coz(); };
        };
      };
    }), dosya.toString('base64'));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    // The store writes the chunks once it is idle, and the blocks they hold go.
    await sayfa.waitForFunction(() => new Promise((coz) => {
      const r = indexedDB.open('tabvela');
      r.onsuccess = () => {
        const tx = r.result.transaction(['sayfalar', 'parcalar'], 'readonly');
        const o = {};
        tx.objectStore('sayfalar').count().onsuccess = (e) => { o.blok = e.target.result; };
        tx.objectStore('parcalar').count().onsuccess = (e) => { o.parca = e.target.result; };
        tx.oncomplete = () => { r.result.close(); coz(o.parca > 0 && o.blok < 8 * o.parca); };
      };
    }), null, { timeout: 30000 });
    await sayfa.reload();
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    await sayfa.goto(`${ADRES}/bos-sayfa`);
    const sonra = await dosyaOku(sayfa);
    assert.deepEqual(sorgu(sonra, 'SELECT count(*) AS n, sum(length(metin)) AS boy, sum(unicode(metin) = 64 + no % 26) AS dogru FROM eski_bicim'),
      [{ n: 300, boy: 600000, dogru: 300 }]);
    assert.deepEqual(sorgu(sonra, 'PRAGMA integrity_check'), [{ integrity_check: 'ok' }]);
    assert.deepEqual(konsol.filter((m) => m.includes('motor kalkmadı') || m.includes('bozuk')), []);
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
    const { sayfa, konsol } = await dosyaliBosSayfa(baglam);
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
    await sayfa.waitForFunction(async () => (await indexedDB.databases()).some((d) => d.name.startsWith('tabvela-bozuk-')));
    const yedekler = (await sayfa.evaluate(() => indexedDB.databases())).filter((d) => d.name.startsWith('tabvela-bozuk-'));
    assert.equal(yedekler.length, 1);
    assert.deepEqual(await sayfa.evaluate(ILK_BAYTLAR, yedekler[0].name), [0xa5, 0xa5, 0xa5, 0xa5, 0xa5, 0xa5]);
    // The fresh file is a database again ("SQLite").
    await sayfa.waitForFunction(async (ilk) => (await eval(ilk)('tabvela'))?.[0] === 0x53, ILK_BAYTLAR.toString());
    assert.deepEqual(await sayfa.evaluate(ILK_BAYTLAR, 'tabvela'), [0x53, 0x51, 0x4c, 0x69, 0x74, 0x65]);
    assert.deepEqual(konsol.filter((s) => s.includes('motor kalkmadı')), []);
  } finally {
    await kapat();
  }
});
