// The composed records made in the management panel sell on the till: an
// option group with an option created on the spot, linked to a product, is
// offered by the bill screen's option sheet; a combo menu with a fixed
// product and a choice product priced per member is offered by its combo
// sheet, and both land on the bill at their prices. An option group made in
// the sheets over the product editor is linked to that product once.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, girisYap, ADRES, PANEL } from './harness.mjs';
import { sorgu, bekle, kaydolVeEslen, paneldeKaydol } from './yerel_dosya.mjs';

const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `katalog-yapi-${ad}.png`), fullPage: true });
const metinVar = (s, m) => s.waitForFunction((x) => document.body.textContent.includes(x), m, { timeout: 30000 });
const editordenCik = (p, ekran) => p.waitForFunction((e) => !location.pathname.endsWith('/yeni') || !document.querySelector(`[data-ekran="${e}"]`),
  ekran, { timeout: 30000 });

test('an option group and a combo made in the panel are offered by the till\'s sheets and sold', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, eposta, sifre } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const p = await baglam.newPage();
    p.on('pageerror', (e) => hatalar.push(e.message));
    await p.setViewportSize({ width: 1280, height: 900 });
    await girisYap(p, eposta, sifre, PANEL);

    // The option group: empty, it is refused; an option made from the search joins it.
    await p.goto(`${PANEL}/ayarlar/secenek-grubu/yeni`);
    await p.waitForSelector('[data-ekran="secenek-grubu"] .k-sekme', { timeout: 30000 });
    await p.fill('input[name="ad"]', 'Sos');
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await metinVar(p, 'En az bir seçenek ekle.');
    await p.click('.k-sekme >> text=Seçenekler');
    await p.click('.kit-buton >> text=+ Seçenek ekle');
    await p.fill('input[name="secenek-ara"]', 'Acı sos');
    await p.click('.secenek-olustur .kit-cip >> text=Yiyecekler');
    await p.click('.secenek-olustur .kit-buton >> text=Oluştur ve gruba ekle');
    await p.waitForSelector('.secenek-grubu-uyesi');
    await p.fill('.secenek-grubu-uyesi input[inputmode="decimal"]', '7,50');
    await resim(p, 'secenek-grubu');
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await editordenCik(p, 'secenek-grubu');
    const [grup] = await o.rest('GET', 'modifier_gruplari?select=id,sku,min_secim,max_secim&ad=eq.Sos');
    assert.match(grup.sku, /^\d{4}$/, 'an automatic SKU');
    assert.deepEqual([grup.min_secim, grup.max_secim], [0, 1]);

    // Linked to Menemen in the product editor.
    const [menemen] = await o.rest('GET', 'products?select=id&ad=eq.Menemen');
    await p.goto(`${PANEL}/ayarlar/urun/${menemen.id}`);
    await p.waitForSelector('[data-ekran="urun-sheet"] .kit-buton:has-text("Seçenek grubu ekle")', { timeout: 30000 });
    await p.click('.kit-buton >> text=Seçenek grubu ekle');
    await p.click('.kit-sheet >> text=Sos');
    await p.click('.kit-sheet .kit-buton >> text=Ekle (1)');
    await p.waitForSelector('.secenek-grubu-bagi');

    // The choice product: members priced here, Ayran 5 ₺ more.
    await p.goto(`${PANEL}/ayarlar/urun-grubu/yeni`);
    await p.waitForSelector('[data-ekran="urun-grubu"] .k-sekme', { timeout: 30000 });
    await p.fill('input[name="ad"]', 'İçecek seç');
    await p.click('.k-radyo >> text=Seçimlerin fiyatı burada belirlenir');
    for (const ad of ['Çay', 'Ayran']) {
      await p.fill('input[name="urun-ara"]', ad);
      await p.click(`.kit-buton:has-text("${ad}")`);
    }
    await p.fill('.urun-grubu-uyesi:nth-of-type(2) input[inputmode="decimal"]', '5');
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await editordenCik(p, 'urun-grubu');

    // The combo: refused while incomplete, then a fixed product and the choice product.
    await p.goto(`${PANEL}/ayarlar/combo/yeni`);
    await p.waitForSelector('[data-ekran="kombo"] .k-sekme', { timeout: 30000 });
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await metinVar(p, 'Kırmızı alanları doldur.');
    assert.match(await p.textContent('[data-ekran="kombo"]'), /Kombo menü adı gerekli/);
    assert.match(await p.textContent('[data-ekran="kombo"]'), /En az bir bileşen ekle\./);
    await p.fill('input[name="ad"]', 'Tost Menü');
    await p.fill('[data-ekran="kombo"] input[inputmode="decimal"]', '150');
    await p.click('[data-ekran="kombo"] .kit-cip >> text=Yiyecekler');
    await p.click('.kombo-yapisi .kit-buton:has(span:text-is("Ekle"))');
    for (const ad of ['Kaşarlı Tost', 'İçecek seç']) {
      await p.fill('input[name="kombo-ara"]', ad);
      await p.click(`.kombo-ekle-adayi [aria-label="${ad}"]`);
    }
    await p.click('.kit-buton >> text=Ayrı satırlar olarak ekle (2)');
    await p.waitForFunction(() => document.querySelectorAll('.kombo-bileseni').length === 2);
    await resim(p, 'kombo');
    await p.setViewportSize({ width: 390, height: 844 });
    await p.waitForTimeout(300);
    assert.ok(await p.evaluate(() => document.documentElement.scrollWidth <= 390), 'the combo editor fits 390 px');
    await resim(p, 'kombo-390');
    await p.setViewportSize({ width: 1280, height: 900 });
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await editordenCik(p, 'kombo');
    const [menu] = await o.rest('GET', 'products?select=id,fiyat,tip,kdv_orani&ad=eq.Tost%20Men%C3%BC');
    assert.deepEqual([menu.fiyat, menu.tip, menu.kdv_orani], [15000, 'combo', 10]);

    // The till: both reach the page through the sync stream.
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM combo_bilesenleri WHERE combo_product_id = '${menu.id}'`).length === 2
      && sorgu(d, `SELECT 1 FROM urun_modifier_gruplari WHERE grup_id = '${grup.id}'`).length === 1);
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });

    await s.click('.adisyon-urun:has(span:text-is("Menemen"))');
    await s.waitForSelector('[data-sayfa="secenek"]');
    await s.click('[data-sayfa="secenek"] [data-secenek]:has-text("Acı sos")');
    await s.click('.kit-buton:has(span:text-is("Tabvelaya ekle"))');
    await metinVar(s, '+ Acı sos');

    await s.click('.adisyon-urun:has(span:text-is("Tost Menü"))');
    await s.waitForSelector('[data-sayfa="kombo"]');
    await metinVar(s, 'İçecek seç');
    await resim(s, 'kombo-sayfasi');
    await s.click('[data-sayfa="kombo"] [data-secenek] .kit-cip:has-text("Ayran")');
    await s.waitForSelector('[data-sayfa="kombo"]', { state: 'detached' });
    await metinVar(s, '· Ayran');
    // Menemen 150 + 7,50 sauce; the combo 150 + 5 for Ayran: 312,50 ₺.
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*312,50 ₺/);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('an option group made with a new option over the product editor is saved and linked to the product', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { o, p, hatalar } = await paneldeKaydol(baglam);
    const [menemen] = await o.rest('GET', 'products?select=id&ad=eq.Menemen');
    await p.goto(`${PANEL}/ayarlar/urun/${menemen.id}`);
    await p.waitForSelector('[data-ekran="urun-sheet"] .kit-buton:has-text("Seçenek grubu oluştur")', { timeout: 30000 });
    await p.click('.kit-buton >> text=Seçenek grubu oluştur');
    const grup = '[data-sheet="secenek-grubu"]';
    const grupKaydet = `.kit-sheet:has(${grup}) .kit-sheet-alt .kit-buton:has-text("Kaydet")`;
    await p.waitForSelector(`${grup} input[name="ad"]`, { timeout: 30000 });

    // Refused while empty, then named and given an option made in its own sheet.
    await p.click(grupKaydet);
    await metinVar(p, 'Ad gerekli.');
    await p.fill(`${grup} input[name="ad"]`, 'Ekstralar');
    await p.click(grupKaydet);
    await metinVar(p, 'En az bir seçenek ekle.');
    await p.click(`${grup} .kit-buton >> text=+ Yeni seçenek oluştur`);
    const secenek = '[data-sheet="secenek"]';
    await p.waitForSelector(`${secenek} input[name="ad"]`);
    assert.match(await p.textContent(secenek), /Önce seçeneği kaydet, sonra kategori bağlayabilirsin\./);
    await p.fill(`${secenek} input[name="ad"]`, 'Kaşar ekle');
    await p.click(`${secenek} .kit-cip >> text=Yiyecekler`);
    await p.click('[data-sheet="secenek-kaydet"] .kit-buton');
    await p.waitForSelector(secenek, { state: 'detached' });
    await p.waitForSelector(`${grup} .secenek-grubu-uyesi:has-text("Kaşar ekle")`);
    await p.fill(`${grup} .secenek-grubu-uyesi input[inputmode="decimal"]`, '12');
    await resim(p, 'secenek-grubu-sheet');
    await p.setViewportSize({ width: 390, height: 844 });
    await p.waitForTimeout(300);
    assert.ok(await p.evaluate(() => document.documentElement.scrollWidth <= 390), 'the sheet fits 390 px');
    await resim(p, 'secenek-grubu-sheet-390');
    await p.setViewportSize({ width: 1280, height: 900 });
    await p.click(grupKaydet);
    await p.waitForSelector(grup, { state: 'detached' });
    await p.waitForSelector('.secenek-grubu-bagi:has-text("Ekstralar")', { timeout: 30000 });

    // Stored as the sheet promises: the SKU as typed (none), optional with at
    // most one, the new option with an automatic SKU, priced on the membership.
    const [g] = await o.rest('GET', 'modifier_gruplari?select=id,sku,min_secim,max_secim&ad=eq.Ekstralar');
    assert.deepEqual([g.sku, g.min_secim, g.max_secim], [null, 0, 1]);
    const [uye] = await o.rest('GET', `modifier_secenekleri?select=ad,fiyat_farki,product_id&grup_id=eq.${g.id}`);
    assert.deepEqual([uye.ad, uye.fiyat_farki], ['Kaşar ekle', 1200]);
    const [kayit] = await o.rest('GET', `products?select=tip,sku&id=eq.${uye.product_id}`);
    assert.equal(kayit.tip, 'modifier');
    assert.match(kayit.sku, /^\d{4}$/);

    // Edited again from its row: the member is there, and the product keeps one link.
    await p.click('.secenek-grubu-bagi .kit-buton >> text=Grubu düzenle');
    await p.waitForSelector(`${grup} .secenek-grubu-uyesi:has-text("Kaşar ekle")`, { timeout: 30000 });
    await p.click(grupKaydet);
    await p.waitForSelector(grup, { state: 'detached' });
    const baglar = await o.rest('GET', `urun_modifier_gruplari?select=id&product_id=eq.${menemen.id}&grup_id=eq.${g.id}&deleted_at=is.null`);
    assert.equal(baglar.length, 1);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('leaving an option group editor with unsaved work through the side menu asks first, with the kit dialog', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { p, hatalar } = await paneldeKaydol(baglam);
    await p.goto(`${PANEL}/ayarlar/secenek-grubu/yeni`);
    const ad = '[data-ekran="secenek-grubu"] input[name="ad"]';
    await p.waitForSelector(ad, { timeout: 30000 });
    const hedef = await p.getAttribute('.cekmece .nav-giris[data-rota]:not(.aktif)', 'data-rota');
    const giris = `.cekmece .nav-giris[data-rota="${hedef}"]`;

    // Nothing typed yet: the link leaves at once.
    await p.click(giris);
    await p.waitForURL(`${PANEL}${hedef}`, { timeout: 10000 });
    await p.goBack();
    await p.waitForSelector(ad, { timeout: 10000 });

    await p.fill(ad, 'Soslar');
    await p.click(giris);
    const diyalog = '[data-diyalog="onay"]';
    await p.waitForSelector(`${diyalog}:has-text("Kaydedilmemiş değişiklik")`, { timeout: 10000 });
    await resim(p, 'kaydedilmemis-degisiklik');
    await p.click(`${diyalog} [data-diyalog-hayir]`);
    await p.waitForSelector(diyalog, { state: 'detached' });
    assert.equal(new URL(p.url()).pathname, '/ayarlar/secenek-grubu/yeni');
    assert.equal(await p.inputValue(ad), 'Soslar', 'staying keeps what was typed');

    await p.click(giris);
    await p.click(`${diyalog} [data-diyalog-evet]`);
    await p.waitForURL(`${PANEL}${hedef}`, { timeout: 10000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
