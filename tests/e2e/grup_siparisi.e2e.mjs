// Group orders and delivery cancels on the bill screen against the real
// server: two direct sales join a table's group (one from its chip, one
// opened for the group), their lines are held, and the backend's group
// worker sends them as one batch on one kitchen ticket; a delivery order is
// cancelled with a reason and closes as cancelled on the backend.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { kaydolVeEslen, bekle, sorgu } from './yerel_dosya.mjs';
import { urun, metinVar, sunucudaBekle, mutfakYazicisiKur } from './adisyon_yardim.mjs';

test('two direct sales join a table’s group and reach the kitchen as one ticket', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const yz = await mutfakYazicisiKur(o, isletme);
    // Group ordering on (with the default send gate, so the first sale's line
    // is still unsent when it joins), and a pause long enough that nothing
    // goes while the sales are taken.
    const [profil] = await o.rest('GET', 'pos_yapilandirmalari?select=id&varsayilan=eq.1');
    await o.rest('PATCH', `pos_yapilandirmalari?id=eq.${profil.id}`,
      { grup_siparis_aktif: 1, grup_siparis_ara_sn: 3600, grup_siparis_toplam_sn: 7200 });
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM pos_yapilandirmalari WHERE id = '${profil.id}' AND grup_siparis_aktif = 1`).length === 1
      && sorgu(d, `SELECT 1 FROM yazdirma_profili_yazici WHERE id = '${yz.bag}'`).length === 1, { ne: 'ayarlar eşlenmedi' });
    const [masa] = await o.rest('GET', 'tables_?select=id,ad&order=sira,ad&limit=1');

    // The first sale joins from its chip.
    await s.goto(`${ADRES}/satis`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await urun(s, 'Çay');
    await metinVar(s, '1 × Çay');
    await s.click('[data-grup-cipi] button');
    await s.waitForSelector('text=Grup için masa seç', { timeout: 10000 });
    await s.click(`[data-grup-masa="${masa.id}"]`);
    const birinci = (await sunucudaBekle(o, `tabs?select=id,grup_id,table_id&tip=eq.dogrudan&grup_id=not.is.null`,
      (r) => r.length === 1))[0];
    assert.equal(birinci.table_id, masa.id);
    // In the group its header names the table.
    await s.waitForFunction((ad) => document.querySelector('[data-bolum="ust"] h2')?.textContent.includes(ad), masa.ad,
      { timeout: 30000 });

    // The second is opened for the group and joins once its bill exists.
    await s.goto(`${ADRES}/satis?grupMasa=${masa.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await urun(s, 'Çay');
    await metinVar(s, '1 × Çay');
    const satislar = await sunucudaBekle(o, `tabs?select=id,grup_id&tip=eq.dogrudan&grup_id=not.is.null`,
      (r) => r.length === 2);
    assert.equal(new Set(satislar.map((t) => t.grup_id)).size, 1, 'one group holds both sales');
    const kimlikler = satislar.map((t) => t.id).join(',');
    const kalemler = await sunucudaBekle(o, `order_items?select=id,gonderildi_at&tab_id=in.(${kimlikler})`,
      (r) => r.length === 2);
    assert.deepEqual(kalemler.map((k) => k.gonderildi_at), [null, null], 'the group holds its lines');
    assert.deepEqual(await o.rest('GET', 'baski_isleri?select=id'), []);

    // The pause ends: the worker sends the group.
    await o.rest('PATCH', `pos_yapilandirmalari?id=eq.${profil.id}`, { grup_siparis_ara_sn: 0 });
    const gonderilen = await sunucudaBekle(o, `order_items?select=gonderim_id,gonderildi_at&tab_id=in.(${kimlikler})`,
      (r) => r.length === 2 && r.every((k) => k.gonderildi_at));
    assert.equal(new Set(gonderilen.map((k) => k.gonderim_id)).size, 1, 'one batch for both sales');
    const isler = await sunucudaBekle(o, 'baski_isleri?select=id,ilk_gonderim_id,merkez_id,profil_id,durum',
      (r) => r.length > 0);
    assert.equal(isler.length, 1, 'one kitchen ticket');
    assert.deepEqual([isler[0].ilk_gonderim_id, isler[0].merkez_id, isler[0].profil_id, isler[0].durum],
      [gonderilen[0].gonderim_id, yz.merkez, yz.profil, 'bekliyor']);
    const partiler = await sunucudaBekle(o, `baski_isi_partileri?select=gonderim_id&is_id=eq.${isler[0].id}`,
      (r) => r.length > 0);
    assert.deepEqual(partiler.map((p) => p.gonderim_id), [gonderilen[0].gonderim_id]);
    const [grup] = await o.rest('GET', `siparis_gruplari?select=son_gonderim_at&id=eq.${birinci.grup_id}`);
    assert.ok(grup.son_gonderim_at, 'the group is marked sent');
    // The sent lines come back to the device; no ticket of its own follows.
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM order_items WHERE gonderildi_at IS NOT NULL AND tab_id IN ('${satislar.map((t) => t.id).join("','")}')`).length === 2,
      { ne: 'gönderim cihaza inmedi' });
    assert.equal((await o.rest('GET', 'baski_isleri?select=id')).length, 1);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a sale opened for a group it cannot join is no longer held', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o } = await kaydolVeEslen(baglam);
    const [profil] = await o.rest('GET', 'pos_yapilandirmalari?select=id&varsayilan=eq.1');
    await o.rest('PATCH', `pos_yapilandirmalari?id=eq.${profil.id}`, { grup_siparis_aktif: 1, servis_akisi: 'aninda' });
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM pos_yapilandirmalari WHERE id = '${profil.id}' AND servis_akisi = 'aninda'`).length === 1,
      { ne: 'ayarlar eşlenmedi' });
    // A table that is not there: the join is refused.
    await s.goto(`${ADRES}/satis?grupMasa=olmayan-masa`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await urun(s, 'Çay');
    await metinVar(s, '1 × Çay');
    await s.waitForFunction(() => !location.search.includes('grupMasa') && location.search.includes('yeni='), null,
      { timeout: 30000 });
    const id = new URL(s.url()).searchParams.get('yeni');
    const [kalem] = await sunucudaBekle(o, `order_items?select=gonderildi_at&tab_id=eq.${id}`, (r) => r[0]?.gonderildi_at);
    assert.ok(kalem.gonderildi_at, 'the held line went to production');
    assert.deepEqual(await o.rest('GET', `tabs?select=grup_id&id=eq.${id}`), [{ grup_id: null }]);
  } finally {
    await kapat();
  }
});

test('a delivery order is cancelled with a reason and closes as cancelled; one with money taken is not', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const siparisAc = async (id) => {
      await s.goto(`${ADRES}/paket/${id}?tip=paket&musteri_ad=Ay%C5%9Fe`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await urun(s, 'Çay');
      await metinVar(s, '1 × Çay');
      await sunucudaBekle(o, `order_items?select=id&tab_id=eq.${id}`, (r) => r.length === 1);
    };
    const iptalEt = async () => {
      await s.click('[data-bolum="ust"] button:has-text("Aksiyonlar")');
      await s.click('[data-eylem="Siparişi iptal et"]');
    };

    // Money taken on the order: refused, the order stays as it is.
    const odenen = `pk-${Date.now()}-o`;
    await siparisAc(odenen);
    await o.rest('POST', 'payments', { id: `${odenen}-p`, business_id: isletme, tab_id: odenen, yontem: 'nakit',
      tutar: 1000, created_at: new Date().toISOString() });
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM payments WHERE tab_id = '${odenen}'`).length === 1, { ne: 'ödeme eşlenmedi' });
    await metinVar(s, 'Kalan');
    await iptalEt();
    await metinVar(s, 'Bu pakette tahsilat var. Önce ödeme ekranından iade/void yapın.');
    await s.click('button:has-text("Tamam")');
    assert.deepEqual(await o.rest('GET', `tabs?select=durum,paket_durum&id=eq.${odenen}`), [{ durum: 'acik', paket_durum: 'bekliyor' }]);

    const id = `pk-${Date.now()}`;
    await siparisAc(id);
    await iptalEt();
    await s.waitForSelector('text=Paket iptal', { timeout: 10000 });
    const onayla = s.locator('button:has-text("Onayla")');
    assert.equal(await onayla.isDisabled(), true, 'a reason comes first');
    await s.click('[data-secenek="Yanlış giriş"]');
    await onayla.click();
    const [tab] = await sunucudaBekle(o, `tabs?select=durum,paket_durum&id=eq.${id}`,
      (r) => r[0]?.durum === 'kapali');
    assert.equal(tab.paket_durum, 'iptal');
    const kalemler = await sunucudaBekle(o, `order_items?select=durum&tab_id=eq.${id}`, (r) => r[0]?.durum === 'iptal');
    assert.equal(kalemler.length, 1);
    const [log] = await sunucudaBekle(o, `islem_log?select=islem_tipi,sebep&tab_id=eq.${id}&islem_tipi=eq.paket_iptal`,
      (r) => r.length === 1);
    assert.equal(log.sebep, 'Yanlış giriş');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
