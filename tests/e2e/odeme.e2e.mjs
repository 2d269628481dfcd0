// The payment screen in the browser against the real backend: a bill paid in
// two parts, by card and in cash, closes and reaches the backend; a bill
// split by its lines and then by persons closes with the paid line as its
// payment's scope; a bill closed on a customer's account binds the customer
// and books the rest to it; a page killed right after "Öde" shows the payment
// once when reopened, and the backend has it once; outside the fiscal mode a
// closed bill records the number of a receipt printed on a standalone
// register.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES, yontemSec } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { adisyonAc, kapaliAdisyon, yontemler } from './odeme_yardim.mjs';
import { sunucudaBekle as satirBekle } from './adisyon_yardim.mjs';

async function tusla(s, rakamlar) {
  for (let i = 0; i < 6; i++) await s.click('[aria-label="Sil"]');
  for (const r of rakamlar) await s.click(`.kit-tus:text-is("${r}")`);
  await s.click('button:has-text("Tamam")');
}

// Opens the bill's payment screen and pays `rakamlar` liras of it by card.
async function kartlaOde(s, tab, kart, rakamlar, toplam) {
  await s.goto(`${ADRES}/odeme/${tab}`);
  await s.waitForSelector('[data-ekran="odeme"] >> text=Sipariş özeti', { timeout: 20000 });
  await yontemSec(s, `[data-cip="yontem-${kart}"]`);
  await s.click('[data-tutar="odenecek"]');
  await tusla(s, rakamlar);
  await s.click(`button:has-text("Öde · ${toplam}")`);
  await s.waitForSelector('[data-cip="odemeler"]:has-text("Ödemeler · 1")');
}

const sunucuOdemeleri = (o, tab) => o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${tab}&order=tutar`);

async function sunucudaBekle(o, tab, n) {
  for (let i = 0; i < 150; i++) {
    const p = await sunucuOdemeleri(o, tab);
    if (p.length >= n) return p;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error('ödemeler sunucuya ulaşmadı');
}

// The bill's row on the backend (the given columns) once it arrives closed.
async function sunucudaKapaninca(o, tab, kolonlar) {
  for (let i = 0; i < 50; i++) {
    const [t] = await o.rest('GET', `tabs?select=durum&id=eq.${tab}`);
    if (t?.durum === 'kapali') break;
    await new Promise((r) => setTimeout(r, 200));
  }
  return o.rest('GET', `tabs?select=${kolonlar}&id=eq.${tab}`);
}

test('a bill paid by card and then in cash closes, and the backend has both payments', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-odeme-1`;
    await adisyonAc(s, o, isletme, tab);
    const y = await yontemler(o, isletme);

    await kartlaOde(s, tab, y.kart, '25', '25,00 ₺');

    await yontemSec(s, `[data-cip="yontem-${y.nakit}"]`);
    await s.click('[data-cip="hizli-5000"]');
    await s.waitForSelector('text=15,00 ₺');
    await s.click('button:has-text("Öde · 35,00 ₺")');
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });

    const d = await bekle(s, (d) => sorgu(d, `SELECT durum FROM tabs WHERE id = '${tab}'`)[0]?.durum === 'kapali');
    assert.deepEqual(sorgu(d, `SELECT tutar, yontem FROM payments WHERE tab_id = '${tab}' ORDER BY tutar`),
      [{ tutar: 2500, yontem: 'kart' }, { tutar: 3500, yontem: 'nakit' }]);
    assert.deepEqual(await sunucudaBekle(o, tab, 2), [{ tutar: 2500, yontem: 'kart' }, { tutar: 3500, yontem: 'nakit' }]);
    assert.deepEqual(await sunucudaKapaninca(o, tab, 'durum'), [{ durum: 'kapali' }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a page killed right after "Öde" shows the payment once when reopened and the backend has it once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const tab = `${isletme}-odeme-2`;
    await adisyonAc(s, o, isletme, tab);
    const y = await yontemler(o, isletme);

    // Shown means stored: the page dies at once, its upload maybe unsent.
    await kartlaOde(s, tab, y.kart, '10', '10,00 ₺');
    await s.close();

    const s2 = await baglam.newPage();
    await s2.goto(`${ADRES}/odeme/${tab}`);
    await s2.waitForSelector('[data-cip="odemeler"]:has-text("Ödemeler · 1")', { timeout: 20000 });
    await s2.waitForSelector('button:has-text("Öde · 50,00 ₺")');
    assert.deepEqual(await sunucudaBekle(o, tab, 1), [{ tutar: 1000, yontem: 'kart' }]);
    // Once the upload queue is empty nothing more goes up: count again.
    await bekle(s2, (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0, { ne: 'yükleme kuyruğu' });
    assert.deepEqual(await sunucuOdemeleri(o, tab), [{ tutar: 1000, yontem: 'kart' }]);
    const d = await bekle(s2, () => true);
    assert.deepEqual(sorgu(d, `SELECT count(*) AS n FROM payments WHERE tab_id = '${tab}'`), [{ n: 1 }]);
  } finally {
    await kapat();
  }
});

test('a bill split by a line, then equally by two persons, closes and the line is its payment\'s scope', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-odeme-3`;
    await adisyonAc(s, o, isletme, tab);
    const y = await yontemler(o, isletme);

    await s.goto(`${ADRES}/odeme/${tab}`);
    await s.waitForSelector('[data-bolme] >> text=Seçili tutar', { timeout: 20000 });
    // The tea by card: 40 ₺ with the line as the scope.
    await yontemSec(s, `[data-cip="yontem-${y.kart}"]`);
    await s.click('[data-bolme-kalem^="Çay|"]');
    await s.click('button:has-text("Öde · 40,00 ₺")');
    await s.waitForSelector('[data-cip="odenenler"]:has-text("Ödenenler (1)")');

    // What is left, in two equal shares in cash.
    await s.click('[data-cip="mod-kisi"]');
    await s.waitForSelector('text=Kişi başı 10,00 ₺');
    await yontemSec(s, `[data-cip="yontem-${y.nakit}"]`);
    await s.click('button:has-text("Öde · 10,00 ₺")');
    await s.waitForSelector('text=✓ Kişi 1');
    await yontemSec(s, `[data-cip="yontem-${y.nakit}"]`);
    await s.click('button:has-text("Öde · 10,00 ₺")');
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });

    const p = await sunucudaBekle(o, tab, 3);
    assert.deepEqual(p, [{ tutar: 1000, yontem: 'nakit' }, { tutar: 1000, yontem: 'nakit' }, { tutar: 4000, yontem: 'kart' }]);
    const [kart] = await o.rest('GET', `payments?select=kalem_kapsam&tab_id=eq.${tab}&yontem=eq.kart`);
    assert.deepEqual(typeof kart.kalem_kapsam === 'string' ? JSON.parse(kart.kalem_kapsam) : kart.kalem_kapsam,
      [`kalemk:${tab}-k1:1`]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a bill closed on account binds the chosen customer and books the whole rest to it', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-odeme-4`;
    await o.rest('POST', 'musteriler', [{ id: `${isletme}-mu1`, business_id: isletme, ad: 'Selin', soyad: 'Kaya', tel: '5550001122' },
      { id: `${isletme}-mu2`, business_id: isletme, ad: 'Okan', soyad: 'Demir' }], { prefer: 'return=minimal' });
    await adisyonAc(s, o, isletme, tab);
    const y = await yontemler(o, isletme);

    // 15 ₺ by card first; the account takes the other 45 ₺.
    await kartlaOde(s, tab, y.kart, '15', '15,00 ₺');
    await s.click('[data-cip="veresiye"]');
    await s.waitForSelector('text=45,00 ₺ müşterinin cari borcuna yazılacak');
    await s.fill('[aria-label="Müşteri ara"]', 'sel');
    await s.waitForSelector(`[data-musteri="${isletme}-mu1"]`);
    assert.equal(await s.locator(`[data-musteri="${isletme}-mu2"]`).count(), 0);
    await s.click(`[data-musteri="${isletme}-mu1"]`);
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });

    const p = await sunucudaBekle(o, tab, 2);
    assert.deepEqual(p, [{ tutar: 1500, yontem: 'kart' }, { tutar: 4500, yontem: 'acik_hesap' }]);
    assert.deepEqual(await sunucudaKapaninca(o, tab, 'durum,musteri_id'), [{ durum: 'kapali', musteri_id: `${isletme}-mu1` }]);
    assert.deepEqual(await o.rest('GET', `payments?select=musteri_id&tab_id=eq.${tab}&yontem=eq.acik_hesap`), [{ musteri_id: `${isletme}-mu1` }]);
    assert.deepEqual(await o.rest('POST', 'rpc/web_customer_balances', { p_business_id: isletme }), [{ musteri_id: `${isletme}-mu1`, bakiye: 4500 }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a closed bill outside the fiscal mode records a standalone register\'s receipt number, and the backend has it', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-elle-fis`;
    await kapaliAdisyon(s, o, isletme, tab);
    await s.goto(`${ADRES}/odeme/${tab}`);
    await s.waitForSelector('[data-kart="elle-fis"] >> text=Mali fiş eşlenmedi', { timeout: 30000 });
    assert.ok(await s.locator('button:has-text("Fişi Kaydet")').isDisabled(), 'no number, nothing to record');
    await s.fill('[aria-label="Mali fiş no"]', ' z-1047 ');
    await s.click('button:has-text("Fişi Kaydet")');
    await s.waitForSelector('[data-kart="elle-fis"] >> text=Mali fiş eşlendi');
    assert.equal((await s.textContent('[data-kart="elle-fis"] [data-fis-no]')).trim(), 'Fiş no Z-1047 · 60,00 ₺');
    const [f] = await satirBekle(o, `fiscal_receipts?select=okc_fis_no,tutar,mali_durum,fiscal_provider,okc_cihaz_id&tab_id=eq.${tab}`,
      (r) => r.length === 1);
    assert.deepEqual(f, { okc_fis_no: 'Z-1047', tutar: 6000, mali_durum: 'manuel', fiscal_provider: 'manual', okc_cihaz_id: null });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
