// The kitchen display of another device: a line sent on the till reaches the
// backend through the till's upload, shows on the kitchen tablet's display
// and is stepped there to ready and delivered, on the backend.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ADRES } from './harness.mjs';
import { oturum, yerelDegisiklik } from './yerel_dosya.mjs';

async function bekleVar(fn, ne, sure = 30000) {
  const son = Date.now() + sure;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > son) throw new Error(`beklenen olmadı: ${ne}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

test('a line sent on the till is stepped to ready and delivered on the kitchen tablet', async () => {
  const kasa = await tarayiciAc();
  const mutfak = await tarayiciAc();
  try {
    // The till: an owner signs up; the sent line is written as the till's
    // local bill operations write it, into its database and upload queue.
    let s = await kasa.baglam.newPage();
    await s.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(s, { isletme: 'Mutfak Lokanta' });
    await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    const o = await oturum(s);
    const [isletme] = await o.rest('GET', 'businesses?select=id');
    const [masa] = await o.rest('GET', `tables_?select=id,ad&business_id=eq.${isletme.id}&limit=1`);
    await s.close();
    const simdi = new Date().toISOString().replace('T', ' ').slice(0, 19);
    const tab = `tab-${Date.now()}`;
    const kalem = `${tab}-k1`;
    await yerelDegisiklik(kasa.baglam, 'tabs', [
      { id: tab, business_id: isletme.id, table_id: masa.id, durum: 'acik', tip: 'masa', acildi_at: simdi },
    ]);
    await yerelDegisiklik(kasa.baglam, 'order_items', [
      { id: kalem, business_id: isletme.id, tab_id: tab, urun_ad: 'Köfte', birim_fiyat: 25000, miktar: 1,
        prep_station: 'mutfak', durum: 'yeni', kdv_orani: 10, gonderim_id: `${tab}-g1`, gonderildi_at: simdi,
        created_at: simdi },
    ]);
    s = await kasa.baglam.newPage();
    await s.goto(`${ADRES}/`);
    const sunucuda = async () => (await o.rest('GET', `order_items?select=durum,hazir_at&id=eq.${kalem}`))[0];
    await bekleVar(sunucuda, 'kalem sunucuya yüklenmedi');

    // The kitchen tablet: the same member signs in on a device of its own.
    const k = await mutfak.baglam.newPage();
    await k.goto(`${ADRES}/login`);
    await k.waitForSelector('[data-ekran="login"] .giris-form', { timeout: 30000 });
    await k.fill('[aria-label="E-posta"]', eposta);
    await k.fill('[aria-label="Şifre"]', sifre);
    await k.click('.giris-form .kit-buton');
    await k.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
    await k.goto(`${ADRES}/kds`);
    const satir = '[data-kds-satir="Köfte"]';
    await k.waitForSelector(satir, { timeout: 30000 });
    assert.ok(await k.$(`[data-kds-bilet="${masa.ad}"] ${satir}`), 'the line sits on its table’s ticket');

    for (const [once, sonra] of [['yeni', 'hazirlaniyor'], ['hazirlaniyor', 'hazir']]) {
      await k.click(`${satir}[data-durum="${once}"] .kit-buton`);
      await k.waitForSelector(`${satir}[data-durum="${sonra}"]`, { timeout: 20000 });
      assert.equal((await sunucuda()).durum, sonra);
    }
    assert.ok((await sunucuda()).hazir_at, 'the first ready time is written');
    await k.click(`${satir}[data-durum="hazir"] .kit-buton`);
    await k.waitForSelector('text=Tüm siparişler hazır', { timeout: 20000 });
    assert.equal((await sunucuda()).durum, 'teslim');
  } finally {
    await mutfak.kapat();
    await kasa.kapat();
  }
});
