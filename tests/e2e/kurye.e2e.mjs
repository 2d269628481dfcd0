// Courier reconciliation in the panel: an outside courier brings 5 ₺ less,
// the close needs a reason and a note and the shortfall lands in his account;
// a payment larger than the debt turns it into a credit.
import assert from 'node:assert/strict';
import { test, tarayiciAc, girisYap, git, PANEL } from './harness.mjs';
import { kaydolVeEslen } from './yerel_dosya.mjs';
import { metinVar } from './adisyon_yardim.mjs';

test('a courier short by 5 ₺ is closed with a reason and his account follows', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { o, isletme, eposta, sifre } = await kaydolVeEslen(baglam);
    const simdi = new Date().toISOString();
    for (const [n, tutar] of [[1, 30000], [2, 20000]]) {
      const tab = `${isletme}-paket-${n}`;
      await o.rest('POST', 'tabs', [{ id: tab, business_id: isletme, durum: 'acik', tip: 'paket', kurye_ad: 'Hızlı Moto',
        acildi_at: simdi }], { prefer: 'return=minimal' });
      await o.rest('POST', 'payments', [{ id: `${tab}-p`, business_id: isletme, tab_id: tab, tutar, yontem: 'nakit',
        created_at: simdi }], { prefer: 'return=minimal' });
    }
    const p = await baglam.newPage();
    const hatalar = [];
    p.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(p, eposta, sifre, PANEL);
    await git(p, `${PANEL}/kurye-mutabakat`);
    const ekran = '[data-ekran="kurye-mutabakat"]';
    await p.waitForSelector(`${ekran} .kurye-kartlari`, { timeout: 30000 });
    await metinVar(p, 'Kapatılmamış tahsilat · nakit hâlâ kuryede');
    await p.click(`${ekran} .kurye-kartlari [data-kurye="Hızlı Moto"]`);
    await metinVar(p, '2 paket · nakit 500,00 ₺');
    await p.click('.kit-buton >> text=Mutabakatı kapat');
    await p.fill('input[placeholder="0,00"]', '495');
    await metinVar(p, 'Eksik 5,00 ₺');
    await p.click('.kit-buton >> text=/^Kapat$/');
    await metinVar(p, 'lütfen bir sebep seç');
    await p.click('.onay-tamam');
    await p.click('.kit-cip >> text=Kayıp');
    await p.fill('input[placeholder="Fark olduğunda zorunlu — ne oldu?"]', 'eksik geldi');
    await p.click('.kit-buton >> text=/^Kapat$/');
    await metinVar(p, 'Kapanış geçmişi');
    await metinVar(p, 'kasaya borçlu');
    const [m] = await o.rest('POST', 'rpc/web_kurye_kapanislar', { p_business_id: isletme,
      p_start: new Date(Date.now() - 86400000).toISOString(), p_end: new Date(Date.now() + 86400000).toISOString() });
    assert.equal(m.beklenen_nakit, 50000);
    assert.equal(m.teslim_alinan, 49500);
    assert.equal(m.fark_sebep, 'kayip');

    await p.click(`${ekran} button:has-text("kasaya borçlu")`);
    await p.click('.kit-buton >> text=Borç tahsil al');
    await p.fill('input[placeholder="0,00"]', '7');
    await metinVar(p, 'borçtan fazla tahsilat');
    await p.click('.kit-buton >> text=Tahsilatı al');
    await metinVar(p, 'Kurye alacağı (kasadan)');
    const [c] = await o.rest('POST', 'rpc/web_kurye_cari', { p_business_id: isletme });
    assert.equal(c.bakiye, -200);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
