// The bill screen against the real backend: a free table opened and left
// stores nothing; products land on the bill with their totals and are there
// on coming back; a page closed right after an add keeps the line and the
// server gets it exactly once; products with options and combos go through
// their sheets; two devices opening one free table offline end with one
// bill, the later one refused into the rejected-writes inbox.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { urun, metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { test, tarayiciAc, formlaKaydol, girisYap, ADRES } from './harness.mjs';
import { bosSayfa, dosyaOku, sorgu, bekle, kaydolVeEslen, oturum } from './yerel_dosya.mjs';

// Screenshots of the sheets for a look, beside the other test output.
const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `adisyon-${ad}.png`), fullPage: true });

test('a table takes an order that survives leaving, coming back and a closed page', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    const [m1, m2] = await o.rest('GET', 'tables_?select=id,ad&order=sira,ad&ad=in.(Masa%201,Masa%202)');

    // Opened and left: nothing is stored, here or on the server.
    await s.goto(`${ADRES}/masa/${m2.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await metinVar(s, 'Henüz kalem yok.');
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });

    // Five quick taps, none waiting for the line before: five lines. Then
    // twelve of one through the keypad.
    for (let i = 0; i < 5; i++) await urun(s, 'Çay');
    await metinVar(s, '5 × Çay');
    await s.click('.adisyon-tus-baslik');
    await s.click('[data-tus="1"]');
    await s.click('[data-tus="2"]');
    await urun(s, 'Su');
    await metinVar(s, '12 × Su');
    // 5 × 30 + 12 × 15 = 330 ₺, VAT 10 % contained.
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*330,00 ₺/);
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /İçindeki KDV %10/);

    // Leaving and coming back shows the same bill.
    await s.goto(`${ADRES}/`);
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await metinVar(s, '12 × Su');
    await sunucudaBekle(o, `order_items?select=id&tab_id=not.is.null`, (r) => r.length === 17);

    // An add, and the page closed at once: the line is kept and goes up once.
    await urun(s, 'Ayran');
    await metinVar(s, '1 × Ayran');
    await s.close();
    const s2 = await baglam.newPage();
    await s2.goto(`${ADRES}/masa/${m1.id}`);
    await metinVar(s2, '1 × Ayran');
    const ayran = await sunucudaBekle(o, 'order_items?select=id,tab_id&urun_ad=eq.Ayran', (r) => r.length >= 1);
    assert.equal(ayran.length, 1);
    const tablar = await o.rest('GET', 'tabs?select=id,table_id');
    assert.deepEqual(tablar.map((t) => t.table_id), [m1.id], 'the table left empty has no bill');
    // The server holding the line is not yet the page's stored queue being
    // empty: that commit is written after the upload's answer.
    await bekle(s2, (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0, { ne: 'yükleme kuyruğu' });
    await s2.close();

    const b = await bosSayfa(baglam);
    const d = await dosyaOku(b);
    assert.deepEqual(sorgu(d, `SELECT count(*) AS n FROM tabs WHERE table_id = '${m2.id}'`), [{ n: 0 }]);
    assert.deepEqual(sorgu(d, "SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Ayran'"), [{ n: 1 }]);
    assert.deepEqual(sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu'), [{ n: 0 }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a product with options and a combo go through their sheets onto the bill with their totals', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');
    const [ayran] = await o.rest('GET', 'products?select=id,fiyat&ad=eq.Ayran');
    const [cay] = await o.rest('GET', 'products?select=id&ad=eq.%C3%87ay');
    const id = (ad) => `${isletme}-${ad}`;
    const yaz = (tablo, satirlar) =>
      o.rest('POST', tablo, satirlar.map((r) => ({ business_id: isletme, ...r })), { prefer: 'return=minimal' });
    await yaz('products', [
      { id: id('tost'), ad: 'Tost', fiyat: 6000, kdv_orani: 10, prep_station: 'mutfak', tip: 'urun', aktif: 1 },
      { id: id('menu'), ad: 'Tost Menü', fiyat: 9000, kdv_orani: 10, prep_station: 'yok', tip: 'combo', aktif: 1 },
    ]);
    await yaz('modifier_gruplari', [{ id: id('peynir'), ad: 'Peynir', min_secim: 1, max_secim: 1, sira: 0, aktif: 1 }]);
    await yaz('modifier_secenekleri', [
      { id: id('kasar'), grup_id: id('peynir'), ad: 'Kaşar', fiyat_farki: 500, varsayilan: 0, sira: 0, aktif: 1 },
      { id: id('beyaz'), grup_id: id('peynir'), ad: 'Beyaz', fiyat_farki: 0, varsayilan: 1, sira: 1, aktif: 1 },
    ]);
    await yaz('urun_modifier_gruplari', [{ id: id('tost-peynir'), product_id: id('tost'), grup_id: id('peynir'), sira: 0 }]);
    await yaz('combo_bilesenleri', [
      { id: id('s-tost'), combo_product_id: id('menu'), ad: 'Ana', min_secim: 1, max_secim: 1, sira: 0, aktif: 1 },
      { id: id('s-icecek'), combo_product_id: id('menu'), ad: 'İçecek', min_secim: 1, max_secim: 1, sira: 1, aktif: 1 },
    ]);
    await yaz('combo_secenekleri', [
      { id: id('c-tost'), bilesen_id: id('s-tost'), product_id: id('tost'), fiyat_farki: 0, varsayilan: 0, sira: 0, aktif: 1 },
      { id: id('c-cay'), bilesen_id: id('s-icecek'), product_id: cay.id, fiyat_farki: 0, varsayilan: 0, sira: 0, aktif: 1 },
      { id: id('c-ayran'), bilesen_id: id('s-icecek'), product_id: ayran.id, fiyat_farki: 500, varsayilan: 0, sira: 1, aktif: 1 },
    ]);
    // The catalogue reaches the page through the sync stream.
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM combo_secenekleri WHERE id = '${id('c-ayran')}'`).length === 1);
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });

    // The option sheet: Kaşar instead of the default Beyaz.
    await urun(s, 'Tost');
    await s.waitForSelector('[data-sayfa="secenek"]');
    await resim(s, 'secenek');
    await s.click(`[data-secenek="${id('kasar')}"]`);
    await s.click('.kit-buton:has(span:text-is("Tabvelaya ekle"))');
    await metinVar(s, '+ Kaşar');

    // The combo sheet: its one-choice slot starts chosen, with the toast's
    // required cheese at its default; the drink's pick completes it and it adds itself.
    await urun(s, 'Tost Menü');
    await s.waitForSelector('[data-sayfa="kombo"]');
    await metinVar(s, 'İçecek seçilmedi');
    await resim(s, 'kombo');
    assert.match(await s.textContent('[data-sayfa="kombo"]'), /Peynir/);
    await s.click(`[data-sayfa="kombo"] [data-secenek="${id('c-ayran')}"] .kit-cip`);
    await s.waitForSelector('[data-sayfa="kombo"]', { state: 'detached' });
    await metinVar(s, '· Ayran');
    // 60 + 5 Kaşar, and the combo 90 + 5: 160 ₺.
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*160,00 ₺/);
    const satirlar = await s.$$eval('.adisyon-satir', (l) => l.map((e) => e.textContent));
    assert.equal(satirlar.length, 2, satirlar.join(' | '));
    assert.match(satirlar[0], /1 × Tost\+ Kaşar.*65,00 ₺/);
    assert.match(satirlar[1], /Tost Menü.*· Tost.*· Ayran.*95,00 ₺/);

    // On the server: the unit with its option row, the combo's head and two parts summing to its price.
    const kalemler = await sunucudaBekle(o, 'order_items?select=urun_ad,birim_fiyat,combo_ad,modifier_parent_id',
      (r) => r.length === 5);
    const menu = kalemler.filter((k) => k.combo_ad === 'Tost Menü');
    assert.equal(menu.length, 3);
    assert.equal(menu.reduce((t, k) => t + k.birim_fiyat, 0), 9500);
    assert.equal(kalemler.filter((k) => k.modifier_parent_id).length, 1);
    await resim(s, 'hesap');
    // Phone width, dark palette: the bill pane and its row sheet.
    await s.setViewportSize({ width: 390, height: 844 });
    await s.evaluate(() => localStorage.setItem('tabvela.tema', 'koyu'));
    await s.reload();
    await metinVar(s, '+ Kaşar');
    await resim(s, 'telefon');
    await s.click('.adisyon-satir');
    await metinVar(s, 'Not ekle');
    await resim(s, 'satir-sayfasi');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('two devices open one free table offline: the later bill is refused into the inbox and its banner shows', async () => {
  const a = await tarayiciAc();
  const b = await tarayiciAc();
  try {
    const sa = await a.baglam.newPage();
    await sa.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(sa, { isletme: 'İki Cihaz Lokanta' });
    await sa.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    const o = await oturum(sa);
    const sb = await b.baglam.newPage();
    await girisYap(sb, eposta, sifre);
    for (const s of [sa, sb]) await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    const [m3] = await o.rest('GET', 'tables_?select=id&ad=eq.Masa%203');

    // Both tills open the free table and take an order without a network.
    for (const [s, baglam, ad] of [[sa, a.baglam, 'Çay'], [sb, b.baglam, 'Su']]) {
      await s.goto(`${ADRES}/masa/${m3.id}`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await baglam.setOffline(true);
      await urun(s, ad);
      await metinVar(s, `1 × ${ad}`);
    }
    assert.deepEqual(await o.rest('GET', `tabs?select=id&table_id=eq.${m3.id}`), []);

    // The first back online keeps the table; the second's bill is refused (one open bill per table).
    await a.baglam.setOffline(false);
    const [ilk] = await sunucudaBekle(o, `tabs?select=id&table_id=eq.${m3.id}`, (r) => r.length === 1);
    await b.baglam.setOffline(false);
    await sb.waitForSelector('.senkron-red-uyarisi', { timeout: 60000 });
    const kutu = await dosyaOku(sb);
    const red = sorgu(kutu, "SELECT tablo, hata_kod FROM senkron_reddi WHERE tablo = 'tabs'");
    assert.equal(red.length, 1, JSON.stringify(sorgu(kutu, 'SELECT * FROM senkron_reddi')));
    assert.equal(red[0].hata_kod, '23505');
    const tablar = await o.rest('GET', `tabs?select=id&table_id=eq.${m3.id}&durum=eq.acik`);
    assert.deepEqual(tablar, [ilk], 'the table keeps one open bill');
  } finally {
    await a.kapat();
    await b.kapat();
  }
});
