// The bill screen's menu buttons besides products, against the real backend:
// an order profile that reprices the bill from its price list on the
// server, an instruction written to the bill as a note, and a transfer that
// takes a customer's debt payment into the account; then the course view
// with its bands, looked at on a desktop and a phone in both palettes.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { urun, metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bekle, kaydolVeEslen, sorgu } from './yerel_dosya.mjs';

const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `adisyon-menu-${ad}.png`), fullPage: true });
const tasma = (s) => s.evaluate(() => document.scrollingElement.scrollWidth - innerWidth);

test('the instruction, order-profile and transfer buttons of the menu do their work on the server', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const [cay] = await o.rest('GET', 'products?select=id,fiyat&ad=eq.%C3%87ay');
    const id = (x) => `${isletme}-${x}`;
    await o.rest('POST', 'uretim_talimatlari', { id: id('t'), business_id: isletme, ad: 'Pişirme', tip: 'tek', aktif: 1, sira: 0 });
    await o.rest('POST', 'uretim_talimat_secenekleri', [
      { id: id('ts1'), business_id: isletme, talimat_id: id('t'), ad: 'Az', aktif: 1, sira: 0 },
      { id: id('ts2'), business_id: isletme, talimat_id: id('t'), ad: 'Çok', aktif: 1, sira: 1 },
    ]);
    await o.rest('POST', 'fiyat_listeleri', { id: id('fl'), business_id: isletme, ad: 'Akşam' });
    await o.rest('POST', 'fiyat_listesi_kalem', { id: id('fk'), business_id: isletme, liste_id: id('fl'), product_id: cay.id, fiyat: 2000 });
    await o.rest('POST', 'order_profilleri', { id: id('op'), business_id: isletme, ad: 'Akşam fiyatı', tip: 'genel',
      fiyat_listesi_id: id('fl'), aktif: 1, oncelik: 0, odenmemis_kalemlere: 1 });
    await o.rest('POST', 'transfer_islemleri', { id: id('tr'), business_id: isletme, ad: 'Borç tahsilatı',
      aciklama: 'Cari borç ödemesi', aktif: 1, fis_bas: 1 });
    await o.rest('POST', 'musteriler', [
      { id: id('m1'), business_id: isletme, ad: 'Ayşe', soyad: 'Yılmaz', tel: '0532 111 22 33', aktif: 1 },
      { id: id('m2'), business_id: isletme, ad: 'Burak', tel: '0544 000 00 00', aktif: 1 },
    ]);
    await o.rest('POST', 'menuler', { id: id('mn'), business_id: isletme, ad: 'Gündüz', aktif: 1, sira: 0 });
    await o.rest('POST', 'menu_ekranlar', { id: id('e'), business_id: isletme, menu_id: id('mn'), ad: 'Ana', sira: 0 });
    await o.rest('POST', 'menu_butonlar', [
      { id: id('b-cay'), business_id: isletme, ekran_id: id('e'), tip: 'urun', product_id: cay.id, sira: 0 },
      { id: id('b-t'), business_id: isletme, ekran_id: id('e'), tip: 'talimat', talimat_id: id('t'), sira: 1 },
      { id: id('b-p'), business_id: isletme, ekran_id: id('e'), tip: 'siparis_profili', profil_id: id('op'), sira: 2 },
      { id: id('b-tr'), business_id: isletme, ekran_id: id('e'), tip: 'transfer', transfer_id: id('tr'), sira: 3 },
    ]);
    await o.rest('PATCH', `pos_yapilandirmalari?business_id=eq.${isletme}&varsayilan=eq.1`, { menu_id: id('mn') });
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM menu_butonlar WHERE ekran_id = '${id('e')}'`).length === 4
      && sorgu(d, "SELECT 1 FROM pos_yapilandirmalari WHERE menu_id IS NOT NULL").length === 1, { ne: 'menü eşlenmedi' });
    const [m1] = await o.rest('GET', 'tables_?select=id&ad=eq.Masa%201');

    await s.setViewportSize({ width: 1280, height: 800 });
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector(`[data-menu-buton="${id('b-p')}"]:not([disabled])`, { timeout: 30000 });
    await urun(s, 'Çay');
    await urun(s, 'Çay');
    await metinVar(s, '2 × Çay');
    const [k] = await sunucudaBekle(o, 'order_items?select=tab_id,birim_fiyat', (r) => r.length === 2);
    assert.equal(k.birim_fiyat, cay.fiyat);

    // The profile: stored on the bill, and the unpaid lines take the list's price on the server.
    await s.click(`[data-menu-buton="${id('b-p')}"]`);
    await sunucudaBekle(o, `order_items?select=birim_fiyat&tab_id=eq.${k.tab_id}`, (r) => r.every((x) => x.birim_fiyat === 2000));
    await sunucudaBekle(o, `tabs?select=order_profili_id&id=eq.${k.tab_id}`, (r) => r[0]?.order_profili_id === id('op'));
    await s.waitForFunction(() => /Toplam\s*40,00 ₺/.test(document.querySelector('[data-bolum="toplamlar"]').textContent),
      null, { timeout: 30000 });
    await urun(s, 'Çay');
    await metinVar(s, '3 × Çay');
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*60,00 ₺/, 'a new line at the list price');

    // The instruction: a choice becomes the bill's note.
    await s.click(`[data-menu-buton="${id('b-t')}"]`);
    await s.waitForSelector('[data-sayfa="talimat-notu"]');
    await metinVar(s, 'Seçim tabvela notu olarak mutfağa gider.');
    await resim(s, 'talimat');
    await s.click('[data-sayfa="talimat-notu"] [data-secenek="Az"] button');
    await s.waitForSelector('[data-sayfa="talimat-notu"]', { state: 'detached' });
    const notlar = await sunucudaBekle(o, `tabvela_notlari?select=metin,kapsam,fise_yaz&tab_id=eq.${k.tab_id}`, (r) => r.length === 1);
    assert.deepEqual(notlar[0], { metin: 'Pişirme: Az', kapsam: 'tabvela', fise_yaz: 1 });

    // The transfer: nothing goes without its fields; then the customer's debt payment.
    await s.click(`[data-menu-buton="${id('b-tr')}"]`);
    await s.waitForSelector('[data-sayfa="transfer"]');
    await metinVar(s, 'Ödeme yöntemleri arası aktarım — satış değildir, ciroya girmez.');
    await s.click('.kit-sheet button:has-text("Transfer et")');
    await metinVar(s, 'Tutar gerekli.');
    await metinVar(s, 'Yöntem seç.');
    await metinVar(s, 'Müşteri seç.');
    await s.fill('[data-sayfa="transfer"] input[inputmode="decimal"]', '150');
    await s.click('[data-secenek="yontem-nakit"] button');
    await s.fill('[aria-label="Müşteri ara"]', 'ayşe');
    await s.waitForFunction(() => !document.querySelector('[data-musteri$="-m2"]'));
    await s.click('[data-musteri$="-m1"]');
    await metinVar(s, 'Ayşe Yılmaz hesabından 150,00 ₺');
    await metinVar(s, 'NAKİT olarak alındı');
    await resim(s, 'transfer');
    await s.click('.kit-sheet button:has-text("Transfer et")');
    await metinVar(s, 'Transfer tamam');
    await metinVar(s, 'Ayşe Yılmaz · 150,00 ₺ nakit alındı');
    await s.click('[data-diyalog-evet]');
    await s.waitForSelector('[data-sayfa="transfer"]', { state: 'detached' });
    const [t] = await sunucudaBekle(o, 'cari_tahsilat?select=musteri_id,tutar,yontem,amac,tanim_id,tanim_ad,aciklama,tab_id',
      (r) => r.length === 1);
    // Ayşe owes nothing: the whole debt payment is kept as her deposit.
    assert.deepEqual(t, { musteri_id: id('m1'), tutar: 15000, yontem: 'nakit', amac: 'kapora', tanim_id: id('tr'),
      tanim_ad: 'Borç tahsilatı', aciklama: 'Cari borç ödemesi', tab_id: null });
    const log = await sunucudaBekle(o, 'islem_log?select=islem_tipi,sebep,tutar&islem_tipi=eq.transfer', (r) => r.length === 1);
    assert.deepEqual(log[0], { islem_tipi: 'transfer', sebep: 'Borç tahsilatı', tutar: 15000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a gated table bill goes to the kitchen in two batches, and a profile that needs a customer holds the send', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    // The bill stays on screen after an order.
    await o.rest('PATCH', `pos_yapilandirmalari?business_id=eq.${isletme}&varsayilan=eq.1`,
      { servis_akisi: 'gonder', siparis_sonrasi: 'kal' });
    const profil = `${isletme}-op-m`;
    await o.rest('POST', 'order_profilleri', { id: profil, business_id: isletme, ad: 'Paket servis', tip: 'genel',
      aktif: 1, oncelik: 0, musteri_zorunlu: 1 });
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM pos_yapilandirmalari WHERE siparis_sonrasi = 'kal'").length === 1
      && sorgu(d, `SELECT 1 FROM order_profilleri WHERE id = '${profil}'`).length === 1, { ne: 'ayar eşlenmedi' });
    const [m1] = await o.rest('GET', 'tables_?select=id&ad=eq.Masa%201');
    await s.setViewportSize({ width: 1280, height: 800 });
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    const gonderilen = (r) => r.filter((k) => k.gonderildi_at);
    for (const [ad, n] of [['Çay', 1], ['Su', 2]]) {
      await urun(s, ad);
      await s.click('button:has-text("Kaydet · 1 Kalem")');
      await s.waitForSelector('button:has-text("Kaydet · 0 Kalem")', { timeout: 30000 });
      await sunucudaBekle(o, 'order_items?select=gonderildi_at,gonderim_id', (r) => gonderilen(r).length === n);
    }
    const k = await o.rest('GET', 'order_items?select=gonderim_id');
    assert.equal(new Set(k.map((x) => x.gonderim_id)).size, 2, 'two sends, two batches');

    // The profile asks for a customer: the send is refused until a name is stored.
    await s.click('[data-profil-ac] button');
    await s.click(`[data-profil="${profil}"]`);
    await sunucudaBekle(o, 'tabs?select=order_profili_id', (r) => r[0]?.order_profili_id === profil);
    await urun(s, 'Çay');
    await s.click('button:has-text("Kaydet · 1 Kalem")');
    await metinVar(s, 'profilinde siparişi kaydetmeden önce müşteri adı ya da telefonu girilmeli.');
    await s.click('button:has-text("Tamam")');
    await s.fill('input[name="musteri_ad"]', 'Ayşe');
    await s.click('.kit-sheet button:has-text("Kaydet")');
    await sunucudaBekle(o, 'tabs?select=musteri_ad', (r) => r[0]?.musteri_ad === 'Ayşe');
    assert.equal(gonderilen(await o.rest('GET', 'order_items?select=gonderildi_at')).length, 2, 'nothing was sent meanwhile');
    await s.click('button:has-text("Kaydet · 1 Kalem")');
    await sunucudaBekle(o, 'order_items?select=gonderildi_at', (r) => gonderilen(r).length === 3);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('courses under the send gate show their bands, and the phone has its seat pill, in both palettes', async () => {
  for (const palet of ['acik', 'koyu']) {
    const { baglam, kapat } = await tarayiciAc();
    try {
      await baglam.addInitScript((p) => localStorage.setItem('tabvela.tema', p), palet);
      const { s, o, isletme } = await kaydolVeEslen(baglam);
      const hatalar = [];
      s.on('pageerror', (e) => hatalar.push(e.message));
      await o.rest('PATCH', `pos_yapilandirmalari?business_id=eq.${isletme}&varsayilan=eq.1`,
        { servis_akisi: 'gonder', servis_sira_kullan: 1 });
      await o.rest('PATCH', `products?business_id=eq.${isletme}&ad=eq.%C3%87ay`, { servis_sira: 2 });
      await o.rest('PATCH', `products?business_id=eq.${isletme}&ad=eq.Su`, { servis_sira: 1 });
      await bekle(s, (d) => sorgu(d, "SELECT 1 FROM pos_yapilandirmalari WHERE servis_sira_kullan = 1").length === 1
        && sorgu(d, "SELECT 1 FROM products WHERE servis_sira = 2").length >= 1, { ne: 'ayar eşlenmedi' });
      const [m1] = await o.rest('GET', 'tables_?select=id&ad=eq.Masa%201');

      await s.setViewportSize({ width: 1280, height: 800 });
      await s.goto(`${ADRES}/masa/${m1.id}`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      // Two quick taps: the first line adds no component before the grid, so the second keeps its handler.
      await urun(s, 'Çay');
      await urun(s, 'Su');
      await metinVar(s, '1 × Su');
      await metinVar(s, '1 × Çay');
      await s.waitForSelector('[data-gorunum="Sıraya göre"] [data-bant="s1"]', { timeout: 30000 });
      await s.waitForSelector('[data-bant="s2"][data-bant-durum="Henüz kaydedilmedi"]');
      const bantlar = await s.locator('[data-gorunum="Sıraya göre"] .adisyon-bant').allTextContents();
      assert.deepEqual(bantlar.map((b) => b.split('Henüz')[0].trim()), ['1. SIRA', '2. SIRA']);
      assert.ok(await tasma(s) <= 0, 'the desktop layout overflows');
      await resim(s, `sira-${palet}-masaustu`);
      // Sent: a new business's profile leaves for the tables after an order.
      // Back on the bill the send fired the lowest course, and the next one
      // waits with its button.
      await s.click('button:has-text("Kaydet · 2 Kalem")');
      await s.waitForURL(/\/masalar$/, { timeout: 30000 });
      // The queue sends a local transaction's changes one request each, so the
      // backend may hold the send a moment before the fire.
      const gonderilen = await sunucudaBekle(o, 'order_items?select=urun_ad,gonderim_id,hazirla_at&gonderildi_at=not.is.null',
        (r) => r.length === 2 && r.some((k) => k.hazirla_at !== null));
      assert.deepEqual(Object.fromEntries(gonderilen.map((k) => [k.urun_ad, k.hazirla_at !== null])), { Su: true, Çay: false });
      assert.equal(new Set(gonderilen.map((k) => k.gonderim_id)).size, 1, 'one send, one batch');
      await s.click(`[data-masa="${m1.id}"]`);
      await s.waitForSelector('[data-bant="s2"][data-bant-durum="Sırada bekliyor"] >> text=Şimdi hazırla', { timeout: 30000 });
      const s1 = await s.getAttribute('[data-bant="s1"]', 'data-bant-durum');
      assert.ok(['Mutfakta', 'Hazır'].includes(s1), `the first course is fired: ${s1}`);
      assert.equal(await s.locator('button:has-text("Kaydet · 0 Kalem")').count(), 1);

      // The guest count gives seats; the phone's menu pane offers the seat pill.
      await s.click('[data-kisi-ac] button');
      await s.click('.kisi-sayisi-sayfasi button:has-text("+")');
      await s.click('.kisi-sayisi-sayfasi button:has-text("+")');
      await s.click('.kit-sheet button:has-text("Kaydet")');
      await s.waitForSelector('[data-bolum="koltuk-bari"]', { timeout: 30000 });
      await s.setViewportSize({ width: 390, height: 844 });
      await s.waitForSelector('[data-yerlesim="dar"]');
      assert.ok(await tasma(s) <= 0, 'the phone bill pane overflows');
      await resim(s, `sira-${palet}-telefon`);
      await s.click('button:has-text("Ürün ekle")');
      await s.click('[data-koltuk-hapi] button');
      await metinVar(s, 'Kalemler kime yazılsın?');
      await s.click('.numara-secimi [data-secenek="2"] button');
      await s.waitForSelector('[data-koltuk-hapi] >> text=Koltuk 2');
      await urun(s, 'Çay');
      await s.click('button:has-text("Menüyü kapat")');
      await sunucudaBekle(o, 'order_items?select=koltuk&koltuk=eq.2', (r) => r.length === 1);
      await s.click('[data-gorunum-sec] button:has-text("Koltuğa göre")');
      await s.waitForSelector('[data-bant="k2"]', { timeout: 30000 });
      assert.ok(await tasma(s) <= 0, 'the phone seat view overflows');
      await resim(s, `koltuk-${palet}-telefon`);
      assert.deepEqual(hatalar, []);
    } finally {
      await kapat();
    }
  }
});
