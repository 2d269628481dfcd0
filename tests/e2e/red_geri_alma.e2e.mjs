// The main road after a refusal, a new owner's drawer and a reloading page:
// two offline tills open one free table, the later one's bill is refused and
// leaves that till (its bill screen says so at once and points at the inbox);
// a new business's first till is bound to its default drawer and closes it,
// and the drawer editor toggles a device by its whole row (taken off the
// default drawer, the till has none); a page reloaded eleven times
// within a minute keeps its sync stream.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, ADRES, PANEL, girisYap } from './harness.mjs';
import { bekle, sorgu, oturum, kaydolVeEslen } from './yerel_dosya.mjs';
import { urun, metinVar } from './adisyon_yardim.mjs';

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);
const GORUNUMLER = [['genis', 1366, 900], ['dar', 390, 844]];

// Screenshots of what the page shows now, in both palettes and both widths.
async function resimler(s, ad) {
  for (const palet of ['acik', 'koyu']) {
    await s.evaluate((p) => localStorage.setItem('tabvela.tema', p), palet);
    for (const [genislik, w, h] of GORUNUMLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.reload();
      await s.waitForSelector('[data-ekran]', { timeout: 30000 });
      await new Promise((r) => setTimeout(r, 500));
      await s.screenshot({ path: cikti(`${ad}-${palet}-${genislik}.png`) });
    }
  }
  await s.evaluate(() => localStorage.setItem('tabvela.tema', 'acik'));
  await s.setViewportSize({ width: 1366, height: 900 });
}

test('a refused bill leaves the till that wrote it, whose bill screen says so at once', async () => {
  const a = await tarayiciAc();
  const b = await tarayiciAc();
  try {
    const sa = await a.baglam.newPage();
    await sa.setViewportSize({ width: 1366, height: 900 });
    await sa.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(sa, { isletme: 'İki Cihaz' });
    await sa.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    const o = await oturum(sa);
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');
    const sb = await b.baglam.newPage();
    await sb.setViewportSize({ width: 1366, height: 900 });
    const hatalar = [];
    sb.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(sb, eposta, sifre);
    for (const s of [sa, sb]) {
      await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM tables_ WHERE id = '${m1.id}'`)[0].n === 1);
      await s.goto(`${ADRES}/masa/${m1.id}`);
      await s.waitForSelector('.adisyon-urun', { timeout: 30000 });
    }
    // Both tills open the free table offline; the first one's bill reaches the server.
    await a.baglam.setOffline(true);
    await b.baglam.setOffline(true);
    await urun(sa, 'Su');
    await metinVar(sa, '1 × Su');

    await urun(sb, 'Ayran');
    await metinVar(sb, '1 × Ayran');
    await a.baglam.setOffline(false);
    await bekle(sa, (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0, { ne: 'ilk cihazın kuyruğu' });
    await b.baglam.setOffline(false);

    // The later till: the notice at once, its line gone, the server's bill in its place.
    // The bill and its line are refused one upload after the other: the notice
    // appears with the first and counts the second when it comes.
    await sb.waitForSelector('.hesap-redleri', { timeout: 30000 });
    await sb.waitForFunction(() => /2 yazma reddedildi · kaydedilmedi/
      .test(document.querySelector('.hesap-redleri')?.textContent ?? ''), null, { timeout: 30000 });
    assert.match(await sb.textContent('.hesap-redleri'), /Reddedilen Yazmalar kutusunda duruyor/);
    await metinVar(sb, '1 × Su');
    await sb.waitForFunction(() => !document.body.textContent.includes('1 × Ayran'), null, { timeout: 30000 });
    await metinVar(sb, '2 yazma reddedildi');
    const d = await bekle(sb, (x) => sorgu(x, 'SELECT count(*) AS n FROM senkron_reddi')[0].n === 2, { ne: 'red kutusu' });
    assert.deepEqual(sorgu(d, `SELECT count(*) AS n FROM tabs WHERE table_id = '${m1.id}'`), [{ n: 1 }]);
    assert.deepEqual(sorgu(d, "SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Ayran'"), [{ n: 0 }]);
    assert.equal((await o.rest('GET', `tabs?select=id&table_id=eq.${m1.id}`)).length, 1);
    await resimler(sb, 'red-adisyon');

    // The table card shows the server's bill (Su, 15 ₺), not the refused one (Ayran, 35 ₺).
    await sb.goto(`${ADRES}/masalar`);
    const kart = sb.locator(`.masa-karti[data-masa="${m1.id}"]`);
    await kart.waitFor({ timeout: 30000 });
    await sb.waitForFunction((q) => /15 ₺/.test(document.querySelector(q)?.textContent ?? ''),
      `.masa-karti[data-masa="${m1.id}"]`, { timeout: 30000 });
    assert.doesNotMatch(await kart.textContent(), /35 ₺/);

    // The notice leads to the inbox, which keeps both refused rows.
    await sb.goto(`${ADRES}/masa/${m1.id}`);
    await sb.click('.hesap-redleri button:has-text("Kutuyu aç")', { timeout: 30000 });
    await sb.waitForSelector('[data-ekran="senkron-reddi"]', { timeout: 20000 });
    assert.equal(await sb.locator('.senkron-red-karti').count(), 2);
    assert.deepEqual(hatalar, []);
  } finally {
    await a.kapat();
    await b.kapat();
  }
});

test('a new business closes its drawer on its first till, bound at registration; unticked on the default drawer it has none', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme, eposta, sifre } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const cekmeceler = await o.rest('GET', `kasa_cekmeceleri?select=id,ad,varsayilan&business_id=eq.${isletme}`);
    assert.deepEqual(cekmeceler.map((c) => [c.ad, c.varsayilan]), [['Kasa', 1]]);
    const ana = cekmeceler[0].id;
    const cihaz = await s.evaluate(() => localStorage.getItem('tabvela.cihaz.id'));
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM cihazlar WHERE id = '${cihaz}' AND kasa_cekmecesi_id = '${ana}'`)[0].n === 1,
      { ne: 'varsayılan çekmeceye bağlı cihaz satırı' });

    await s.goto(`${ADRES}/kasa`);
    await s.waitForSelector('text=Kasa Kapanışı · Kasa', { timeout: 30000 });
    assert.doesNotMatch(await s.textContent('body'), /kasa çekmecesine bağlı değil/);
    await resimler(s, 'varsayilan-cekmece-kapanis');

    const p = await baglam.newPage();
    p.on('pageerror', (e) => hatalar.push(e.message));
    await p.setViewportSize({ width: 1366, height: 900 });
    await girisYap(p, eposta, sifre, PANEL);
    await p.goto(`${PANEL}/ayarlar/kasa-cekmeceleri/${ana}`);
    const satir = p.locator(`[data-cihaz="${cihaz}"]`);
    const q = `[data-cihaz="${cihaz}"] [role="switch"]`;
    const durum = (v) => p.waitForFunction(([q, v]) => document.querySelector(q)?.getAttribute('aria-checked') === v,
      [q, v], { timeout: 10000 });
    await satir.waitFor({ timeout: 30000 });
    await durum('true');
    await satir.locator('div').first().click();  // the device's name, not the switch
    await durum('false');
    // The switch itself still toggles once (not once for it and once for its row).
    await satir.locator('[role="switch"]').click();
    await durum('true');
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await p.getAttribute(q, 'aria-checked'), 'true');
    await resimler(p, 'cekmece-editoru');

    // Off the default drawer, the till has none: the editor says so and the
    // till's close has nothing to close.
    await satir.locator('div').first().click();
    await durum('false');
    await p.click('.kit-sayfa-basligi button:has-text("Kaydet")');
    await p.waitForURL(`${PANEL}/ayarlar/kasa-cekmeceleri`, { timeout: 10000 });
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM cihazlar WHERE id = '${cihaz}' AND kasa_cekmecesi_id IS NULL`)[0].n === 1,
      { ne: 'çekmecesiz cihaz satırı' });
    await p.goto(`${PANEL}/ayarlar/kasa-cekmeceleri/${ana}`);
    await p.waitForSelector(`[data-cihaz="${cihaz}"]:has-text("Şu an: çekmecesiz")`, { timeout: 30000 });
    await s.waitForSelector('text=Bu cihaz bir kasa çekmecesine bağlı değil', { timeout: 30000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a page reloaded eleven times within a minute keeps its sync stream', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const durumlar = [];
    baglam.on('response', (y) => { if (y.url().includes('/sync/v1/stream')) durumlar.push(y.status()); });
    for (let i = 0; i < 11; i++) {
      await s.reload();
      await s.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
      await bekle(s, (d) => sorgu(d, "SELECT count(*) AS n FROM _senkron_durumu WHERE anahtar = 'hazir'")[0].n === 1);
    }
    // A change made now reaches the page at once through its stream.
    const alan = `${isletme}-yeniden`;
    await o.rest('POST', 'areas', [{ id: alan, business_id: isletme, ad: 'Teras' }], { prefer: 'return=minimal' });
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM areas WHERE id = '${alan}'`)[0].n === 1,
      { sure: 10000, ne: 'akıştan gelen alan' });
    assert.ok(!durumlar.includes(429), `streams refused: ${durumlar.join(',')}`);
  } finally {
    await kapat();
  }
});
