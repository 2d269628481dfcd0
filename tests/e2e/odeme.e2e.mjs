// The payment screen in the browser against the real backend: a bill paid in
// two parts, by card and in cash, closes and reaches the backend; a page
// killed right after "Öde" shows the payment once when reopened, and the
// backend has it once.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';

// A bill at the business's first table, written on the backend as another
// till would: Çay 40 ₺ and Su 20 ₺. Resolves once the page database has it.
async function adisyonAc(s, o, isletme, id) {
  const [masa] = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}&order=id&limit=1`);
  await o.rest('POST', 'tabs', [{ id, business_id: isletme, table_id: masa.id, durum: 'acik', tip: 'masa',
    acildi_at: new Date().toISOString() }], { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', [
    { id: `${id}-k1`, business_id: isletme, tab_id: id, urun_ad: 'Çay', birim_fiyat: 4000, miktar: 1, durum: 'teslim', ikram: 0 },
    { id: `${id}-k2`, business_id: isletme, tab_id: id, urun_ad: 'Su', birim_fiyat: 2000, miktar: 1, durum: 'teslim', ikram: 0 },
  ], { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE tab_id = '${id}'`)[0].n === 2);
}

async function yontemler(o, isletme) {
  const y = await o.rest('GET', `payment_methods?select=id,tip&business_id=eq.${isletme}&sistem=eq.1`);
  return Object.fromEntries(y.map((r) => [r.tip, r.id]));
}

async function tusla(s, rakamlar) {
  for (let i = 0; i < 6; i++) await s.click('[aria-label="Sil"]');
  for (const r of rakamlar) await s.click(`.kit-tus:text-is("${r}")`);
  await s.click('button:has-text("Tamam")');
}

// Opens the bill's payment screen and pays `rakamlar` liras of it by card.
async function kartlaOde(s, tab, kart, rakamlar, toplam) {
  await s.goto(`${ADRES}/odeme/${tab}`);
  await s.waitForSelector('[data-ekran="odeme"] >> text=Sipariş özeti', { timeout: 20000 });
  await s.click(`[data-cip="yontem-${kart}"]`);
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

    await s.click(`[data-cip="yontem-${y.nakit}"]`);
    await s.click('[data-cip="hizli-5000"]');
    await s.waitForSelector('text=15,00 ₺');
    await s.click('button:has-text("Öde · 35,00 ₺")');
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 20000 });

    const d = await bekle(s, (d) => sorgu(d, `SELECT durum FROM tabs WHERE id = '${tab}'`)[0]?.durum === 'kapali');
    assert.deepEqual(sorgu(d, `SELECT tutar, yontem FROM payments WHERE tab_id = '${tab}' ORDER BY tutar`),
      [{ tutar: 2500, yontem: 'kart' }, { tutar: 3500, yontem: 'nakit' }]);
    assert.deepEqual(await sunucudaBekle(o, tab, 2), [{ tutar: 2500, yontem: 'kart' }, { tutar: 3500, yontem: 'nakit' }]);
    for (let i = 0; i < 50; i++) {
      const [t] = await o.rest('GET', `tabs?select=durum&id=eq.${tab}`);
      if (t.durum === 'kapali') break;
      await new Promise((r) => setTimeout(r, 200));
    }
    assert.deepEqual(await o.rest('GET', `tabs?select=durum&id=eq.${tab}`), [{ durum: 'kapali' }]);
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
