// The table overview against the real backend: a table with an open bill
// shows its state; a bill moved to a free table and a bill merged into
// another each reach the server once, with one audit entry each.
import assert from 'node:assert/strict';
// The sheets are opened from the examples build's "/deneme/tasima" page.
import { test, tarayiciAc, ORNEK_ADRES as ADRES } from './harness.mjs';
import { kaydolVeEslen } from './yerel_dosya.mjs';

// Polls the backend until `kosul` holds for what `oku` returns.
async function sunucudaBekle(oku, kosul, ne) {
  let son;
  for (let i = 0; i < 100; i++) {
    son = await oku();
    if (kosul(son)) return son;
    await new Promise((r) => setTimeout(r, 200));
  }
  assert.fail(`${ne}: ${JSON.stringify(son)}`);
}

async function onayla(s, etiket) {
  await s.waitForSelector('[data-diyalog="onay"]');
  assert.equal(await s.textContent('.onay-tamam'), etiket);
  await s.click('.onay-tamam');
}

test('the overview shows an open bill in its state; a move and a merge reach the server once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam, ADRES);
    const [uye] = await o.rest('GET', `business_members?select=user_id&business_id=eq.${isletme}`);
    // Tables of the first area: the overview opens on it.
    const [alan] = await o.rest('GET', `areas?select=id&business_id=eq.${isletme}&order=sira,ad&limit=1`);
    const masalar = await o.rest('GET', `tables_?select=id,ad&area_id=eq.${alan.id}&order=sira,ad`);
    assert.ok(masalar.length >= 3, 'the demo floor has tables');
    const [m1, m2, m3] = masalar;
    const simdi = new Date().toISOString();
    const tab = (id, masa) => ({ id, business_id: isletme, table_id: masa.id, durum: 'acik', tip: 'masa',
      acan_user: uye.user_id, acildi_at: simdi, kisi_sayisi: 2 });
    const kalem = (id, tabId, durum) => ({ id, business_id: isletme, tab_id: tabId, urun_ad: 'Çay', miktar: 1,
      birim_fiyat: 2500, durum, gonderildi_at: simdi, created_at: simdi, ekleyen_user: uye.user_id });
    const t1 = `${isletme}-t1`, t3 = `${isletme}-t3`;
    await o.rest('POST', 'tabs', [tab(t1, m1), tab(t3, m3)], { prefer: 'return=minimal' });
    await o.rest('POST', 'order_items', [kalem(`${t1}-k1`, t1, 'hazir'), kalem(`${t1}-k2`, t1, 'teslim'),
      kalem(`${t3}-k1`, t3, 'teslim')], { prefer: 'return=minimal' });

    // The overview: ready food on table 1, table 2 free.
    await s.goto(`${ADRES}/masalar`);
    await s.waitForSelector(`.masa-karti[data-masa="${m1.id}"][data-durum="hazir"]`, { timeout: 20000 });
    assert.match(await s.textContent(`.masa-karti[data-masa="${m1.id}"]`), /Mutfak Hazır/);
    assert.match(await s.textContent(`.masa-karti[data-masa="${m1.id}"]`), /50 ₺/);
    assert.equal(await s.getAttribute(`.masa-karti[data-masa="${m2.id}"]`, 'data-durum'), 'bos');

    // Move table 1's bill to the free table 2.
    await s.goto(`${ADRES}/deneme/tasima/${m1.id}`);
    await s.click('text=Başka masaya taşı');
    await s.click(`.tasima-kart[data-hedef="${m2.id}"]`);
    await onayla(s, 'Taşı');
    await s.waitForFunction((m) => location.pathname === `/masa/${m}`, m2.id);
    await sunucudaBekle(() => o.rest('GET', `tabs?select=table_id&id=eq.${t1}`), (r) => r[0]?.table_id === m2.id,
      'the move reaches the server');
    await sunucudaBekle(() => o.rest('GET', `islem_log?select=id&islem_tipi=eq.masa_tasi&hedef_id=eq.${t1}`),
      (r) => r.length === 1, 'one audit entry of the move');

    // Merge it (now on table 2) into table 3's bill.
    await s.goto(`${ADRES}/deneme/tasima/${m2.id}`);
    await s.click('text=Başka masaya taşı');
    await s.click(`.tasima-kart[data-hedef="${t3}"]`);
    await onayla(s, 'Birleştir');
    await s.waitForFunction((m) => location.pathname === `/masa/${m}`, m3.id);
    const kaynak = await o.rest('GET', `tabs?select=durum,birlesti_hedef&id=eq.${t1}`);
    assert.deepEqual(kaynak, [{ durum: 'kapali', birlesti_hedef: t3 }]);
    const hedefte = await o.rest('GET', `order_items?select=id&tab_id=eq.${t3}&order=id`);
    assert.equal(hedefte.length, 3);
    const log = await o.rest('GET', `islem_log?select=tab_id&islem_tipi=eq.masa_birlestir`);
    assert.deepEqual(log, [{ tab_id: t1 }]);
    // The overview: table 2 free again, table 3 carries all three lines.
    await s.goto(`${ADRES}/masalar`);
    await s.waitForSelector(`.masa-karti[data-masa="${m2.id}"][data-durum="bos"]`, { timeout: 20000 });
    await s.waitForFunction((m) => /75 ₺/.test(document.querySelector(`.masa-karti[data-masa="${m}"]`)?.textContent ?? ''),
      m3.id, { timeout: 20000 });
  } finally {
    await kapat();
  }
});
