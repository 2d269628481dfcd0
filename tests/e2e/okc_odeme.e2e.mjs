// The payment screen's fiscal branch against the real backend and the
// virtual register: a whole bill sent by card is paid on the register and
// closes by sync; a bill paid by a chosen line on the register and then by
// the rest closes with two receipts; a plan made offline sends its basket
// once the page's upload reaches the backend; cash taken outside the
// register stops the basket until it is voided, and then the whole bill goes
// on one receipt.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES, yontemSec } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { adisyonAc, yontemler } from './odeme_yardim.mjs';
import { sanalKipeAl, kasiyer } from './sanal_okc_yardim.mjs';

async function odemeEkrani(s, tab) {
  await s.goto(`${ADRES}/odeme/${tab}`);
  await s.waitForSelector('[data-grup="okc"]', { timeout: 30000 });
}

// A new business in the virtual mode with a bill of Çay 40 ₺ and Su 20 ₺ on
// its payment screen; the page's errors are collected.
async function hesapHazirla(baglam, no, genis = false) {
  const { s, o, isletme } = await kaydolVeEslen(baglam);
  const hatalar = [];
  s.on('pageerror', (e) => hatalar.push(e.message));
  if (genis) await s.setViewportSize({ width: 1280, height: 900 });
  await sanalKipeAl(o, isletme);
  const tab = `${isletme}-okc-${no}`;
  await adisyonAc(s, o, isletme, tab);
  const y = await yontemler(o, isletme);
  await odemeEkrani(s, tab);
  return { s, o, isletme, tab, y, hatalar, k: kasiyer(o, isletme) };
}

const registerOdemeleri = (o, tab) =>
  o.rest('GET', `payments?select=tutar,yontem,mali_belge_id&tab_id=eq.${tab}&iptal_of=is.null&order=created_at`);

test('a whole bill sent by card is paid on the register and closes by sync', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, tab, y, hatalar, k } = await hesapHazirla(baglam, 1);
    await yontemSec(s, `[data-cip="okc-yontem-${y.kart}"]`);
    await s.waitForSelector('[data-okc-bilgi]:has-text("Hesabın tamamı Kart olarak ÖKC\'ye gider.")');
    await s.click('button:has-text("ÖKC\'ye gönder · 60,00 ₺")');
    await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"] [data-okc-baslik]:has-text("Ödemeyi ÖKC cihazında alın")',
      { timeout: 30000 });
    assert.match(await s.textContent('.okc-paneli'), /Kart ödemesi olarak cihaza gönderildi/);
    const d = await bekle(s, (d) => sorgu(d, `SELECT okc_odeme_plani AS p FROM tabs WHERE id = '${tab}'`)[0]?.p);
    const plan = JSON.parse(sorgu(d, `SELECT okc_odeme_plani AS p FROM tabs WHERE id = '${tab}'`)[0].p);
    assert.deepEqual([plan.tip, plan.yontem_id, plan.kalemler, plan.tutar], [3, y.kart, undefined, undefined]);

    await k.kartla(await k.sepet(6000), 6000);
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });
    const p = await registerOdemeleri(o, tab);
    assert.deepEqual(p.map((x) => [x.yontem, x.tutar, Boolean(x.mali_belge_id)]), [['kart', 6000, true]]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a chosen line goes on a receipt of its own, the rest on a second one, and the bill closes', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, tab, y, hatalar, k } = await hesapHazirla(baglam, 2, true);
    await yontemSec(s, `[data-cip="okc-yontem-${y.kart}"]`);
    await s.click('[data-bolme-kalem^="Çay|"]');
    await s.waitForSelector('[data-okc-bilgi]:has-text("Yalnız seçili 1 kalem gider")');
    await s.click('button:has-text("ÖKC\'ye gönder · 1 kalem · 40,00 ₺")');
    await s.waitForSelector('.okc-paneli >> text=Seçili kalemler kart ödemesi olarak cihaza gönderildi', { timeout: 30000 });

    await k.kartla(await k.sepet(4000), 4000);
    // The receipt covers the tea: the screen is back with only the water left.
    await s.waitForSelector('[data-grup="okc"]', { timeout: 60000 });
    await s.waitForSelector('[data-bolme-kalem^="Su|"]');
    assert.equal(await s.locator('[data-bolme-kalem^="Çay|"]').count(), 0);
    await yontemSec(s, `[data-cip="okc-yontem-${y.kart}"]`);
    await s.click('button:has-text("ÖKC\'ye gönder · 20,00 ₺")');
    await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"]', { timeout: 30000 });
    await k.kartla(await k.sepet(2000), 2000);
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });

    const p = await registerOdemeleri(o, tab);
    assert.deepEqual(p.map((x) => [x.yontem, x.tutar]), [['kart', 4000], ['kart', 2000]]);
    assert.notEqual(p[0].mali_belge_id, p[1].mali_belge_id, 'two documents, two receipts');
    const [t] = await o.rest('GET', `tabs?select=durum&id=eq.${tab}`);
    assert.equal(t.durum, 'kapali');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a plan made offline is kept, and its basket goes out once the upload reaches the backend', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, tab, y, hatalar, k } = await hesapHazirla(baglam, 3);

    await baglam.setOffline(true);
    await yontemSec(s, `[data-cip="okc-yontem-${y.nakit}"]`);
    await s.click('button:has-text("ÖKC\'ye gönder · 60,00 ₺")');
    await s.waitForSelector('text=Seçim kaydedildi; bağlantı gelince sepet cihaza kendiliğinden gider.', { timeout: 30000 });
    await s.click('button:has-text("Tamam")');
    await s.waitForSelector('.okc-paneli >> text=ÖKC\'ye gönderiliyor');
    const d = await bekle(s, (d) => sorgu(d, `SELECT okc_odeme_plani AS p FROM tabs WHERE id = '${tab}'`)[0]?.p);
    assert.equal(JSON.parse(sorgu(d, `SELECT okc_odeme_plani AS p FROM tabs WHERE id = '${tab}'`)[0].p).tip, 1);

    await baglam.setOffline(false);
    const sepet = await k.sepet(6000);
    assert.equal(sepet.govde.paymentItems[0].type, 1);
    await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"]', { timeout: 60000 });
    await k.kartla(sepet, 6000);
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('cash taken outside the register stops its basket; voided, the whole bill goes on one receipt', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme, tab, y, hatalar, k } = await hesapHazirla(baglam, 4);
    await yontemSec(s, `[data-cip="okc-yontem-${y.kart}"]`);
    await s.click('button:has-text("ÖKC\'ye gönder · 60,00 ₺")');
    await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"]', { timeout: 30000 });
    await k.sepet(6000);

    // Another till takes 10 ₺ in cash on the same bill.
    await o.rest('POST', 'payments', [{ id: `${tab}-nakit`, business_id: isletme, tab_id: tab, tutar: 1000, yontem: 'nakit',
      created_at: new Date().toISOString() }], { prefer: 'return=minimal' });
    await s.waitForSelector('[data-okc="disari"] >> text=ÖKC dışında alınmış ödeme var', { timeout: 30000 });
    assert.match(await s.textContent('[data-okc="disari"]'), /ÖKC'ye bağlı olmayan 10,00 ₺ tahsilat var \(nakit 10,00 ₺\)/);
    for (let i = 0; i < 150 && (await k.bekleyenler()).length; i++) await new Promise((r) => setTimeout(r, 200));
    assert.deepEqual(await k.bekleyenler(), [], 'the register no longer asks for the money');

    await s.click('button:has-text("Ödemeyi geri al · tamamını ÖKC\'de tahsil et")');
    await s.waitForSelector('[data-diyalog="onay"] >> text=ÖKC dışında alınan 10,00 ₺ nakit geri alınsın mı?');
    await s.click('.onay-tamam');
    const sepet = await k.sepet(6000);
    await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"]', { timeout: 60000 });
    await k.kartla(sepet, 6000);
    await s.waitForFunction(() => location.pathname === '/masalar', null, { timeout: 60000 });
    const p = await o.rest('GET', `payments?select=tutar,yontem,mali_belge_id&tab_id=eq.${tab}&order=tutar`);
    assert.deepEqual(p.map((x) => [x.yontem, x.tutar, Boolean(x.mali_belge_id)]),
      [['nakit', -1000, false], ['nakit', 1000, false], ['kart', 6000, true]]);
    const belgeler = await o.rest('GET', `mali_belgeler?select=nesil&tab_id=eq.${tab}&order=nesil`);
    assert.deepEqual(belgeler.map((b) => b.nesil), [1, 2], 'the basket taken back ends its document');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
