// Money the backend holds on its own, seen from the till: two tills collect
// one bill, one of them offline — the server keeps the payment of the till
// that closed it, the other till's payment comes back to its inbox with what
// to do with the cash, and its bill says so; a refund whose answer is lost
// after the backend booked it is retried from the same form and booked once.
import assert from 'node:assert/strict';
import { test, tarayiciAc, girisYap, ADRES } from './harness.mjs';
import { bekle, sorgu, dosyaOku, kaydolVeEslen } from './yerel_dosya.mjs';
import { adisyonAc, kapaliAdisyon } from './odeme_yardim.mjs';
import { metinVar, sunucudaBekle } from './adisyon_yardim.mjs';

const KAPANMIS_HESAP = 'Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi. Alınan tutarı müşteriye iade edin'
  + ' ya da kasada ayrıca sayın.';

// The bill's rest taken in cash by quick pay on the bill screen shown.
async function hizliNakit(s) {
  const dugme = s.locator('button:has-text("Hızlı Öde")');
  if (!(await dugme.isVisible())) await s.click('.adisyon-tus-baslik');
  await dugme.click();
  await s.waitForSelector('[data-sayfa="hizli-ode"]');
  await metinVar(s, 'Kalan 60,00 ₺');
  await s.click('[data-yontem="nakit"]');
}

test('two tills collect one bill, one offline: one payment is kept, the other waits in the inbox and the bill says so', async () => {
  const a = await tarayiciAc();
  const b = await tarayiciAc();
  try {
    const { s: sa, o, isletme, eposta, sifre } = await kaydolVeEslen(a.baglam);
    const sb = await b.baglam.newPage();
    const hatalar = [];
    for (const s of [sa, sb]) s.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(sb, eposta, sifre);
    const tab = `${isletme}-iki-kasa`;
    await adisyonAc(sa, o, isletme, tab);
    await bekle(sb, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE tab_id = '${tab}'`)[0].n === 2,
      { ne: 'ikinci cihazda hesap' });
    const [{ table_id: masa }] = await o.rest('GET', `tabs?select=table_id&id=eq.${tab}`);
    for (const s of [sa, sb]) {
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await metinVar(s, 'Öde · 60,00 ₺');
    }

    // The offline till takes the whole bill in cash and closes it on itself.
    await b.baglam.setOffline(true);
    await hizliNakit(sb);
    await bekle(sb, (d) => sorgu(d, `SELECT durum FROM tabs WHERE id = '${tab}'`)[0]?.durum === 'kapali',
      { ne: 'çevrimdışı kapanış' });
    // The online till does the same, and its close is the one the server keeps.
    await hizliNakit(sa);
    await sunucudaBekle(o, `tabs?select=durum&id=eq.${tab}`, (r) => r[0]?.durum === 'kapali');
    const ilkKapanis = await o.rest('GET', `tabs?select=kapandi_at,kapatan_user&id=eq.${tab}`);
    assert.deepEqual(await o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${tab}`), [{ tutar: 6000, yontem: 'nakit' }]);

    // Back online: the second payment is refused into that till's inbox with
    // its amount, and nothing it uploaded changes the server's bill.
    await b.baglam.setOffline(false);
    const d = await bekle(sb, (x) => sorgu(x, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0
      && sorgu(x, "SELECT count(*) AS n FROM senkron_reddi WHERE tablo = 'payments'")[0].n === 1, { sure: 60000, ne: 'red kutusu' });
    const [red] = sorgu(d, "SELECT op, kayit_id, hata_kod, hata_mesaj, veri FROM senkron_reddi WHERE tablo = 'payments'");
    assert.deepEqual([red.op, red.hata_kod, red.hata_mesaj], ['PUT', 'P0001', KAPANMIS_HESAP]);
    const veri = JSON.parse(red.veri);
    assert.deepEqual([veri.tab_id, veri.tutar, veri.yontem], [tab, 6000, 'nakit']);
    const tutulan = await o.rest('GET', `payments?select=id,tutar,yontem&tab_id=eq.${tab}`);
    assert.deepEqual(tutulan.map((p) => [p.tutar, p.yontem]), [[6000, 'nakit']]);
    assert.notEqual(tutulan[0].id, red.kayit_id, 'the payment kept is the closing till\'s');
    assert.deepEqual(await o.rest('GET', `tabs?select=kapandi_at,kapatan_user&id=eq.${tab}`), ilkKapanis,
      'the second close leaves the first one as it was');

    // The bill's screen on that till says what happened and leads to the inbox.
    await sb.goto(`${ADRES}/masa/${masa}`);
    const uyari = sb.locator('.hesap-redleri[role="alert"]');
    await uyari.waitFor({ timeout: 30000 });
    assert.match(await uyari.textContent(), /1 yazma reddedildi · kaydedilmedi/);
    assert.match(await uyari.textContent(), /Bu hesap başka bir cihazda kapatıldı; bu ödeme kaydedilmedi\./);
    await uyari.locator('button:has-text("Kutuyu aç")').click();
    await sb.waitForSelector('[data-ekran="senkron-reddi"]', { timeout: 20000 });
    await sb.locator('.senkron-red-karti', { hasText: KAPANMIS_HESAP }).filter({ hasText: 'payments' }).waitFor({ timeout: 20000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await a.kapat();
    await b.kapat();
  }
});

test('a refund whose answer is lost after the backend booked it is retried from the same form and booked once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-iade-tekrar`;
    const sebep = `${isletme}-iade-bozuk`;
    await o.rest('POST', 'iptal_sebepleri', [{ id: sebep, business_id: isletme, ad: 'Bozuk', tur: 'iade', aktif: 1,
      stok_geri_ver: 0, sira: 1 }], { prefer: 'return=minimal' });
    await kapaliAdisyon(s, o, isletme, tab);
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM iptal_sebepleri WHERE id = '${sebep}'`)[0].n === 1);

    await s.goto(`${ADRES}/kapali`);
    await s.waitForSelector(`[data-ekran="kapali"] [data-tab="${tab}"]`, { timeout: 30000 });
    await s.click(`[data-tab="${tab}"] >> button:has-text("Fiş işlemleri")`);
    await s.click('[data-islem="iade-kalem"]');
    await s.click(`[data-kalem="${tab}-k1"]`);
    await s.click('button:has-text("İleri · 40,00 ₺")');
    await s.waitForSelector('text=40,00 ₺ geri verilecek');

    // The connection drops: the sync stream goes with it and stays away
    // until the retry has its answer (else the refund would reach the page
    // first and leave the form nothing to refund).
    let akisYok = true;
    let akisDenendi;
    const yeniAkis = new Promise((coz) => { akisDenendi = coz; });
    await baglam.route('**/sync/v1/stream**', (r) => {
      if (!akisYok) return r.continue();
      akisDenendi();
      return r.abort('internetdisconnected');
    });
    // The open stream breaks as on a dropped connection; the till asks for a
    // new one, which the route keeps away.
    let kesilen = 0;
    for (const w of s.workers()) {
      kesilen += await w.evaluate(() => {
        if (typeof tabvelaFetchler === 'undefined') return 0;
        const acik = Object.values(tabvelaFetchler);
        for (const k of acik) k.abort();
        return acik.length;
      });
    }
    assert.ok(kesilen > 0, 'the sync stream was open');
    await Promise.race([yeniAkis, new Promise((_, red) => setTimeout(() => red(new Error('akış yeniden istenmedi')), 30000))]);
    // The first call reaches the backend; its answer never reaches the page.
    let cagrilar = 0;
    await baglam.route('**/rest/v1/rpc/web_iade_et**', async (r) => {
      if (r.request().method() !== 'POST') return r.continue();
      if (++cagrilar > 1) return r.continue();
      await r.fetch();
      await r.abort('internetdisconnected');
    });
    const iadeler = () => o.rest('GET', `tabs?select=id,durum&iade_of=eq.${tab}`);
    const onayla = async () => {
      await s.click(`[data-islem="sebep-${sebep}"]`);
      await s.waitForSelector('[data-diyalog] >> text=Sebep: Bozuk');
      await s.click('[data-diyalog-evet]');
    };
    await onayla();
    await s.waitForSelector('[data-diyalog="uyari"] >> text=İade edilemedi', { timeout: 30000 });
    const [ilk, ...fazla] = await iadeler();
    assert.deepEqual([ilk?.durum, fazla], ['kapali', []], 'the backend booked the first attempt');
    await s.click('[data-diyalog="uyari"] button:has-text("Tamam")');

    // The cashier tries again from the form still open: the first refund answers.
    await onayla();
    await s.waitForSelector('.kit-sheet-kapat', { state: 'detached', timeout: 30000 });
    assert.equal(cagrilar, 2, 'the retry reached the backend');
    assert.deepEqual(sorgu(await dosyaOku(s), `SELECT count(*) AS n FROM order_items WHERE iade_of = '${tab}-k1'`), [{ n: 0 }],
      'the retry did not learn of the refund from the stream');
    assert.deepEqual(await iadeler(), [ilk]);
    assert.deepEqual(await o.rest('GET', `payments?select=tutar,yontem&tab_id=eq.${ilk.id}`), [{ tutar: -4000, yontem: 'nakit' }]);
    assert.deepEqual(await o.rest('GET', `payments?select=tutar&business_id=eq.${isletme}&tutar=lt.0`), [{ tutar: -4000 }]);
    assert.deepEqual(await o.rest('GET', `order_items?select=miktar,iade_of&tab_id=eq.${ilk.id}`),
      [{ miktar: -1, iade_of: `${tab}-k1` }]);
    akisYok = false;

    // The closed bills show one refund and 20 ₺ still refundable.
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE iade_of = '${tab}-k1'`)[0].n === 1);
    await s.waitForSelector(`[data-tab="${ilk.id}"]`, { timeout: 30000 });
    await s.click(`[data-tab="${tab}"] >> button:has-text("Fiş işlemleri")`);
    await s.waitForSelector('text=Bu fişten 40,00 ₺ geri verildi. Kalan iade edilebilir tutar 20,00 ₺.');
    assert.equal(await s.locator('[data-ekran="kapali"] [data-tab]').count(), 2, 'the sold bill and one refund');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
