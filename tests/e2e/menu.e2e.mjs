// A button menu laid out in the management panel — a main screen and a
// product button — and published there reaches a till of another page: the
// snapshot the backend built arrives in the till's own database through sync,
// the bill screen draws it, and a tap on its product button adds the line.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, ADRES, PANEL, girisYap } from './harness.mjs';
import { bekle, oturum, sorgu } from './yerel_dosya.mjs';

test('a menu laid out and published in the panel reaches the till of another page', async () => {
  const panel = await tarayiciAc();
  const kasa = await tarayiciAc();
  try {
    const s = await panel.baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${PANEL}/login`);
    const { eposta, sifre } = await formlaKaydol(s, { isletme: 'Menü Lokanta' });
    const o = await oturum(s);
    const [isletme] = await o.rest('GET', 'businesses?select=id');
    const urun = `urun-${Date.now()}`;
    await o.rest('POST', 'products', { id: urun, business_id: isletme.id, ad: 'Demli Çay', fiyat: 3000, aktif: 1, tip: 'urun' });

    // The list: a new menu opens in the layout editor.
    await s.goto(`${PANEL}/ayarlar/menuler`);
    await s.waitForSelector('[data-ekran="menuler"]', { timeout: 30000 });
    await s.click('text=Yeni menü');
    await s.fill('[aria-label="Menü adı"]', 'Akşam Menüsü');
    await s.click('.kit-sheet >> text=Kaydet');
    await s.waitForSelector('[data-ekran="menu-duzen"]', { timeout: 30000 });
    await s.waitForFunction(() => document.body.textContent.includes('Yayınlanmadı'), null, { timeout: 20000 });

    // A main screen, then a product button on it.
    await s.click('.menu-ana-ekranlar >> text=Ekle');
    await s.fill('[aria-label="Ekran adı"]', 'Sıcaklar');
    await s.click('.kit-sheet >> text=Kaydet');
    await s.waitForSelector('.menu-ekran-karti >> text=Sıcaklar', { timeout: 20000 });
    await s.click('.buton-ekle-tipleri >> text=Ürün');
    await s.click('.buton-adaylari >> text=Demli Çay');
    await s.click('.kit-sheet >> text=Ekle');
    await s.waitForSelector('.menu-buton-karti >> text=Demli Çay', { timeout: 20000 });

    // Publishing builds the snapshot on the backend.
    await s.click('.menu-duzen-eylemler >> text=Yayınla');
    await s.waitForFunction(() => document.body.textContent.includes('Menü cihazlara gönderildi.'), null, { timeout: 20000 });
    const [menu] = await o.rest('GET', 'menuler?select=id,taslak_degisiklik,yayinlandi_at');
    assert.equal(menu.taslak_degisiklik, 0);
    assert.ok(menu.yayinlandi_at);
    const [yayin] = await o.rest('GET', `menu_yayin?select=icerik&menu_id=eq.${menu.id}`);
    const icerik = typeof yayin.icerik === 'string' ? JSON.parse(yayin.icerik) : yayin.icerik;
    assert.equal(icerik.ekranlar.length, 1);
    assert.equal(icerik.ekranlar[0].ad, 'Sıcaklar');
    assert.deepEqual(icerik.ekranlar[0].butonlar.map((b) => [b.tip, b.product_id]), [['urun', urun]]);
    await o.rest('PATCH', `pos_yapilandirmalari?business_id=eq.${isletme.id}&varsayilan=eq.1`, { menu_id: menu.id });

    // The till: the same member on a page of its own gets the snapshot.
    const k = await kasa.baglam.newPage();
    await girisYap(k, eposta, sifre);
    const dosya = await bekle(k, (d) => sorgu(d, `SELECT 1 FROM menu_yayin WHERE menu_id = '${menu.id}'`).length === 1,
      { sure: 60000, ne: 'yayınlanan menü' });
    const [yerel] = sorgu(dosya, `SELECT icerik FROM menu_yayin WHERE menu_id = '${menu.id}'`);
    assert.match(yerel.icerik, /Sıcaklar/);
    assert.ok(yerel.icerik.includes(urun), 'the till holds the product button of the snapshot');
    const [profil] = sorgu(dosya, 'SELECT menu_id FROM pos_yapilandirmalari WHERE varsayilan = 1');
    assert.equal(profil.menu_id, menu.id);

    // The bill screen draws the published menu instead of the categories.
    const kasaHatalari = [];
    k.on('pageerror', (e) => kasaHatalari.push(e.message));
    const [masa] = await o.rest('GET', 'tables_?select=id&order=sira,ad&limit=1');
    await k.setViewportSize({ width: 1280, height: 800 });
    await k.goto(`${ADRES}/masa/${masa.id}`);
    await k.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await k.waitForSelector('.adisyon-menu-ekran:has-text("Sıcaklar")', { timeout: 30000 });
    assert.equal(await k.locator('.adisyon-sekme:text-is("Tümü")').count(), 0, 'no category tabs while a menu is in force');
    await k.click(`.adisyon-urun[data-urun="${urun}"]`);
    await k.waitForFunction(() => document.body.textContent.includes('1 × Demli Çay'), null, { timeout: 30000 });
    const son = Date.now() + 30000;
    let satirlar = [];
    while (Date.now() < son) {
      satirlar = await o.rest('GET', `order_items?select=id,urun_ad&product_id=eq.${urun}`);
      if (satirlar.length) break;
      await new Promise((c) => setTimeout(c, 250));
    }
    assert.deepEqual(satirlar.map((r) => r.urun_ad), ['Demli Çay'], 'the server gets the line once');

    // On a phone the menu pane holds the same grid, within the width.
    await k.setViewportSize({ width: 390, height: 844 });
    await k.reload();
    await k.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await k.click('text="Ürün ekle"');
    await k.waitForSelector(`[data-pano="menu"] .adisyon-urun[data-urun="${urun}"]`, { timeout: 30000 });
    const tasma = await k.evaluate(() => document.scrollingElement.scrollWidth - innerWidth);
    assert.ok(tasma <= 0, `the phone layout overflows by ${tasma} px`);
    await k.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', 'menu-adisyon-telefon.png'), fullPage: true });
    assert.deepEqual(hatalar, []);
    assert.deepEqual(kasaHatalari, []);
  } finally {
    await panel.kapat();
    await kasa.kapat();
  }
});
