// The virtual register's cashier screen against the real backend: outside
// the virtual mode it says so; in it, a bill sent to the register shows as a
// waiting basket with the card field filled in; split in cash and card by
// hand and paid, it issues receipt 1, closes the bill with the register's
// payments and lists the receipt; the document and its events reach the
// page's database. A receipt cancelled on the register after its bill closed
// is decided on the fiscal queue, each of the three ways; a refund, which the
// register cannot document, is matched with its expense slip there.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bekle, sorgu, kaydolVeEslen } from './yerel_dosya.mjs';
import { sanalKipeAl, okcyeGonder, kasiyer } from './sanal_okc_yardim.mjs';
import { sunucudaBekle } from './adisyon_yardim.mjs';

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);

test('a basket sent to the virtual register is paid on its screen and closes the bill', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/sanal-okc`);
    await s.waitForSelector('[data-ekran="sanal-okc"] >> text=Sanal ÖKC kapalı', { timeout: 30000 });

    await sanalKipeAl(o, isletme);
    const tab = `${isletme}-sanal-1`;
    await okcyeGonder(o, isletme, tab, [{ urun_ad: 'Çay', birim_fiyat: 1525 }, { urun_ad: 'Simit', birim_fiyat: 1525 }]);
    await s.goto(`${ADRES}/sanal-okc`);
    const sepet = s.locator('[data-sepet]').first();
    await sepet.waitFor({ timeout: 30000 });
    assert.match(await sepet.textContent(), /30,50/);
    await sepet.click();
    await s.waitForSelector('[data-kalan]:has-text("Ödeme tutarı tamam")');
    assert.equal(await s.inputValue('[data-odeme-tipi="3"] input'), '30,50');
    await s.screenshot({ path: cikti('sanal-okc-sepet.png'), fullPage: true });
    // Split by hand: 20 in cash leaves 10,50, which "Kalan" puts on the card.
    await s.fill('[data-odeme-tipi="3"] input', '');
    await s.fill('[data-odeme-tipi="1"] input', '20');
    await s.waitForSelector('[data-kalan]:has-text("Kalan 10,50 ₺")');
    assert.ok(await s.isDisabled('button:has-text("Ödemeyi al · fiş kes")'));
    await s.click('[data-odeme-tipi="3"] button:has-text("Kalan")');
    await s.waitForSelector('[data-kalan]:has-text("Ödeme tutarı tamam")');
    assert.equal(await s.inputValue('[data-odeme-tipi="3"] input'), '10,50');

    await s.click('button:has-text("Ödemeye başla (kilitle)")');
    await s.waitForSelector('button:has-text("Vazgeç (kilidi aç)")');
    await s.click('button:has-text("Ödemeyi al · fiş kes")');
    await s.waitForSelector('[data-fis]:has-text("Fiş 1")', { timeout: 30000 });
    assert.match(await s.textContent('[data-fis]'), /Nakit 20,00 ₺ \+ Kart 10,50 ₺/);
    await s.waitForSelector('text=Ödeme almak için soldan bir sepet seçin.');
    await s.screenshot({ path: cikti('sanal-okc-fis.png'), fullPage: true });

    const [bill] = await o.rest('GET', `tabs?select=durum&id=eq.${tab}`);
    assert.equal(bill.durum, 'kapali');
    const odemeler = await o.rest('GET', `payments?select=tutar,yontem,mali_belge_id&tab_id=eq.${tab}&order=tutar`);
    assert.deepEqual(odemeler.map((p) => [p.yontem, p.tutar, Boolean(p.mali_belge_id)]), [['kart', 1050, true], ['nakit', 2000, true]]);
    const olaylar = await o.rest('GET', 'mali_belge_olaylari?select=tur&order=created_at');
    assert.deepEqual(olaylar.map((e) => e.tur), ['sepet_gonderildi', 'kilitlendi', 'tamamlandi']);
    // The till receives the document, its version and events by sync.
    await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM mali_belge_olaylari e JOIN mali_belgeler b ON b.id = e.belge_id
      JOIN mali_belge_surumleri v ON v.belge_id = b.id WHERE b.tab_id = '${tab}'`)[0].n === 3);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a receipt cancelled after its bill closed is decided on the fiscal queue: re-issue, issued by hand, no sale', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await sanalKipeAl(o, isletme);
    await o.rest('POST', 'iptal_sebepleri', [{ id: `${isletme}-vazgecti`, business_id: isletme, ad: 'Müşteri vazgeçti', tur: 'iptal',
      aktif: 1 }], { prefer: 'return=minimal' });
    const k = kasiyer(o, isletme);
    const kararlar = [
      { secim: 'yeniden_kes', tutar: 4100, onay: 'Tabvelayı yeniden aç', durum: 'acik', net: 0, olaylar: ['iptal_karari'] },
      { secim: 'elle_yeniden', tutar: 4200, onay: 'Fişi bağla', durum: 'kapali', net: 4200, olaylar: ['iptal_karari', 'manuel_eslendi'],
        doldur: async (eskiNo) => {
          await s.fill('[aria-label="Yeni fiş no"]', String(eskiNo));
          await s.waitForSelector('[data-karar-engel]:has-text("Yeni fiş numarası iptal edilenle aynı olamaz.")');
          await s.fill('[aria-label="Yeni fiş no"]', '1048');
        } },
      { secim: 'satis_olmadi', tutar: 4300, onay: 'Tabvelayı iptal et', durum: 'iptal', net: 0, olaylar: ['iptal_karari'],
        doldur: async () => {
          await s.waitForSelector('[data-karar-engel]:has-text("Sebep seçin.")');
          await s.click(`[data-cip="sebep-${isletme}-vazgecti"]`);
        } },
    ];
    for (const [i, d] of kararlar.entries()) {
      const tab = `${isletme}-karar-${i}`;
      await okcyeGonder(o, isletme, tab, [{ urun_ad: 'Çay', birim_fiyat: d.tutar }]);
      const sepet = await k.sepet(d.tutar);
      const { fis_no: fisNo } = await k.kartla(sepet, d.tutar);
      await k.fisIptal(sepet);
      const [belge] = await o.rest('GET', `mali_belgeler?select=id&tab_id=eq.${tab}`);

      await s.goto(`${ADRES}/mali-fisler`);
      const satir = s.locator(`[data-belge="${belge.id}"]`);
      await satir.waitFor({ timeout: 30000 });
      assert.match(await satir.textContent(), /Karar gerekli/, d.secim);
      await satir.click();
      await s.waitForSelector('[data-sayfa="iptal-karari"] >> text=Ödemeler: Kart');
      await s.click(`[data-cip="karar-${d.secim}"]`);
      if (d.doldur) await d.doldur(fisNo);
      await s.click('[data-sayfa="iptal-karari"] [data-nusha]');
      await s.click('button:has-text("Kararı uygula")');
      await s.waitForSelector('[data-diyalog="onay"]');
      assert.equal(await s.textContent('.onay-tamam'), d.onay, d.secim);
      await s.click('.onay-tamam');
      await s.waitForSelector('text=Karar kaydedildi');
      await s.click('button:has-text("Tamam")');

      const [t] = await sunucudaBekle(o, `tabs?select=durum&id=eq.${tab}`, (r) => r[0]?.durum === d.durum);
      assert.equal(t.durum, d.durum, d.secim);
      const p = await sunucudaBekle(o, `payments?select=tutar&tab_id=eq.${tab}`,
        (r) => r.reduce((a, x) => a + x.tutar, 0) === d.net);
      assert.equal(p.length, d.net ? 1 : 2, d.secim);
      // Both events of a decision are written at once: read them by kind.
      const e = await sunucudaBekle(o, `mali_belge_olaylari?select=tur,veri&belge_id=eq.${belge.id}&kaynak=eq.kullanici&order=tur`,
        (r) => r.length === d.olaylar.length);
      assert.deepEqual(e.map((x) => x.tur), d.olaylar, d.secim);
      assert.equal(e[0].veri.secim, d.secim);
      assert.equal(e[0].veri.nusha_geri_alindi, true);
      if (d.secim === 'elle_yeniden') assert.equal(e[1].veri.fis_no, '1048');
      if (d.secim === 'yeniden_kes') {
        // Reopened with its plan: the register is asked for the bill again, on a new document.
        await k.sepet(d.tutar);
        assert.deepEqual((await o.rest('GET', `mali_belgeler?select=nesil&tab_id=eq.${tab}&order=nesil`)).map((b) => b.nesil), [1, 2]);
      }
    }
    const isler = await o.rest('POST', 'rpc/web_okc_acik_isler', { p_business_id: isletme });
    assert.deepEqual(isler.filter((i) => i.tur === 'karar_bekliyor'), [], 'every decision is taken');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a refund of a register sale waits on the fiscal queue until its expense slip is matched', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await sanalKipeAl(o, isletme);
    const k = kasiyer(o, isletme);
    const tab = `${isletme}-iade-asil`;
    await okcyeGonder(o, isletme, tab, [{ urun_ad: 'Çay', birim_fiyat: 2000 }]);
    await k.kartla(await k.sepet(2000), 2000);
    // The refund as the closed bills screen makes it, once the sale has
    // closed: the refund procedure writes a closed bill of the returned line
    // with its negative payment.
    await sunucudaBekle(o, `tabs?select=durum&id=eq.${tab}`, (r) => r[0]?.durum === 'kapali');
    await o.rest('POST', 'iptal_sebepleri', [{ id: `${isletme}-bozuk`, business_id: isletme, ad: 'Bozuk', tur: 'iade',
      aktif: 1 }], { prefer: 'return=minimal' });
    const { iade_id: iade } = await o.rest('POST', 'rpc/web_iade_et', { p_tab_id: tab,
      p_kalemler: [{ kalem_id: `${tab}-k1`, miktar: 1 }], p_odemeler: [{ yontem: 'kart', tutar: 2000 }],
      p_sebep_id: `${isletme}-bozuk`, p_istek_id: `${isletme}-iade-istegi` });
    const [belge] = await sunucudaBekle(o, `mali_belgeler?select=id&tab_id=eq.${iade}&tur=eq.iade_eslemesi`, (r) => r.length === 1);

    await s.goto(`${ADRES}/mali-fisler`);
    const satir = s.locator(`[data-belge="${belge.id}"]`);
    await satir.waitFor({ timeout: 30000 });
    assert.match(await satir.textContent(), /İade · belge bekleniyor.*Gider pusulası no'su eşlenmedi\..*Eşleme bekliyor/s);
    await satir.click();
    await s.waitForSelector('[data-sayfa="iade-esleme"] >> text=İade toplamı');
    assert.match(await s.textContent('[data-sayfa="iade-esleme"]'), /1 × Çay/);
    await s.waitForSelector('[data-iade-engel]:has-text("Belge numarasını girin.")');
    await s.fill('[aria-label="Belge no"]', ' GP-000124 ');
    await s.click('button:has-text("Belgeyi eşle")');
    await s.waitForSelector('text=Gider pusulası GP-000124 bu iadeye bağlandı.');
    await s.click('button:has-text("Tamam")');
    const [e] = await sunucudaBekle(o, `mali_belge_olaylari?select=veri&belge_id=eq.${belge.id}&tur=eq.manuel_eslendi`,
      (r) => r.length === 1);
    assert.deepEqual([e.veri.fis_no, e.veri.belge_turu], ['GP-000124', 'gider_pusulasi']);
    assert.match(e.veri.belge_tarihi, /^\d{4}-\d{2}-\d{2}$/);
    await s.click('[data-ekran="mali-fisler"] button:has-text("Tümü")');
    await s.waitForSelector(`[data-belge="${belge.id}"]:has-text("İade · gider pusulası")`);
    assert.match(await s.textContent(`[data-belge="${belge.id}"]`), /Tamam/);
    assert.deepEqual((await o.rest('POST', 'rpc/web_okc_acik_isler', { p_business_id: isletme })).filter((i) => i.tab_id === iade), []);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
