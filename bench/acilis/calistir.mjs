// Start-up benchmark against a running tabvela-sunucu (make run, or the
// address given), in Chromium: a till whose page database holds about 20 MB
// (a new owner's synced business with a long-running till's history of
// closed bills added to the stored file) loads its page; page load → start
// screen (the table plan) drawn, p50 and max over the loads after the first,
// beside a bare read of the same stored records in the same browser, with
// where the time went (the app's "tv:" marks on the page's and the worker's
// timelines, both counted from the page load).
//   node bench/acilis/calistir.mjs [adres] [yuklemeler] [taban-adres]
// With taban-adres (a second server serving another build, the baseline),
// both are set up alike and loaded in turns, and the ratio is printed.
const ADRES = process.argv[2] ?? 'http://127.0.0.1:8080';
const YUKLEME = Number(process.argv[3] ?? 6);
const TABAN = process.argv[4];
const HEDEF_BOY = 20 * 1024 * 1024;
process.env.TABVELA_E2E_URL = ADRES;
process.env.TABVELA_BENCH = '1';  // the browser as shipped, not the tests' single tier
const { tarayiciAc, formlaKaydol } = await import('../../tests/e2e/harness.mjs');
const { bosSayfa, dosyaOku, dosyaYaz, degistir, sorgu, bekle } = await import('../../tests/e2e/yerel_dosya.mjs');
const { loadavg } = await import('node:os');

const yuzdelik = (d, p) => { const s = [...d].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const mb = (n) => `${(n / 1024 / 1024).toFixed(1)} MB`;
const yuk = () => loadavg().map((x) => x.toFixed(1)).join(' ');
// The start screen: the frame with the screen the start order picks in it.
const EKRAN = '[data-cerceve] [data-ekran]';

// A new owner's business, synced, with closed bills added to its stored file
// until it holds HEDEF_BOY; then one load, so the store has written the due
// chunks as a till does while idle, and the stored records read bare.
async function hazirla(baglam, adres) {
  const s = await baglam.newPage();
  await s.goto(`${adres}/login`);
  await formlaKaydol(s, { isletme: 'Açılış Lokanta' });
  await s.waitForSelector(EKRAN, { timeout: 30000 });
  await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1, { sure: 90000 });
  const [{ isletme }] = sorgu(await dosyaOku(s), 'SELECT id AS isletme FROM businesses LIMIT 1');
  await s.close();

  // History: closed bills of 20 lines each, as the sync brings them (the
  // capture triggers are dropped for the insert, as the rows come from the
  // backend; the app makes them again).
  const b = await bosSayfa(baglam, adres);
  let dosya = await dosyaOku(b);
  for (let tur = 0; dosya.length < HEDEF_BOY; tur++) {
    dosya = degistir(dosya, `BEGIN; DROP TRIGGER IF EXISTS "_yk_tabs_ekle"; DROP TRIGGER IF EXISTS "_yk_order_items_ekle";
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO tabs (id, business_id, durum, tip, iskonto_deger, acildi_at, kapandi_at)
  SELECT 'gecmis-${tur}-' || i, '${isletme}', 'kapali', 'masa', 0, '2026-01-31T09:05:00.000Z', '2026-01-31T10:05:00.000Z' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)
INSERT INTO order_items (id, business_id, tab_id, product_id, urun_ad, durum, created_at, birim_fiyat, kdv_orani, miktar, ikram)
  SELECT 'gecmis-${tur}-k' || i, '${isletme}', 'gecmis-${tur}-' || (i / 20), 'u-' || (i % 97), 'Çay', 'teslim',
    '2026-01-31T09:05:00.000Z', 2500, 10, 1, 0 FROM n;
COMMIT;`);
  }
  await dosyaYaz(b, dosya);
  await b.close();
  const ilk = await baglam.newPage();
  await ilk.goto(`${adres}/`);
  await ilk.waitForSelector(EKRAN, { timeout: 60000 });
  await ilk.waitForTimeout(5000);
  await ilk.close();
  const b2 = await bosSayfa(baglam, adres);
  const ciplak = await b2.evaluate(() => new Promise((coz, reddet) => {
    const r = indexedDB.open('tabvela');
    r.onerror = () => reddet(r.error);
    r.onsuccess = () => {
      const t0 = performance.now();
      let n = 0, kayit = 0;
      const tx = r.result.transaction(['sayfalar', 'meta', 'parcalar'], 'readonly');
      for (const ad of ['parcalar', 'sayfalar']) {
        const st = tx.objectStore(ad);
        st.getAllKeys();
        st.getAll().onsuccess = (e) => { for (const v of e.target.result) { n += v.byteLength; kayit++; } };
      }
      tx.oncomplete = () => { r.result.close(); coz({ ms: performance.now() - t0, n, kayit }); };
    };
  }));
  await b2.close();
  return { boy: dosya.length, ciplak };
}

// The marks of one load, in ms from the page load: the page's own, the
// worker's moved onto the page's timeline, and where the worker's wasm
// download ended.
const IZLER = () => ({
  t0: performance.timeOrigin,
  m: performance.getEntriesByType('mark').filter((e) => e.name.startsWith('tv:')).map((e) => [e.name.slice(3), e.startTime]),
  wasm: performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.wasm')).map((e) => e.responseEnd)[0],
});
async function izler(p) {
  const sayfa = await p.evaluate(IZLER);
  const iz = Object.fromEntries(sayfa.m);
  const isci = p.workers()[0];
  if (isci) {
    const w = await isci.evaluate(IZLER).catch(() => null);
    if (w) {
      const kay = w.t0 - sayfa.t0;
      iz['isci'] = kay;
      for (const [ad, t] of w.m) iz[ad] = t + kay;
      if (w.wasm !== undefined) iz['wasm-indi'] = w.wasm + kay;
    }
  }
  return iz;
}

// Each load in a page of its own, once the one before has closed (the
// database belongs to one tab at a time).
async function yukle(baglam, adres) {
  const p = await baglam.newPage();
  await p.addInitScript((secici) => {
    new MutationObserver((_, o) => {
      const e = document.querySelector(secici);
      if (e) { window.__baslangic = performance.now(); window.__ekran = e.dataset.ekran; o.disconnect(); }
    }).observe(document, { childList: true, subtree: true });
  }, EKRAN);
  await p.goto(`${adres}/`);
  await p.waitForFunction(() => window.__baslangic !== undefined, null, { timeout: 60000 });
  const ms = await p.evaluate(() => window.__baslangic);
  const ekran = await p.evaluate(() => window.__ekran);
  const iz = { ...(await izler(p)), ekran: ms };
  await p.close();
  return { ms, ekran, iz };
}

// The path in order; a mark a build does not set is left out.
const SIRA = ['glue', 'isci', 'betik', 'okundu', 'wasm-indi', 'main', 'yuklendi', 'denetlendi', 'acildi', 'db-hazir',
  'baslat', 'baglandi', 'html-1', 'ilk-cizim', 'html-2', 'html-3', 'ekran'];
function dokum(olcumler) {
  const parcalar = [];
  for (const ad of SIRA) {
    const d = olcumler.map((o) => o.iz[ad]).filter((x) => x !== undefined);
    if (d.length) parcalar.push(`${ad} ${yuzdelik(d, 0.5).toFixed(0)}`);
  }
  return parcalar.join(' → ');
}

const { baglam, kapat } = await tarayiciAc();
try {
  const adresler = TABAN ? [ADRES, TABAN] : [ADRES];
  const hazir = [];
  for (const a of adresler) hazir.push(await hazirla(baglam, a));
  const olcumler = adresler.map(() => []);
  for (let i = 0; i < YUKLEME; i++)
    for (let k = 0; k < adresler.length; k++) olcumler[k].push(await yukle(baglam, adresler[k]));

  const p50ler = [];
  for (let k = 0; k < adresler.length; k++) {
    const [ilk, ...sayilan] = olcumler[k];
    const sureler = sayilan.map((o) => o.ms);
    const { boy, ciplak } = hazir[k];
    p50ler.push(yuzdelik(sureler, 0.5));
    console.log(`${k ? 'taban ' : ''}${adresler[k]}: yerel veritabanı ${mb(boy)} (${ciplak.kayit} kayıt); sayfa yükleme → başlangıç ekranı` +
      ` (${ilk.ekran}), ${sayilan.length} yükleme (ilki sayılmadı: ${ilk.ms.toFixed(0)} ms); yük ${yuk()}:`);
    console.log(`  p50 ${yuzdelik(sureler, 0.5).toFixed(0)} ms, en çok ${Math.max(...sureler).toFixed(0)} ms` +
      ` (hedef ≤ 1000 ms: ${Math.max(...sureler) <= 1000 ? 'tuttu' : 'tutmadı'}); hepsi: ${sureler.map((x) => x.toFixed(0)).join(', ')}`);
    console.log(`  aynı kayıtların çıplak okunuşu (getAll): ${ciplak.ms.toFixed(0)} ms; başlangıç / çıplak okuma: ${(p50ler[k] / ciplak.ms).toFixed(1)}×`);
    console.log(`  döküm (p50, sayfa yüklemesinden ms): ${dokum(sayilan)}`);
  }
  if (TABAN) console.log(`bu derleme / taban (p50): ${(p50ler[0] / p50ler[1]).toFixed(2)}×`);
} finally {
  await kapat();
}
