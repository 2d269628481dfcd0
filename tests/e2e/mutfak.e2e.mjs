// The kitchen and its paper: a line sent on the till reaches the backend
// through the till's upload, shows on the kitchen tablet's display and is
// stepped there to ready and delivered, on the backend; a send from the bill
// screen plans its kitchen ticket, which waits as "Bekliyor"; the pre-bill
// goes to a print window of its own with the template's text.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ADRES, PANEL, girisYap } from './harness.mjs';
import { oturum, yerelDegisiklik, kaydolVeEslen, bekle, sorgu } from './yerel_dosya.mjs';
import { mutfakYazicisiKur } from './adisyon_yardim.mjs';

async function bekleVar(fn, ne, sure = 30000) {
  const son = Date.now() + sure;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > son) throw new Error(`beklenen olmadı: ${ne}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

test('a line sent on the till is stepped to ready and delivered on the kitchen tablet', async () => {
  const kasa = await tarayiciAc();
  const mutfak = await tarayiciAc();
  try {
    // The till: an owner signs up; the sent line is written as the till's
    // local bill operations write it, into its database and upload queue.
    let s = await kasa.baglam.newPage();
    await s.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(s, { isletme: 'Mutfak Lokanta' });
    await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    const o = await oturum(s);
    const [isletme] = await o.rest('GET', 'businesses?select=id');
    const [masa] = await o.rest('GET', `tables_?select=id,ad&business_id=eq.${isletme.id}&limit=1`);
    await s.close();
    const simdi = new Date().toISOString().replace('T', ' ').slice(0, 19);
    const tab = `tab-${Date.now()}`;
    const kalem = `${tab}-k1`;
    await yerelDegisiklik(kasa.baglam, 'tabs', [
      { id: tab, business_id: isletme.id, table_id: masa.id, durum: 'acik', tip: 'masa', acildi_at: simdi },
    ]);
    await yerelDegisiklik(kasa.baglam, 'order_items', [
      { id: kalem, business_id: isletme.id, tab_id: tab, urun_ad: 'Köfte', birim_fiyat: 25000, miktar: 1,
        prep_station: 'mutfak', durum: 'yeni', kdv_orani: 10, gonderim_id: `${tab}-g1`, gonderildi_at: simdi,
        created_at: simdi },
    ]);
    s = await kasa.baglam.newPage();
    await s.goto(`${ADRES}/`);
    const sunucuda = async () => (await o.rest('GET', `order_items?select=durum,hazir_at&id=eq.${kalem}`))[0];
    await bekleVar(sunucuda, 'kalem sunucuya yüklenmedi');

    // The kitchen tablet: the same member signs in on a device of its own.
    const k = await mutfak.baglam.newPage();
    await girisYap(k, eposta, sifre);
    await k.goto(`${ADRES}/kds`);
    const satir = '[data-kds-satir="Köfte"]';
    await k.waitForSelector(satir, { timeout: 30000 });
    assert.ok(await k.$(`[data-kds-bilet="${masa.ad}"] ${satir}`), 'the line sits on its table’s ticket');

    for (const [once, sonra] of [['yeni', 'hazirlaniyor'], ['hazirlaniyor', 'hazir']]) {
      await k.click(`${satir}[data-durum="${once}"] .kds-dugme`);
      await k.waitForSelector(`${satir}[data-durum="${sonra}"]`, { timeout: 20000 });
      assert.equal((await sunucuda()).durum, sonra);
    }
    assert.ok((await sunucuda()).hazir_at, 'the first ready time is written');
    await k.click(`${satir}[data-durum="hazir"] .kds-dugme`);
    await k.waitForSelector('text=Tüm siparişler hazır', { timeout: 20000 });
    assert.equal((await sunucuda()).durum, 'teslim');

    // The last deliveries take a delivery back to ready.
    const geri = await k.waitForSelector('.kds-son-teslim button:has-text("Köfte")', { timeout: 20000 });
    assert.match(await geri.textContent(), /geri al/);
    await geri.click();
    await k.waitForSelector(`${satir}[data-durum="hazir"]`, { timeout: 20000 });
    assert.equal((await sunucuda()).durum, 'hazir');

    // A long press on the ticket's head holds it; its step button resumes it.
    const bas = await k.$(`[data-kds-bilet="${masa.ad}"] > .kds-dugme`);
    const kutu = await bas.boundingBox();
    await k.mouse.move(kutu.x + 20, kutu.y + 10);
    await k.mouse.down();
    await new Promise((r) => setTimeout(r, 700));
    await k.mouse.up();
    await k.click('button:has-text("Beklemeye al")');
    await k.waitForSelector(`[data-kds-bilet="${masa.ad}"] >> text=BEKLEMEDE`, { timeout: 20000 });
    const beklemede = async () => (await o.rest('GET', `order_items?select=beklemede_at&id=eq.${kalem}`))[0].beklemede_at;
    assert.ok(await beklemede(), 'the hold is on the backend');
    await k.click(`${satir} .kds-dugme`);
    await k.waitForFunction(() => !document.body.textContent.includes('BEKLEMEDE'), null, { timeout: 20000 });
    assert.equal(await beklemede(), null);
    assert.equal((await sunucuda()).durum, 'hazir', 'resuming does not step the line');
  } finally {
    await mutfak.kapat();
    await kasa.kapat();
  }
});

test('a send from the bill screen plans its kitchen ticket, which waits as "Bekliyor"', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme, eposta, sifre } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    // A printer in a profile, and a centre that takes every line and prints through it.
    const yz = await mutfakYazicisiKur(o, isletme);
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM uretim_merkezleri WHERE id = '${yz.merkez}'`).length === 1
      && sorgu(d, `SELECT 1 FROM yazdirma_profili_yazici WHERE id = '${yz.bag}'`).length === 1, { ne: 'merkez eşlenmedi' });

    const [masa] = await o.rest('GET', 'tables_?select=id,ad&order=sira,ad&limit=1');
    await s.goto(`${ADRES}/masa/${masa.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await s.click('.adisyon-urun:has(span:text-is("Çay"))');
    await s.waitForFunction(() => document.body.textContent.includes('1 × Çay'), null, { timeout: 30000 });
    // The send: the line goes to production and its ticket is planned.
    await s.click('button:has-text("Kaydet · 1 Kalem")');

    const son = Date.now() + 30000;
    let isler = [];
    while (Date.now() < son) {
      isler = await o.rest('GET', 'baski_isleri?select=id,durum,merkez_id,profil_id,ilk_gonderim_id,tip');
      if (isler.length) break;
      await new Promise((r) => setTimeout(r, 300));
    }
    assert.equal(isler.length, 1, 'one job for the send');
    assert.deepEqual([isler[0].durum, isler[0].merkez_id, isler[0].profil_id, isler[0].tip],
      ['bekliyor', yz.merkez, yz.profil, 'bilet']);
    // The job's batch rows go up after the job's own row.
    let partiler = [];
    for (const son2 = Date.now() + 20000; !partiler.length && Date.now() < son2;) {
      partiler = await o.rest('GET', `baski_isi_partileri?select=gonderim_id&is_id=eq.${isler[0].id}`);
      if (!partiler.length) await new Promise((r) => setTimeout(r, 300));
    }
    assert.deepEqual(partiler.map((p) => p.gonderim_id), [isler[0].ilk_gonderim_id]);

    const kod = 'Bilet #' + isler[0].ilk_gonderim_id.replaceAll('-', '').slice(0, 6).toUpperCase();
    // The job list is a management screen: the panel shows it, the till does not.
    const p = await baglam.newPage();
    await girisYap(p, eposta, sifre, PANEL);
    await p.goto(`${PANEL}/ayarlar/baski-isleri`);
    const satir = await p.waitForSelector(`[data-baski-isi="${kod}"]`, { timeout: 30000 });
    assert.match(await satir.textContent(), /Bekliyor/);
    assert.match(await satir.textContent(), /Mutfak.*→ Mutfak/);
    await p.waitForSelector('text=Kâğıda baskı yakında', { timeout: 10000 });  // no agent prints yet, and it says so
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('the pre-bill opens a print window of its own with the template’s text', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    await o.rest('POST', 'fis_sablon_satirlari', { id: 'fs-1', business_id: isletme, kip: 'on_hesap', bolge: 'dipnot',
      sira: 510, tur: 'metin', metin: 'Afiyet olsun — görüşmek üzere', hiza: 'orta' });
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM fis_sablon_satirlari WHERE id = 'fs-1'").length === 1,
      { ne: 'şablon eşlenmedi' });
    await s.goto(`${ADRES}/ayarlar`);
    await s.waitForSelector('[data-ekran="cihaz-sayfasi"]', { timeout: 30000 });
    const [pencere] = await Promise.all([
      baglam.waitForEvent('page', { timeout: 20000 }),
      s.click('button:has-text("Test fişi yazdır")'),
    ]);
    await pencere.waitForFunction(() => document.body && document.body.textContent.includes('ÖN HESAP'), null,
      { timeout: 20000 });
    const metin = await pencere.evaluate(() => document.body.textContent);
    for (const parca of ['Senkron Lokanta', 'ÖN HESAP · mali fiş değildir', 'TEST · 2 kişi', 'Türk Kahvesi', 'İKRAM',
      'Afiyet olsun — görüşmek üzere', 'MALİ DEĞERİ YOKTUR'])
      assert.ok(metin.includes(parca), `${parca} yok: ${metin}`);
    assert.equal(await pencere.title(), 'Ön Hesap');
    await s.waitForSelector('text=Test fişi gönderildi.', { timeout: 10000 });
  } finally {
    await kapat();
  }
});

test('the device page switches QR ordering for the business and locks a store whose command is on its way', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const simdi = new Date().toISOString();
    // A connection is made only with its keys, through its procedure; the
    // simulated platform is told to fail the store's command, so it stays on
    // its way while the page is looked at.
    const platform = async (eylem, govde) => {
      const y = await fetch(`${ADRES}/functions/v1/platform/${eylem}`, {
        method: 'POST', headers: { authorization: `Bearer ${o.erisim}`, 'content-type': 'application/json' },
        body: JSON.stringify(govde),
      });
      const metin = await y.text();
      assert.ok(y.ok, `${eylem}: ${y.status} ${metin}`);
      return JSON.parse(metin);
    };
    const hesap = await platform('panel/sanal-hesap', { business_id: isletme });
    await o.rest('POST', 'rpc/platform_baglantisi_olustur', { p_id: `${isletme}-pb1`, p_business_id: isletme,
      p_platform: 'sanal', p_ad: 'Yemek Sepeti Kadıköy', p_anahtarlar: hesap });
    await platform('sanal/hata', { baglanti_id: `${isletme}-pb1`, tur: 'magaza_kapat', kez: 100 });
    await o.rest('POST', 'platform_komutlari', { id: `${isletme}-pk1`, business_id: isletme, baglanti_id: `${isletme}-pb1`,
      tur: 'magaza_kapat', durum: 'bekliyor', created_at: simdi, updated_at: simdi, deneme: 0 });
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM platform_komutlari WHERE id = '${isletme}-pk1'`).length === 1,
      { ne: 'komut eşlenmedi' });
    await s.goto(`${ADRES}/ayarlar`);
    const qr = await s.waitForSelector('[data-online="qr"]', { timeout: 30000 });
    assert.equal(await qr.$eval('button[aria-pressed="true"]', (b) => b.textContent), '✓ AçıkMasadan sipariş alınıyor');
    await s.click('[data-online="qr"] button:has-text("Kapalı")');
    await bekleVar(async () => (await o.rest('GET', `businesses?select=qr_siparis_acik&id=eq.${isletme}`))[0]
      ?.qr_siparis_acik === 0, 'QR siparişi kapanmadı');
    // The store's closing is pending: shown as chosen, neither choice can be tapped.
    await s.waitForFunction((q) => /Kapatılıyor — platforma iletiliyor…|Platforma iletilemedi — yeniden deneniyor\./
      .test(document.querySelector(q)?.textContent ?? ''), `[data-online="${isletme}-pb1"]`, { timeout: 30000 });
    assert.equal(await s.locator(`[data-online="${isletme}-pb1"] button:disabled`).count(), 2);
    assert.match(await s.locator(`[data-online="${isletme}-pb1"] button[aria-pressed="true"]`).textContent(), /Kapalı/);
  } finally {
    await kapat();
  }
});
