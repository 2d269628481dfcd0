// The virtual register's cashier screen against the real backend: outside
// the virtual mode it says so; in it, a bill sent to the register shows as a
// waiting basket with the card field filled in; split in cash and card by
// hand and paid, it issues receipt 1, closes the bill with the register's
// payments and lists the receipt; the document and its events reach the
// page's database.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { sanalKipeAl, okcyeGonder } from './sanal_okc_yardim.mjs';

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);

test('a basket sent to the virtual register is paid on its screen and closes the bill', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/sanal-okc`);
    await s.waitForSelector('[data-ekran="sanal-okc"] >> text=Sanal ÖKC kapalı', { timeout: 30000 });

    await sanalKipeAl(o, isletme);
    const tab = `${isletme}-sanal-1`;
    await okcyeGonder(o, isletme, tab, [{ urun_ad: 'Çay', birim_fiyat: 1525 }, { urun_ad: 'Simit', birim_fiyat: 1525 }]);
    await s.goto(`${ADRES}/sanal-okc`);
    const sepet = s.locator('[data-sepet]').first();
    await sepet.waitFor({ timeout: 30000 });
    assert.match(await sepet.textContent(), /30,50/);
    await sepet.click();
    await s.waitForSelector('[data-kalan]:has-text("Ödeme tutarı tamam")');
    assert.equal(await s.inputValue('[data-odeme-tipi="3"] input'), '30,50');
    await s.screenshot({ path: cikti('sanal-okc-sepet.png'), fullPage: true });
    // Split by hand: 20 in cash leaves 10,50, which "Kalan" puts on the card.
    await s.fill('[data-odeme-tipi="3"] input', '');
    await s.fill('[data-odeme-tipi="1"] input', '20');
    await s.waitForSelector('[data-kalan]:has-text("Kalan 10,50 ₺")');
    assert.ok(await s.isDisabled('button:has-text("Ödemeyi al · fiş kes")'));
    await s.click('[data-odeme-tipi="3"] button:has-text("Kalan")');
    await s.waitForSelector('[data-kalan]:has-text("Ödeme tutarı tamam")');
    assert.equal(await s.inputValue('[data-odeme-tipi="3"] input'), '10,50');

    await s.click('button:has-text("Ödemeye başla (kilitle)")');
    await s.waitForSelector('button:has-text("Vazgeç (kilidi aç)")');
    await s.click('button:has-text("Ödemeyi al · fiş kes")');
    await s.waitForSelector('[data-fis]:has-text("Fiş 1")', { timeout: 30000 });
    assert.match(await s.textContent('[data-fis]'), /Nakit 20,00 ₺ \+ Kart 10,50 ₺/);
    await s.waitForSelector('text=Ödeme almak için soldan bir sepet seçin.');
    await s.screenshot({ path: cikti('sanal-okc-fis.png'), fullPage: true });

    const [bill] = await o.rest('GET', `tabs?select=durum&id=eq.${tab}`);
    assert.equal(bill.durum, 'kapali');
    const odemeler = await o.rest('GET', `payments?select=tutar,yontem,mali_belge_id&tab_id=eq.${tab}&order=tutar`);
    assert.deepEqual(odemeler.map((p) => [p.yontem, p.tutar, Boolean(p.mali_belge_id)]), [['kart', 1050, true], ['nakit', 2000, true]]);
    const olaylar = await o.rest('GET', 'mali_belge_olaylari?select=tur&order=created_at');
    assert.deepEqual(olaylar.map((e) => e.tur), ['sepet_gonderildi', 'kilitlendi', 'tamamlandi']);
    // The till receives the document, its version and events by sync.
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM mali_belge_olaylari e JOIN mali_belgeler b ON b.id = e.belge_id
      JOIN mali_belge_surumleri v ON v.belge_id = b.id WHERE b.tab_id = '${tab}'`)[0].n === 3);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
