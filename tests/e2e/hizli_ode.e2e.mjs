// The bill screen's ways out without the payment screen, against the real
// backend: quick pay by cash records the whole rest once and closes the bill;
// "Hesap ikramı" closes a bill as complimentary with its reason, or as
// uncollected with one 'odenmez' payment; in a fiscal mode the customer's
// invoice request is entered there and the register's basket carries it.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { adisyonAc } from './odeme_yardim.mjs';
import { sanalKipeAl } from './sanal_okc_yardim.mjs';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';

const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `hizli-ode-${ad}.png`), fullPage: true });

// The business's first table's bill of Çay 40 ₺ and Su 20 ₺, open on its screen.
async function masadaAc(s, o, isletme, tab) {
  await adisyonAc(s, o, isletme, tab);
  const [t] = await o.rest('GET', `tabs?select=table_id&id=eq.${tab}`);
  await s.goto(`${ADRES}/masa/${t.table_id}`);
  await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
  await metinVar(s, 'Öde · 60,00 ₺');
}

const kapaninca = (o, tab) => sunucudaBekle(o, `tabs?select=durum&id=eq.${tab}`, (r) => r[0]?.durum === 'kapali');

test('quick pay by cash closes the bill on the backend with one payment of the rest', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-hizli-1`;
    await masadaAc(s, o, isletme, tab);
    const dugme = s.locator('button:has-text("Hızlı Öde")');
    if (!(await dugme.isVisible())) await s.click('.adisyon-tus-baslik');
    await dugme.click();
    await s.waitForSelector('[data-sayfa="hizli-ode"]');
    await metinVar(s, 'Kalan 60,00 ₺ — yöntemi seç, hesap kapanır');
    await resim(s, 'sayfa');
    await s.click('[data-yontem="nakit"]');
    // The bill had no history behind it: the tables screen.
    await s.waitForURL(/\/masalar$/, { timeout: 30000 });
    await kapaninca(o, tab);
    // Payments go up before the close, so the closed bill's payments are final here.
    assert.deepEqual(await o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${tab}`), [{ tutar: 6000, yontem: 'nakit' }]);
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM payments WHERE tab_id = '${tab}'`)[0].n === 1);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a bill closed without payment keeps its reason: complimentary, or uncollected', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const hesapIkrami = async () => {
      await s.click('button:has-text("Aksiyonlar")');
      await s.click('[data-eylem="Hesap ikramı"]');
      await metinVar(s, '60,00 ₺ tahsilatsız kapatılacak. Nedeni?');
    };

    const ikram = `${isletme}-ikram-1`;
    await masadaAc(s, o, isletme, ikram);
    await hesapIkrami();
    await resim(s, 'hesap-ikrami');
    await s.click('button:has-text("Personel ikramı")');
    await s.waitForURL(/\/masalar$/, { timeout: 30000 });
    await kapaninca(o, ikram);
    const kalemler = await sunucudaBekle(o, `order_items?select=ikram&tab_id=eq.${ikram}`, (r) => r.every((k) => k.ikram === 1));
    assert.equal(kalemler.length, 2);
    const [log] = await sunucudaBekle(o, `islem_log?select=sebep&islem_tipi=eq.ikram&tab_id=eq.${ikram}`, (r) => r.length === 1);
    assert.equal(log.sebep, 'Personel ikramı');
    assert.deepEqual(await o.rest('GET', `payments?select=id&tab_id=eq.${ikram}`), []);

    const odenmez = `${isletme}-odenmez-1`;
    await masadaAc(s, o, isletme, odenmez);
    await hesapIkrami();
    await s.click('button:has-text("Tahsil edilemedi")');
    await s.waitForURL(/\/masalar$/, { timeout: 30000 });
    await kapaninca(o, odenmez);
    assert.deepEqual(await o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${odenmez}`), [{ tutar: 6000, yontem: 'odenmez' }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('an invoice request entered from the bill\'s actions is shown there and its basket goes as an invoice slip', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await sanalKipeAl(o, isletme);
    const tab = `${isletme}-fatura-1`;
    await masadaAc(s, o, isletme, tab);
    await s.click('button:has-text("Aksiyonlar")');
    await metinVar(s, 'Fatura önce kesilir; ÖKC satış fişi yerine bilgi fişi basar');
    await s.click('[data-eylem="Müşteri fatura istiyor"]');
    await metinVar(s, '60,00 ₺ · ÖKC bilgi fişi basar');
    await s.fill('[aria-label="Alıcı VKN / TCKN"]', '1234567890');
    await s.fill('[aria-label="Alıcı unvanı / adı"]', 'Örnek Gıda');
    await metinVar(s, 'Kesilen faturanın numarasını girin.');
    await s.fill('[aria-label="Fatura no"]', 'abc2026000000012');
    await s.click('button:has-text("Sepeti fatura bilgi fişine çevir")');
    const [t] = await sunucudaBekle(o, `tabs?select=fatura_talebi&id=eq.${tab}`, (r) => r[0]?.fatura_talebi);
    assert.deepEqual(t.fatura_talebi, { belge_turu: 9007, vkn_tckn: '1234567890', unvan: 'Örnek Gıda', seri_no: 'ABC2026000000012' });

    await s.click('button:has-text("Aksiyonlar")');
    await s.waitForSelector('[data-eylem="Fatura bilgilerini değiştir"] >> text=Örnek Gıda · ABC2026000000012');
    assert.equal(await s.locator('[data-eylem="Müşteri fatura istiyor"]').count(), 0);
    await s.click('[data-eylem="Fatura bilgilerini değiştir"]');
    await metinVar(s, 'Fatura bilgilerini kaldır — normal fiş kesilsin');
    await s.click('[data-sayfa="fatura-talebi"] [data-cip="belge-9006"]');
    await s.click('button:has-text("Sepeti fatura bilgi fişine çevir")');
    await sunucudaBekle(o, `tabs?select=fatura_talebi&id=eq.${tab}`, (r) => r[0]?.fatura_talebi?.belge_turu === 9006);

    // Quick pay on the register: the basket carries the invoice.
    const dugme = s.locator('button:has-text("Hızlı Öde")');
    if (!(await dugme.isVisible())) await s.click('.adisyon-tus-baslik');
    await dugme.click();
    await s.click('[data-sayfa="hizli-ode"] [data-yontem="kart"]:has-text("ÖKC Kart")');
    await s.waitForURL(new RegExp(`/odeme/${tab}$`), { timeout: 30000 });
    const [v] = await sunucudaBekle(o, 'mali_belge_surumleri?select=sepet', (r) => r.length === 1);
    const govde = typeof v.sepet === 'string' ? JSON.parse(v.sepet) : v.sepet;
    assert.deepEqual(govde.invoice, { documentType: 9006, taxNumber: '1234567890', title: 'Örnek Gıda', serialNo: 'ABC2026000000012' });
    await s.waitForSelector('[data-okc-baslik]', { timeout: 30000 });
    await metinVar(s, 'Fatura bilgi fişi');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
