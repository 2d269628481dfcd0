// Expenses: one added and edited on a till without a network goes up once,
// edited; a cash-out converted into an expense on two tills at once is
// booked once, and the other till's upload comes back to its inbox.
import assert from 'node:assert/strict';
import { test, tarayiciAc, girisYap, git, ADRES } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { metinVar, sunucudaBekle } from './adisyon_yardim.mjs';

async function tipSec(s, ekran, ad) {
  await s.click(`${ekran} [aria-label="Gider tipi"]`);
  await s.click(`.secici-secenek:has-text("${ad}")`);
}

test('an expense added and edited offline is uploaded once, edited', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM gider_tipleri WHERE ad = 'Manav'").length === 1, { ne: 'gider tipleri' });
    await git(s, `${ADRES}/gider/yeni`);
    const yeni = '[data-ekran="gider-yeni"]';
    await s.waitForSelector(yeni, { timeout: 30000 });
    await baglam.setOffline(true);
    await s.fill(`${yeni} input[placeholder="0,00"]`, '45');
    await tipSec(s, yeni, 'Manav');
    await s.click(`${yeni} .kit-buton >> text=Kaydet`);
    const liste = '[data-ekran="gider"]';
    await metinVar(s, '45,00 ₺');
    await s.click(`${liste} .kit-buton >> text=Düzenle`);
    const duzen = '[data-ekran="gider-duzenle"]';
    await s.waitForSelector(duzen, { timeout: 30000 });
    await s.fill(`${duzen} input[placeholder="0,00"]`, '60');
    await s.click(`${duzen} .kit-buton >> text=Kaydet`);
    await metinVar(s, '60,00 ₺');
    const d = await bekle(s, (x) => sorgu(x, 'SELECT tutar FROM giderler')[0]?.tutar === 6000);
    assert.deepEqual(sorgu(d, "SELECT op FROM _yukleme_kuyrugu WHERE tablo = 'giderler' ORDER BY sira").map((r) => r.op),
      ['PUT', 'PATCH']);
    assert.deepEqual(await o.rest('GET', 'giderler?select=id'), [], 'nothing reached the backend offline');

    await baglam.setOffline(false);
    const r = await sunucudaBekle(o, 'giderler?select=id,tutar,odeme_tipi,tip_ad', (x) => x.length === 1 && x[0].tutar === 6000);
    assert.equal(r[0].odeme_tipi, 'nakit');
    assert.equal(r[0].tip_ad, 'Manav');
    await bekle(s, (x) => sorgu(x, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0, { ne: 'yükleme kuyruğu' });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a cash-out converted into an expense on two tills at once is booked once', async () => {
  const a = await tarayiciAc();
  const b = await tarayiciAc();
  try {
    const { s: sa, o, isletme, eposta, sifre } = await kaydolVeEslen(a.baglam);
    const sb = await b.baglam.newPage();
    const hatalar = [];
    for (const s of [sa, sb]) s.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(sb, eposta, sifre);
    const hareket = `${isletme}-cikis-1`;
    await o.rest('POST', 'kasa_hareketleri', { id: hareket, business_id: isletme, tip: 'cikar', tutar: 25000, sebep_kod: 'manav' });
    const form = '[data-ekran="gider-yeni"]';
    for (const s of [sa, sb]) {
      await bekle(s, (d) => sorgu(d, `SELECT 1 FROM kasa_hareketleri WHERE id = '${hareket}'`).length === 1
        && sorgu(d, "SELECT 1 FROM gider_tipleri WHERE ad = 'Manav'").length === 1, { ne: 'kasa çıkışı' });
      await git(s, `${ADRES}/gider/yeni?kasaHareket=${hareket}`);
      await s.waitForSelector(`${form} .gider-sabit-tutar`, { timeout: 30000 });
      assert.equal((await s.textContent(`${form} .gider-sabit-tutar`)).trim(), '250,00 ₺');
      await tipSec(s, form, 'Manav');
    }
    // Both save before either has heard of the other's expense.
    await Promise.all([sa, sb].map((s) => s.click(`${form} .kit-buton >> text=Kaydet`)));
    await sunucudaBekle(o, `giderler?select=id&kasa_hareket_id=eq.${hareket}`, (x) => x.length === 1);
    // The later upload is refused and lands in its till's inbox.
    const reddedilen = await Promise.race([sa, sb].map((s, i) => s.waitForSelector('.senkron-red-uyarisi', { timeout: 60000 })
      .then(() => i)));
    assert.ok(reddedilen === 0 || reddedilen === 1);
    const g = await o.rest('GET', `giderler?select=tutar,odeme_tipi&kasa_hareket_id=eq.${hareket}`);
    assert.deepEqual(g, [{ tutar: 25000, odeme_tipi: 'nakit' }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await a.kapat();
    await b.kapat();
  }
});
