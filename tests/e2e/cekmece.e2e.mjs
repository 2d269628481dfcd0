// The cash drawer on the till against the real backend: cash taken on the
// payment screen, a pay-in and a pay-out on the drawer screen, then a blind
// count that comes out short shows the difference and stores the close with
// the backend's own figures; two offline tills reversing one movement count
// it once, and the later one finds its reversal refused; a cash payment
// still queued holds the close until it has gone up, then counts; in a
// fiscal mode the close lists the open fiscal jobs by their bills' names.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, ADRES, girisYap, yontemSec, git } from './harness.mjs';
import { bekle, dosyaOku, sorgu, kaydolVeEslen, oturum } from './yerel_dosya.mjs';
import { sanalKipeAl } from './sanal_okc_yardim.mjs';

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);
// The count's last field is the change field until the single-total form has
// replaced the note rows: filling it before then types into the wrong field.
async function tekToplamGir(s, tutar) {
  await s.click('text=Tek toplam');
  await s.waitForSelector('.kit-sheet input[name^="kupur-"]', { state: 'detached' });
  await s.fill('.kit-sheet input >> nth=-1', tutar);
}
const kuyrukBos = (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0;

// This page's device bound to a new drawer with a float of 100 ₺; resolves
// once the page database knows the binding.
async function cekmeceyeBagla(s, o, isletme) {
  const cihaz = await s.evaluate(() => localStorage.getItem('tabvela.cihaz.id'));
  assert.ok(cihaz, 'the page has a device id');
  for (let i = 0; i < 150; i++) {
    if ((await o.rest('GET', `cihazlar?select=id&id=eq.${cihaz}`)).length) break;
    await new Promise((r) => setTimeout(r, 200));
  }
  const cekmece = `${isletme}-cekmece`;
  await o.rest('POST', 'kasa_cekmeceleri', [{ id: cekmece, business_id: isletme, ad: 'Ana kasa', varsayilan: 1,
    sayim: 'zorunlu', acilis_tutari: 10000 }], { prefer: 'return=minimal' });
  await o.rest('PATCH', `cihazlar?id=eq.${cihaz}`, { kasa_cekmecesi_id: cekmece }, { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM cihazlar WHERE id = '${cihaz}'
    AND kasa_cekmecesi_id = '${cekmece}'`)[0].n === 1, { ne: 'çekmece bağı' });
  return cekmece;
}

// An open table bill of one 60 ₺ line, known to the page, shown on the
// payment screen; with the business's cash method.
async function altmislikHesap(s, o, isletme, ad) {
  const tab = `${isletme}-${ad}`;
  const [masa] = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}&order=id&limit=1`);
  await o.rest('POST', 'tabs', [{ id: tab, business_id: isletme, table_id: masa.id, durum: 'acik', tip: 'masa',
    acildi_at: new Date().toISOString() }], { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', [{ id: `${tab}-k1`, business_id: isletme, tab_id: tab, urun_ad: 'Kebap',
    birim_fiyat: 6000, miktar: 1, durum: 'teslim', ikram: 0 }], { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE tab_id = '${tab}'`)[0].n === 1);
  const [nakit] = await o.rest('GET', `payment_methods?select=id&business_id=eq.${isletme}&tip=eq.nakit&sistem=eq.1`);
  await s.goto(`${ADRES}/odeme/${tab}`);
  await s.waitForSelector('[data-ekran="odeme"] >> text=Sipariş özeti', { timeout: 20000 });
  return { tab, nakit };
}

async function tusla(s, rakamlar) {
  for (const r of rakamlar) await s.click(`.kit-tus:text-is("${r}")`);
}

test('cash taken, paid in and out, then a blind count short by 10 ₺ shows and stores the difference', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const cekmece = await cekmeceyeBagla(s, o, isletme);

    // A bill of 60 ₺ paid in cash on the payment screen.
    const { tab, nakit } = await altmislikHesap(s, o, isletme, 'cekmece-1');
    await yontemSec(s, `[data-cip="yontem-${nakit.id}"]`);
    await s.click('button:has-text("Öde · 60,00 ₺")');
    await bekle(s, (d) => sorgu(d, `SELECT durum FROM tabs WHERE id = '${tab}'`)[0]?.durum === 'kapali', { ne: 'hesap kapanışı', sure: 60000 });

    // 50 ₺ in for change, 20 ₺ out to the bank.
    await s.goto(`${ADRES}/kasa-cekmecesi`);
    const ekran = '[data-ekran="kasa-cekmecesi"]';
    await s.waitForSelector(`${ekran} >> text=Kasa çekmecesi · Ana kasa`, { timeout: 20000 });
    for (const [tip, tutar, sebep] of [['ekle', '50', 'bozuk_para'], ['cikar', '20', 'banka']]) {
      await s.click(`[data-karo="${tip}"]`);
      await tusla(s, tutar);
      await s.click(`[data-sebep="${sebep}"]`);
      await s.click(`button:has-text("· ${tutar},00 ₺")`);
      await s.waitForSelector('.kit-sheet', { state: 'detached' });
    }
    await s.waitForSelector(`${ekran} >> text=+50,00 ₺`);
    await s.waitForSelector(`${ekran} >> text=−20,00 ₺`);
    await bekle(s, kuyrukBos, { ne: 'yükleme kuyruğu' });
    await s.screenshot({ path: cikti('cekmece-hareketler.png') });

    // Expected 100 + 60 + 50 − 20 = 190 ₺; 180 ₺ counted.
    await s.click(`${ekran} [data-karo="kapanis"]`);
    await s.waitForSelector('[data-ekran="kasa"] >> text=Kasa Kapanışı · Ana kasa', { timeout: 20000 });
    await s.click('button:has-text("Çekmeceyi say ve kapat")');
    await tekToplamGir(s, '180');
    await s.click('button:has-text("Sayımı bitir")');
    await s.waitForSelector('[data-kasa-fark="-1000"]:has-text("Kasa açığı")', { timeout: 20000 })
      .catch(async (e) => { await s.screenshot({ path: cikti('cekmece-hata.png') }); throw new Error(`${e.message}\n${await s.textContent('.kit-sheet')}`); });
    assert.match(await s.textContent('.kit-sheet'), /Sayılan 180,00 ₺ · Beklenen 190,00 ₺/);
    await s.screenshot({ path: cikti('cekmece-kapanis.png') });
    await s.setViewportSize({ width: 390, height: 844 });
    await s.screenshot({ path: cikti('cekmece-kapanis-dar.png') });
    await s.setViewportSize({ width: 1280, height: 800 });
    await s.click('button:has-text("Sayım hatası")');
    await s.fill('input[placeholder^="Örn. akşam"]', 'Bozuk para eksik');
    await s.click('button:has-text("Kapanışı kaydet")');
    await s.waitForSelector('[data-ekran="kasa"] [data-kapanis]:has-text("Açık −10,00 ₺")', { timeout: 20000 });

    await s.screenshot({ path: cikti('cekmece-gecmis.png') });
    const kapanislar = await o.rest('POST', 'rpc/web_kasa_kapanislar', { p_business_id: isletme, p_cekmece: cekmece });
    assert.equal(kapanislar.length, 1);
    const k = kapanislar[0];
    assert.deepEqual([k.acilis_nakit, k.satis_nakit, k.nakit_ekle, k.nakit_cikar, k.beklenen_nakit, k.sayilan_nakit,
      k.fark_sebep, k.not_], [10000, 6000, 5000, 2000, 19000, 18000, 'sayim_hatasi', 'Bozuk para eksik']);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

async function tersKayit(s, id) {
  await s.click(`[data-hareket="${id}"]`);
  await s.fill('input[placeholder="Örn. yanlış tutar girildi"]', 'yanlış tutar');
  await s.click('button:has-text("Hareketi iptal et")');
  await s.waitForSelector('.kit-sheet', { state: 'detached' });
  await s.waitForSelector(`[data-hareket="${id}"]:has-text("iptal edildi")`);
}

test('two offline tills reversing one movement count it once and the later one gets the refusal', async () => {
  const a = await tarayiciAc();
  const b = await tarayiciAc();
  try {
    const sa = await a.baglam.newPage();
    await sa.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(sa, { isletme: 'İki Kasa' });
    await sa.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    const o = await oturum(sa);
    const [isletme] = await o.rest('GET', 'businesses?select=id');
    const h = `${isletme.id}-h1`;
    // A movement of the business's default drawer, which both tills are bound to from their registration.
    const [ana] = await o.rest('GET', `kasa_cekmeceleri?select=id&business_id=eq.${isletme.id}&varsayilan=eq.1`);
    await o.rest('POST', 'kasa_hareketleri', [{ id: h, business_id: isletme.id, tip: 'ekle', tutar: 10000,
      sebep_kod: 'patrondan', kasa_cekmecesi_id: ana.id, created_at: new Date().toISOString() }], { prefer: 'return=minimal' });
    const sb = await b.baglam.newPage();
    await girisYap(sb, eposta, sifre);
    for (const s of [sa, sb]) await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM kasa_hareketleri WHERE id = '${h}'`)[0].n === 1);

    for (const s of [sa, sb]) {
      await s.goto(`${ADRES}/kasa-cekmecesi`);
      await s.waitForSelector(`[data-hareket="${h}"]`, { timeout: 20000 });
    }
    await a.baglam.setOffline(true);
    await b.baglam.setOffline(true);
    await tersKayit(sa, h);
    await tersKayit(sb, h);
    await a.baglam.setOffline(false);
    await bekle(sa, kuyrukBos, { ne: 'ilk kasanın yükleme kuyruğu' });
    await b.baglam.setOffline(false);
    await bekle(sb, (d) => sorgu(d, 'SELECT count(*) AS n FROM senkron_reddi')[0].n >= 1, { ne: 'red kutusu' });
    assert.deepEqual(await o.rest('GET', `kasa_hareketleri?select=tutar&iptal_of=eq.${h}`), [{ tutar: 10000 }]);
    assert.equal(sorgu(await dosyaOku(sb), 'SELECT count(*) AS n FROM senkron_reddi')[0].n, 1);
  } finally {
    await a.kapat();
    await b.kapat();
  }
});

test('a cash payment still queued holds the close with its amount and counts once it has gone up', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const cekmece = await cekmeceyeBagla(s, o, isletme);
    const { nakit } = await altmislikHesap(s, o, isletme, 'kuyruk-1');

    // Offline: 60 ₺ taken in cash stays in this till's queue.
    await baglam.setOffline(true);
    await yontemSec(s, `[data-cip="yontem-${nakit.id}"]`);
    await s.click('button:has-text("Öde · 60,00 ₺")');
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM _yukleme_kuyrugu WHERE tablo = 'payments'`)[0].n === 1,
      { ne: 'kuyruktaki ödeme' });
    await git(s, `${ADRES}/kasa`);
    await s.click('button:has-text("Çekmeceyi say ve kapat")', { timeout: 20000 });
    const bekleyen = '.kit-sheet [data-kasa-bekleyen="6000"]';
    await s.waitForSelector(`${bekleyen}:has-text("Gönderilmemiş tahsilat: 60,00 ₺")`, { timeout: 20000 });
    await tekToplamGir(s, '160');
    await s.click('button:has-text("Sayımı bitir")');
    await s.waitForSelector(bekleyen);
    assert.match(await s.textContent('.kit-sheet'), /1 nakit tahsilat \(60,00 ₺\) var/);
    assert.equal(await s.locator('[data-kasa-fark]').count(), 0, 'no difference is shown while it waits');
    await s.screenshot({ path: cikti('cekmece-bekleyen.png') });

    // Online again: the payment goes up and the expected cash counts it.
    await baglam.setOffline(false);
    await s.waitForSelector('[data-kasa-fark="0"]:has-text("Kasa tam")', { timeout: 30000 })
      .catch(async (e) => { throw new Error(`${e.message}\n${await s.textContent('.kit-sheet')}`); });
    assert.match(await s.textContent('.kit-sheet'), /Sayılan 160,00 ₺ · Beklenen 160,00 ₺/);
    await s.click('button:has-text("Kapanışı kaydet")');
    await s.waitForSelector('[data-ekran="kasa"] [data-kapanis]:has-text("Tam")', { timeout: 20000 });
    const [k] = await o.rest('POST', 'rpc/web_kasa_kapanislar', { p_business_id: isletme, p_cekmece: cekmece });
    assert.deepEqual([k.satis_nakit, k.beklenen_nakit, k.sayilan_nakit, k.fark_sebep], [6000, 16000, 16000, null]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('the close lists an open fiscal job under its bill\'s table name', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await cekmeceyeBagla(s, o, isletme);
    await sanalKipeAl(o, isletme);
    // Another till sold a table's bill by hand on the register and has no receipt number yet.
    const tab = `${isletme}-elle-1`;
    const [masa] = await o.rest('GET', `tables_?select=id,ad&business_id=eq.${isletme}&order=id&limit=1`);
    const simdi = new Date().toISOString();
    await o.rest('POST', 'tabs', [{ id: tab, business_id: isletme, table_id: masa.id, durum: 'acik', tip: 'masa',
      acildi_at: simdi, okc_istendi_at: simdi }], { prefer: 'return=minimal' });
    await o.rest('POST', 'mali_belge_olaylari', [{ id: `${tab}-e`, business_id: isletme, belge_id: `${tab}-belge`,
      tur: 'elle_satildi', kaynak: 'kullanici', veri: { tab_id: tab, nesil: 1, tutar: 6000, yontem: 'nakit' } }],
    { prefer: 'return=minimal' });
    // The payment's upload has the backend reconcile the bill, which gives the hand sale its document.
    await o.rest('POST', 'payments', [{ id: `${tab}-p`, business_id: isletme, tab_id: tab, tutar: 6000, yontem: 'nakit',
      created_at: simdi }], { prefer: 'return=minimal' });
    await o.rest('PATCH', `tabs?id=eq.${tab}`, { durum: 'kapali', kapandi_at: simdi }, { prefer: 'return=minimal' });
    for (let i = 0; i < 150; i++) {
      const isler = await o.rest('POST', 'rpc/web_okc_acik_isler', { p_business_id: isletme });
      if (isler.some((x) => x.tab_id === tab)) break;
      await new Promise((r) => setTimeout(r, 200));
    }

    await s.goto(`${ADRES}/kasa-cekmecesi`);
    await s.click('[data-ekran="kasa-cekmecesi"] [data-karo="kapanis"]', { timeout: 20000 });
    await s.click('button:has-text("Çekmeceyi say ve kapat")', { timeout: 20000 });
    await tekToplamGir(s, '160');
    await s.click('button:has-text("Sayımı bitir")');
    const liste = s.locator('[data-okc-acik-isler]');
    await liste.waitFor({ timeout: 30000 });
    assert.match(await liste.textContent(), new RegExp(`${masa.ad} · Elle satış — fiş no girilmedi · 60,00 ₺`));
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
