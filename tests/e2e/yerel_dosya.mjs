// The page database as a file: its chunks and blocks read out of (or the
// file written back as blocks into) the origin's IndexedDB, and queried with
// the sqlite3 shell. Writing back is only safe while no page of the origin
// runs the app (use `bosSayfa`).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ADRES, PANEL, formlaKaydol, girisYap } from './harness.mjs';

const BLOK = 4096;
const PARCA = 64 * BLOK;  // a chunk; its blocks stored apart override it

// A page of the origin that does not start the app: the health answer.
export async function bosSayfa(baglam, adres = ADRES) {
  const s = await baglam.newPage();
  await s.goto(`${adres}/health`);
  return s;
}

export async function dosyaOku(sayfa) {
  const { boy, bloklar, parcalar } = await sayfa.evaluate(() => new Promise((coz, reddet) => {
    const r = indexedDB.open('tabvela');
    r.onerror = () => reddet(r.error);
    r.onsuccess = () => {
      const adlar = ['sayfalar', 'meta', 'parcalar'].filter((a) => r.result.objectStoreNames.contains(a));
      const tx = r.result.transaction(adlar, 'readonly');
      const o = { boy: 0, bloklar: [], parcalar: [] };
      tx.objectStore('meta').get('boy').onsuccess = (e) => { o.boy = e.target.result ?? 0; };
      for (const [ad, hedef] of [['parcalar', o.parcalar], ['sayfalar', o.bloklar]]) {
        if (!adlar.includes(ad)) continue;
        tx.objectStore(ad).openCursor().onsuccess = (e) => {
          const k = e.target.result;
          if (!k) return;
          let ikili = '';
          for (const b of new Uint8Array(k.value)) ikili += String.fromCharCode(b);
          hedef.push([k.key, btoa(ikili)]);
          k.continue();
        };
      }
      tx.oncomplete = () => { r.result.close(); coz(o); };
      tx.onerror = () => reddet(tx.error);
    };
  }));
  const dosya = Buffer.alloc(boy);
  for (const [no, b64] of parcalar) if (no * PARCA < boy) Buffer.from(b64, 'base64').copy(dosya, no * PARCA);
  for (const [no, b64] of bloklar) if (no * BLOK < boy) Buffer.from(b64, 'base64').copy(dosya, no * BLOK);
  return dosya;
}

export async function dosyaYaz(sayfa, dosya) {
  const bloklar = [];
  for (let o = 0, no = 0; o < dosya.length; o += BLOK, no++) bloklar.push([no, dosya.subarray(o, o + BLOK).toString('base64')]);
  await sayfa.evaluate(({ boy, bloklar }) => new Promise((coz, reddet) => {
    const r = indexedDB.open('tabvela');
    r.onerror = () => reddet(r.error);
    r.onsuccess = () => {
      const adlar = ['sayfalar', 'meta', 'parcalar'].filter((a) => r.result.objectStoreNames.contains(a));
      const tx = r.result.transaction(adlar, 'readwrite');
      if (adlar.includes('parcalar')) tx.objectStore('parcalar').clear();
      const s = tx.objectStore('sayfalar');
      s.clear();
      for (const [no, b64] of bloklar) s.put(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)).buffer, no);
      tx.objectStore('meta').put(boy, 'boy');
      tx.oncomplete = () => { r.result.close(); coz(); };
      tx.onerror = () => reddet(tx.error);
    };
  }), { boy: dosya.length, bloklar });
}

function gecici(dosya, fn) {
  const klasor = mkdtempSync(join(tmpdir(), 'tabvela-yerel-'));
  const yol = join(klasor, 'tabvela.db');
  try {
    writeFileSync(yol, dosya);
    return fn(yol);
  } finally {
    rmSync(klasor, { recursive: true, force: true });
  }
}

// Rows of a query over the file, as objects.
export function sorgu(dosya, sql) {
  return gecici(dosya, (yol) => {
    const cikti = execFileSync('sqlite3', ['-json', '-readonly', yol, sql], { maxBuffer: 256 * 1024 * 1024 }).toString().trim();
    return cikti ? JSON.parse(cikti) : [];
  });
}

// The file after a script of statements ran on it.
export function degistir(dosya, betik) {
  return gecici(dosya, (yol) => {
    execFileSync('sqlite3', [yol], { input: betik });
    return readFileSync(yol);
  });
}

// Reads the file again until `kosul(dosya)` holds.
export async function bekle(sayfa, kosul, { sure = 30000, ne = 'yerel veritabanı' } = {}) {
  const son = Date.now() + sure;
  let dosya;
  for (;;) {
    dosya = await dosyaOku(sayfa);
    if (dosya.length && kosul(dosya)) return dosya;
    if (Date.now() > son) throw new Error(`${ne}: beklenen duruma gelmedi`);
    await new Promise((r) => setTimeout(r, 200));
  }
}

// The signed-in session the page keeps, and REST calls made with it.
export async function oturum(sayfa) {
  const o = JSON.parse(await sayfa.evaluate(() => localStorage.getItem('tabvela.oturum')));
  const rest = async (yontem, yol, govde, basliklar = {}) => {
    const y = await fetch(`${ADRES}/rest/v1/${yol}`, {
      method: yontem,
      headers: { authorization: `Bearer ${o.erisim}`, 'content-type': 'application/json', ...basliklar },
      body: govde === undefined ? undefined : JSON.stringify(govde),
    });
    const metin = await y.text();
    if (!y.ok) throw new Error(`${yontem} ${yol}: ${y.status} ${metin}`);
    return metin ? JSON.parse(metin) : null;
  };
  return { ...o, rest };
}

// A new owner signed up on a page of its own, with the backend session.
export async function kaydolVeEslen(baglam, adres = ADRES) {
  const s = await baglam.newPage();
  await s.goto(`${adres}/login`);
  const { eposta, sifre } = await formlaKaydol(s, { isletme: 'Senkron Lokanta' });
  await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
  const o = await oturum(s);
  const [isletme] = await o.rest('GET', 'businesses?select=id');
  return { s, o, isletme: isletme.id, eposta, sifre };
}

// A new owner signed up on the till and signed in to the management panel
// on a desktop-wide page of its own, whose page errors are collected.
export async function paneldeKaydol(baglam) {
  const k = await kaydolVeEslen(baglam);
  const hatalar = [];
  const p = await baglam.newPage();
  p.on('pageerror', (e) => hatalar.push(e.message));
  await p.setViewportSize({ width: 1280, height: 900 });
  await girisYap(p, k.eposta, k.sifre, PANEL);
  return { ...k, p, hatalar };
}

// Local changes as the app queues them, written into the stored file while
// no page runs: rows inserted into a table together with their queue entries
// (one local transaction). The capture trigger is dropped for the insert; the
// app creates it again when it opens the file.
export async function yerelDegisiklik(baglam, tablo, satirlar) {
  const b = await bosSayfa(baglam);
  const dosya = await dosyaOku(b);
  const q = (v) => (v === null ? 'NULL' : typeof v === 'number' ? String(v) : `'${String(v).replaceAll("'", "''")}'`);
  let betik = `BEGIN; DROP TRIGGER "_yk_${tablo}_ekle";
CREATE TEMP TABLE _yeni_islem AS SELECT coalesce(max(islem), 0) + 1 AS no FROM _yukleme_kuyrugu;\n`;
  for (const r of satirlar) {
    const kolonlar = Object.keys(r);
    betik += `INSERT INTO "${tablo}" (${kolonlar.map((k) => `"${k}"`).join(', ')}) VALUES (${kolonlar.map((k) => q(r[k])).join(', ')});\n`;
    const { id, ...veri } = r;
    betik += `INSERT INTO _yukleme_kuyrugu (islem, tablo, op, kayit_id, veri) VALUES ((SELECT no FROM _yeni_islem), '${tablo}', 'PUT', ${q(id)}, ${q(JSON.stringify(veri))});\n`;
  }
  await dosyaYaz(b, degistir(dosya, betik + 'COMMIT;\n'));
  await b.close();
}
