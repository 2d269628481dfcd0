// Closed bills in the browser against the real backend: one line of a closed
// bill refunded from "Kapalı Tabvelalar" becomes a refund bill on the
// backend and cannot be chosen again; a bill reopened there is paid again on
// the payment screen and closes once more.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES, yontemSec } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { kapaliAdisyon } from './odeme_yardim.mjs';

async function sunucudaBekle(o, yol, kosul, ne) {
  for (let i = 0; i < 150; i++) {
    const v = await o.rest('GET', yol);
    if (kosul(v)) return v;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`${ne} sunucuya ulaşmadı`);
}

async function kapalidaAc(s, tab) {
  await s.goto(`${ADRES}/kapali`);
  await s.waitForSelector(`[data-ekran="kapali"] [data-tab="${tab}"]`, { timeout: 30000 });
}

test('one line of a closed bill is refunded from the closed bills and cannot be chosen again', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-fis-1`;
    const sebep = `${isletme}-iade-bozuk`;
    await o.rest('POST', 'iptal_sebepleri', [{ id: sebep, business_id: isletme, ad: 'Bozuk', tur: 'iade', aktif: 1,
      stok_geri_ver: 0, sira: 1 }], { prefer: 'return=minimal' });
    await kapaliAdisyon(s, o, isletme, tab);
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM iptal_sebepleri WHERE id = '${sebep}'`)[0].n === 1);

    await kapalidaAc(s, tab);
    await s.click(`[data-tab="${tab}"] >> button:has-text("Fiş işlemleri")`);
    await s.click('[data-islem="iade-kalem"]');
    await s.click(`[data-kalem="${tab}-k1"]`);
    await s.click('button:has-text("İleri · 40,00 ₺")');
    await s.waitForSelector('text=40,00 ₺ geri verilecek');
    await s.click(`[data-islem="sebep-${sebep}"]`);
    await s.waitForSelector('[data-diyalog] >> text=Sebep: Bozuk');
    await s.click('[data-diyalog-evet]');

    const [iade] = await sunucudaBekle(o, `tabs?select=id,durum,iade_of&iade_of=eq.${tab}`, (v) => v.length === 1, 'iade');
    assert.equal(iade.durum, 'kapali');
    assert.deepEqual(await o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${iade.id}`), [{ tutar: -4000, yontem: 'nakit' }]);
    assert.deepEqual(await o.rest('GET', `order_items?select=miktar,iade_of&tab_id=eq.${iade.id}`), [{ miktar: -1, iade_of: `${tab}-k1` }]);
    assert.deepEqual(await o.rest('GET', `tabs?select=durum&id=eq.${tab}`), [{ durum: 'kapali' }], 'the sold bill stays');

    // Once the refund is synced the line is refunded in full and the rest
    // that may be given back is 20 ₺.
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE iade_of = '${tab}-k1'`)[0].n === 1);
    await s.waitForSelector(`[data-tab="${iade.id}"] >> text=İADE KAYDI — bir satışın geri dönüşü`, { timeout: 30000 });
    await s.click(`[data-tab="${tab}"] >> button:has-text("Fiş işlemleri")`);
    await s.waitForSelector('text=Bu fişten 40,00 ₺ geri verildi. Kalan iade edilebilir tutar 20,00 ₺.');
    await s.click('[data-islem="iade-kalem"]');
    await s.waitForSelector(`[data-kalem="${tab}-k1"]:disabled >> text=Tamamı iade edildi`);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a bill reopened from the closed bills is paid again and closes once more', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-fis-2`;
    const masa = await kapaliAdisyon(s, o, isletme, tab);

    await kapalidaAc(s, tab);
    await s.click(`[data-tab="${tab}"] >> button:has-text("Geri Aç")`);
    await s.waitForSelector('[data-diyalog] >> text=hesap tekrar açılsın mı?');
    await s.click('[data-diyalog-evet]');
    await s.waitForFunction((m) => location.pathname === `/masa/${m}`, masa, { timeout: 20000 });
    assert.deepEqual(await sunucudaBekle(o, `tabs?select=durum,kapandi_at&id=eq.${tab}`, (v) => v[0]?.durum === 'acik', 'geri açma'),
      [{ durum: 'acik', kapandi_at: null }]);
    await bekle(s, (d) => sorgu(d, `SELECT durum FROM tabs WHERE id = '${tab}'`)[0]?.durum === 'acik');

    // The cash payment stays; it is taken back and the bill paid by card.
    await s.goto(`${ADRES}/odeme/${tab}`);
    await s.waitForSelector('[data-cip="odemeler"]:has-text("Ödemeler · 1")', { timeout: 20000 });
    await s.click('[data-cip="odemeler"]');
    await s.click('button:has-text("Geri al")');
    await s.click('[data-diyalog-evet]');
    await s.waitForSelector('text=(iptal edildi)');
    await s.click('.kit-sheet-kapat');
    const [kart] = await o.rest('GET', `payment_methods?select=id&business_id=eq.${isletme}&sistem=eq.1&tip=eq.kart`);
    await yontemSec(s, `[data-cip="yontem-${kart.id}"]`);
    await s.click('button:has-text("Öde · 60,00 ₺")');
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 20000 });

    const p = await sunucudaBekle(o, `payments?select=tutar,yontem&tab_id=eq.${tab}&order=created_at`,
      (v) => v.length === 3, 'yeni ödeme');
    assert.deepEqual(p, [{ tutar: 6000, yontem: 'nakit' }, { tutar: -6000, yontem: 'nakit' }, { tutar: 6000, yontem: 'kart' }]);
    await sunucudaBekle(o, `tabs?select=durum&id=eq.${tab}`, (v) => v[0]?.durum === 'kapali', 'kapanış');
    assert.equal((await o.rest('GET', `islem_log?select=islem_tipi&tab_id=eq.${tab}&islem_tipi=eq.tabvela_geri_ac`)).length, 1);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
