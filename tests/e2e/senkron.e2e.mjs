// Sync against the real backend in the browser: what a sign-up creates
// arrives in the page database; a page killed while rows stream in or while
// a change goes up loses and doubles nothing once reopened; sign-out waits
// for unsent changes.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bosSayfa, dosyaOku, sorgu, bekle, kaydolVeEslen, yerelDegisiklik } from './yerel_dosya.mjs';

const idler = (satirlar) => satirlar.map((r) => r.id).sort();

// Kills a page as a closed tab: its worker ends wherever it is.
const oldur = (s) => s.close();

const kuyrukBos = (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0;

test('after sign-up the new business’s tables and products arrive in the page database', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const masalar = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}`);
    const urunler = await o.rest('GET', `products?select=id&business_id=eq.${isletme}`);
    assert.ok(masalar.length > 0 && urunler.length > 0, 'the sign-up sets up tables and products');
    const d = await bekle(s, (d) => sorgu(d, "SELECT deger FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    assert.deepEqual(idler(sorgu(d, `SELECT id FROM tables_ WHERE business_id = '${isletme}'`)), idler(masalar));
    assert.deepEqual(idler(sorgu(d, `SELECT id FROM products WHERE business_id = '${isletme}'`)), idler(urunler));
    assert.deepEqual(sorgu(d, 'SELECT id FROM businesses'), [{ id: isletme }]);
  } finally {
    await kapat();
  }
});

test('a page closed while rows stream in resumes with every row once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    await s.close();
    // Enough rows for the download to take many batches and several seconds.
    const N = 60000;
    for (let i = 0; i < N; i += 2000) {
      const parti = [];
      for (let j = i; j < Math.min(N, i + 2000); j++)
        parti.push({ id: `${isletme}-u${j}`, business_id: isletme, ad: `Ürün ${j}`, fiyat: 1000 + j });
      await o.rest('POST', 'products', parti, { prefer: 'return=minimal' });
    }
    const sunucuda = await o.rest('GET', `products?select=id&business_id=eq.${isletme}`);

    const s2 = await baglam.newPage();
    await s2.goto(`${ADRES}/`);
    const ilk = await dosyaOku(s2);
    // Killed as soon as the stored file starts to grow with the new rows.
    for (let d = ilk; d.length <= ilk.length;) d = await dosyaOku(s2);
    await oldur(s2);

    const b = await bosSayfa(baglam);
    const kesik = await dosyaOku(b);
    assert.deepEqual(sorgu(kesik, 'PRAGMA integrity_check'), [{ integrity_check: 'ok' }]);
    const yarim = sorgu(kesik, `SELECT count(*) AS n FROM products WHERE business_id = '${isletme}'`)[0].n;
    assert.ok(yarim < sunucuda.length, `killed after ${yarim} of ${sunucuda.length} rows`);
    await b.close();

    const s3 = await baglam.newPage();
    await s3.goto(`${ADRES}/`);
    const son = await bekle(s3, (d) =>
      sorgu(d, `SELECT count(*) AS n FROM products WHERE business_id = '${isletme}'`)[0].n === sunucuda.length,
      { sure: 90000 });
    assert.deepEqual(idler(sorgu(son, `SELECT id FROM products WHERE business_id = '${isletme}'`)), idler(sunucuda));
    assert.deepEqual(sorgu(son, `SELECT fiyat FROM products WHERE id = '${isletme}-u17'`), [{ fiyat: 1017 }]);
    assert.deepEqual(sorgu(son, 'PRAGMA integrity_check'), [{ integrity_check: 'ok' }]);
  } finally {
    await kapat();
  }
});

test('a page closed while a change goes up sends it once after reopening', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    await s.close();
    const yeni = [1, 2, 3].map((i) => ({ id: `${isletme}-y${i}`, business_id: isletme, ad: `Yeni ${i}`, fiyat: 500 * i }));
    await yerelDegisiklik(baglam, 'products', yeni);

    // The upload reaches the backend, but the page dies before the answer.
    const s2 = await baglam.newPage();
    let yuklendi;
    const ulasti = new Promise((r) => { yuklendi = r; });
    await baglam.route('**/rest/v1/products**', async (route) => {
      if (route.request().method() === 'GET') return route.continue();
      await route.fetch();
      await oldur(s2);
      yuklendi();
    });
    await s2.goto(`${ADRES}/`).catch(() => {});
    await ulasti;
    // The handler's own page is gone; only the routing is undone here.
    await baglam.unrouteAll({ behavior: 'ignoreErrors' }).catch(() => {});
    const sorgula = () => o.rest('GET', `products?select=id,ad,fiyat&id=in.(${yeni.map((r) => r.id).join(',')})&order=id`);
    assert.equal((await sorgula()).length, 3, 'the backend took the change before the page died');

    const b = await bosSayfa(baglam);
    assert.equal(kuyrukBos(await dosyaOku(b)), false, 'unanswered, the change is still queued');
    await b.close();

    const s3 = await baglam.newPage();
    await s3.goto(`${ADRES}/`);
    const son = await bekle(s3, kuyrukBos, { ne: 'yükleme kuyruğu' });
    assert.deepEqual(await sorgula(), yeni.map(({ id, ad, fiyat }) => ({ id, ad, fiyat })));
    assert.deepEqual(sorgu(son, `SELECT count(*) AS n FROM products WHERE id LIKE '${isletme}-y%'`), [{ n: 3 }]);
  } finally {
    await kapat();
  }
});

test('sign-out is refused while changes are unsent offline and allowed once they are sent', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    await s.close();
    await yerelDegisiklik(baglam, 'products', [{ id: `${isletme}-c1`, business_id: isletme, ad: 'Çevrimdışı', fiyat: 900 }]);

    // Uploads fail as they would without a network until the page is offline.
    await baglam.route('**/rest/v1/products**', (r) => r.abort('internetdisconnected'));
    const s2 = await baglam.newPage();
    await s2.goto(`${ADRES}/`);
    await s2.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    await baglam.setOffline(true);
    const cikis = async () => {
      if ((await s2.getAttribute('[data-cekmece]', 'data-cekmece')) !== 'acik') await s2.click('[aria-label="Menü"]');
      await s2.click('.nav-giris.cikis');
    };
    await cikis();
    // The refusal is told to the user, who closes the notice to go on.
    await s2.waitForSelector('[data-diyalog="uyari"]:has-text("Çıkış yapılamadı")', { timeout: 20000 });
    await s2.click('[data-diyalog="uyari"] button');
    await s2.waitForSelector('[data-diyalog]', { state: 'detached' });
    assert.equal(new URL(s2.url()).pathname.startsWith('/login'), false, 'refused: the session stays');
    assert.equal(await s2.locator('[data-cerceve="pos"]').count(), 1);
    assert.equal(kuyrukBos(await dosyaOku(s2)), false);
    assert.deepEqual(await o.rest('GET', `products?select=id&id=eq.${isletme}-c1`), []);

    await baglam.unrouteAll({ behavior: 'ignoreErrors' });
    await baglam.setOffline(false);
    await bekle(s2, kuyrukBos, { ne: 'yükleme kuyruğu' });
    assert.deepEqual(await o.rest('GET', `products?select=id&id=eq.${isletme}-c1`), [{ id: `${isletme}-c1` }]);
    await cikis();
    await s2.waitForSelector('[data-ekran="login"]', { timeout: 30000 });
  } finally {
    await kapat();
  }
});
