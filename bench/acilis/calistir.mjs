// Start-up benchmark against a running tabvela-sunucu (make run, or the
// address given), in Chromium: a till whose page database holds about 20 MB
// (a new owner's synced business with a long-running till's history of
// closed bills added to the stored file) loads its page; page load → start
// screen (the table plan) drawn, p50 and max over the loads after the first,
// beside a bare read of the same stored records in the same browser.
//   node bench/acilis/calistir.mjs [adres] [yuklemeler]
const ADRES = process.argv[2] ?? 'http://127.0.0.1:8080';
const YUKLEME = Number(process.argv[3] ?? 6);
const HEDEF_BOY = 20 * 1024 * 1024;
process.env.TABVELA_E2E_URL = ADRES;
const { tarayiciAc, formlaKaydol } = await import('../../tests/e2e/harness.mjs');
const { bosSayfa, dosyaOku, dosyaYaz, degistir, sorgu, bekle } = await import('../../tests/e2e/yerel_dosya.mjs');

const yuzdelik = (d, p) => { const s = [...d].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const mb = (n) => `${(n / 1024 / 1024).toFixed(1)} MB`;
// The start screen: the frame with the screen the start order picks in it.
const EKRAN = '[data-cerceve] [data-ekran]';

const { baglam, kapat } = await tarayiciAc();
try {
  const s = await baglam.newPage();
  await s.goto(`${ADRES}/login`);
  await formlaKaydol(s, { isletme: 'Açılış Lokanta' });
  await s.waitForSelector(EKRAN, { timeout: 30000 });
  await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1, { sure: 90000 });
  const [{ isletme }] = sorgu(await dosyaOku(s), 'SELECT id AS isletme FROM businesses LIMIT 1');
  await s.close();

  // History: closed bills of 20 lines each, as the sync brings them, until
  // the file reaches the size (the capture triggers are dropped for the
  // insert, as the rows come from the backend; the app makes them again).
  const b = await bosSayfa(baglam);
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
  // Once the app has run on the file its store has written the due chunks,
  // as a till does while idle: one load, then the stored records read bare,
  // as the page store reads them.
  const ilk = await baglam.newPage();
  await ilk.goto(`${ADRES}/`);
  await ilk.waitForSelector(EKRAN, { timeout: 60000 });
  await ilk.waitForTimeout(5000);
  await ilk.close();
  const b2 = await bosSayfa(baglam);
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

  // Each load in a page of its own, once the one before has closed (the
  // database belongs to one tab at a time).
  const sureler = [];
  let ekran = '';
  for (let i = 0; i < YUKLEME; i++) {
    const p = await baglam.newPage();
    await p.addInitScript((secici) => {
      new MutationObserver((_, o) => {
        const e = document.querySelector(secici);
        if (e) { window.__baslangic = performance.now(); window.__ekran = e.dataset.ekran; o.disconnect(); }
      }).observe(document, { childList: true, subtree: true });
    }, EKRAN);
    await p.goto(`${ADRES}/`);
    await p.waitForFunction(() => window.__baslangic !== undefined, null, { timeout: 60000 });
    sureler.push(await p.evaluate(() => window.__baslangic));
    ekran = await p.evaluate(() => window.__ekran);
    await p.close();
  }
  const sayilan = sureler.slice(1);
  console.log(`yerel veritabanı ${mb(dosya.length)} (${ciplak.kayit} kayıt); sayfa yükleme → başlangıç ekranı (${ekran}), ${sayilan.length} yükleme` +
    ` (ilki sayılmadı: ${sureler[0].toFixed(0)} ms):`);
  console.log(`  p50 ${yuzdelik(sayilan, 0.5).toFixed(0)} ms, en çok ${Math.max(...sayilan).toFixed(0)} ms` +
    ` (hedef ≤ 1000 ms: ${Math.max(...sayilan) <= 1000 ? 'tuttu' : 'tutmadı'}); hepsi: ${sayilan.map((x) => x.toFixed(0)).join(', ')}`);
  console.log(`  aynı kayıtların çıplak okunuşu (getAll): ${ciplak.ms.toFixed(0)} ms`);
} finally {
  await kapat();
}
