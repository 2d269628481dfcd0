// Customers at the till against the real backend: a customer bound to a
// table's bill from the bill's customer sheet through the picker; at the
// customer desk a prepaid top-up, then a refund of part of it with its
// receipt number, the balance and the newest movements following each step;
// a top-up whose answer was lost, retried from the same form and booked
// once; a direct sale kept open under a guest's name as a bar account,
// renamed.
import assert from 'node:assert/strict';
import { test, tarayiciAc, git, ADRES } from './harness.mjs';
import { kaydolVeEslen, bekle, sorgu } from './yerel_dosya.mjs';
import { adisyonAc } from './odeme_yardim.mjs';
import { urun, sunucudaBekle } from './adisyon_yardim.mjs';

// The desk's customer found by `arama`, its top-up form filled with `tutar`.
async function yuklemeFormu(s, mu, arama, tutar) {
  await git(s, `${ADRES}/musteri`);
  await s.waitForSelector('[data-ekran="musteri"]', { timeout: 30000 });
  await s.fill('[aria-label="Müşteri ara"]', arama);
  await s.click(`[data-musteri="${mu}"] button.musteri-sec`);
  await s.waitForSelector(`[data-musteri-profili="${mu}"]`);
  await s.click('button:has-text("Bakiye yükle")');
  await s.fill('[data-alan="tutar"] input', tutar);
}

test('a customer is bound on a bill, topped up and paid back part of the balance', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const mu = `${isletme}-mu1`;
    await o.rest('POST', 'musteriler', [{ id: mu, business_id: isletme, ad: 'Selin', soyad: 'Kaya', tel: '5550001122', aktif: 1 },
      { id: `${isletme}-mu2`, business_id: isletme, ad: 'Okan', soyad: 'Demir', aktif: 1 },
      { id: `${isletme}-mu3`, business_id: isletme, ad: 'Selim', soyad: 'Eski', aktif: 0 }], { prefer: 'return=minimal' });
    const tab = `${isletme}-musteri-1`;
    await adisyonAc(s, o, isletme, tab);
    const [{ table_id: masa }] = await o.rest('GET', `tabs?select=table_id&id=eq.${tab}`);

    // The bill's customer chip opens its sheet; the picker finds the active
    // customers only and a tap binds the chosen one.
    await s.goto(`${ADRES}/masa/${masa}`);
    await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
    await s.click('[data-musteri-cipi] button');
    await s.click('[data-musteri-ata] button');
    await s.fill('[aria-label="Müşteri ara"]', 'seli');
    await s.waitForSelector(`[data-musteri="${mu}"]`);
    assert.equal(await s.locator(`[data-musteri="${isletme}-mu3"]`).count(), 0, 'an inactive customer is not listed');
    await s.click(`[data-musteri="${mu}"] button.musteri-sec`);
    await s.waitForSelector(`[data-bagli-musteri="${mu}"] >> text=Selin Kaya`);
    await sunucudaBekle(o, `tabs?select=musteri_id&id=eq.${tab}`, (r) => r[0]?.musteri_id === mu);
    await s.click('.kit-sheet-kapat');
    await s.waitForSelector('[data-musteri-cipi] >> text=Selin Kaya');
    const [bag] = await o.rest('GET', `islem_log?select=islem_tipi,hedef_id&tab_id=eq.${tab}&islem_tipi=eq.musteri_bagla`);
    assert.deepEqual(bag, { islem_tipi: 'musteri_bagla', hedef_id: mu });

    // The desk: the customer's profile, a top-up of 100 ₺.
    await yuklemeFormu(s, mu, 'kaya', '100');
    await s.click('button:has-text("Bakiye yükle · 100,00 ₺")');
    await s.waitForSelector('[data-bakiye="on-odeme"] >> text=100,00 ₺', { timeout: 30000 });
    await s.waitForSelector('[data-bolum="son-hareketler"] [data-kaynak="kapora"] >> text=Bakiye yükleme');
    const girisler = () => o.rest('GET', `cari_tahsilat?select=tutar,amac,yontem,makbuz_no&musteri_id=eq.${mu}&order=created_at`);
    assert.deepEqual(await girisler(), [{ tutar: 10000, amac: 'kapora', yontem: 'nakit', makbuz_no: null }]);

    // A refund above the balance cannot be sent; 40 ₺ of it is paid back
    // with receipt 0001 and 60 ₺ stays.
    await s.click('button:has-text("Bakiye iadesi")');
    await s.waitForSelector('text=Kalan bakiye 100,00 ₺');
    await s.fill('[data-alan="tutar"] input', '100,01');
    assert.equal(await s.locator('button:has-text("İade et · 100,01 ₺")').isDisabled(), true);
    await s.fill('[data-alan="tutar"] input', '40');
    await s.click('button:has-text("İade et · 40,00 ₺")');
    await s.waitForSelector('.musteri-iade-bildirisi >> text=40,00 ₺ iade edildi (makbuz No 0001)', { timeout: 30000 });
    await s.waitForSelector('[data-bakiye="on-odeme"] >> text=60,00 ₺', { timeout: 30000 });
    await s.waitForSelector('[data-bolum="son-hareketler"] [data-kaynak="iade"] >> text=Bakiye iadesi');
    assert.deepEqual(await girisler(), [{ tutar: 10000, amac: 'kapora', yontem: 'nakit', makbuz_no: null },
      { tutar: -4000, amac: 'iade', yontem: 'nakit', makbuz_no: 1 }]);
    assert.deepEqual(await o.rest('POST', 'rpc/web_customer_balances', { p_business_id: isletme }), [{ musteri_id: mu, bakiye: -6000 }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a top-up whose answer is lost after the backend took it is retried from the same form and booked once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const mu = `${isletme}-mu1`;
    await o.rest('POST', 'musteriler', [{ id: mu, business_id: isletme, ad: 'Selin', soyad: 'Kaya', aktif: 1 }],
      { prefer: 'return=minimal' });
    await yuklemeFormu(s, mu, 'kaya', '100');

    // The first write reaches the backend; its answer never reaches the page.
    let kayiplar = 0;
    await baglam.route('**/rest/v1/cari_tahsilat**', async (r) => {
      if (r.request().method() !== 'POST' || kayiplar > 0) return r.continue();
      kayiplar++;
      await r.fetch();
      await r.abort('internetdisconnected');
    });
    const girisler = () => o.rest('GET', `cari_tahsilat?select=id,tutar,amac&musteri_id=eq.${mu}`);
    await s.click('button:has-text("Bakiye yükle · 100,00 ₺")');
    await s.waitForSelector('[data-diyalog="uyari"] >> text=Bakiye yüklenemedi', { timeout: 30000 });
    const [ilk, ...fazla] = await girisler();
    assert.deepEqual([ilk?.tutar, fazla], [10000, []], 'the backend took the first attempt');
    await s.click('button:has-text("Tamam")');

    // The cashier tries again from the form still open: the same entry.
    await s.click('button:has-text("Bakiye yükle · 100,00 ₺")');
    await s.waitForSelector('[data-bakiye="on-odeme"] >> text=100,00 ₺', { timeout: 30000 });
    assert.equal(kayiplar, 1);
    assert.deepEqual(await girisler(), [{ id: ilk.id, tutar: 10000, amac: 'kapora' }]);
    assert.deepEqual(await o.rest('POST', 'rpc/web_customer_balances', { p_business_id: isletme }),
      [{ musteri_id: mu, bakiye: -10000 }]);
    const log = await o.rest('GET', `islem_log?select=islem_tipi&islem_tipi=eq.cari_tahsilat&hedef_id=eq.${mu}`);
    assert.equal(log.length, 1, 'one audit row');
  } finally {
    await kapat();
  }
});

test('a direct sale becomes a named bar account and is renamed from its actions sheet', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await o.rest('PATCH', `pos_yapilandirmalari?business_id=eq.${isletme}&varsayilan=eq.1`, { bar_hesabi_kullan: 1 });
    await bekle(s, (d) => sorgu(d, 'SELECT bar_hesabi_kullan AS b FROM pos_yapilandirmalari WHERE varsayilan = 1')[0]?.b === 1);
    await s.setViewportSize({ width: 1280, height: 800 });
    await git(s, `${ADRES}/satis`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await urun(s, 'Çay');
    await s.waitForSelector('[data-satir]');
    const [{ id: tab }] = await sunucudaBekle(o, `tabs?select=id&tip=eq.dogrudan&business_id=eq.${isletme}`, (r) => r.length === 1);

    // A name typed in the actions sheet opens the account under it.
    await s.click('button:has-text("Aksiyonlar")');
    await s.fill('[data-bolum="bar-hesabi"] input', '  Ahmet  ');
    await s.click('button:has-text("İsimli hesap aç")');
    await s.waitForFunction((t) => location.pathname === `/bar/${t}`, tab, { timeout: 30000 });
    await sunucudaBekle(o, `tabs?select=tip,musteri_ad&id=eq.${tab}`, (r) => r[0]?.tip === 'bar' && r[0]?.musteri_ad === 'Ahmet');
    const [log] = await o.rest('GET', `islem_log?select=eski_deger,yeni_deger,sebep&tab_id=eq.${tab}&islem_tipi=eq.masa_tasi`);
    assert.deepEqual(log, { eski_deger: 'dogrudan', yeni_deger: 'bar:Ahmet', sebep: 'Ahmet' });

    // Its name changes when the sheet closes with another one.
    await s.waitForSelector('[data-ekran="adisyon"] >> text=Ahmet', { timeout: 30000 });
    await s.click('button:has-text("Aksiyonlar")');
    await s.fill('[data-bolum="bar-hesabi"] input', 'Ahmet Bey');
    await s.click('.kit-sheet-kapat');
    await sunucudaBekle(o, `tabs?select=musteri_ad&id=eq.${tab}`, (r) => r[0]?.musteri_ad === 'Ahmet Bey');
    await s.waitForSelector('[data-ekran="adisyon"] >> text=Ahmet Bey', { timeout: 30000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
