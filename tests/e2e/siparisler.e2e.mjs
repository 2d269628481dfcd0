// The orders board against the real server and its simulated platform: an
// order made on the platform appears on the board of two tills, one accepts
// it, both end with its lines once, and it is moved ready → delivered with
// the platform told each step once. Screens are captured at two widths in
// both palettes.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, girisYap, sakinlesince, ADRES } from './harness.mjs';
import { kaydolVeEslen, bekle, sorgu } from './yerel_dosya.mjs';
import { metinVar, sunucudaBekle } from './adisyon_yardim.mjs';

// A sheet slides in: captured once its animations have finished.
const duruncaResim = async (s, ad) => {
  await sakinlesince(s);
  await s.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished)));
  await resim(s, ad);
};
const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `siparisler-${ad}.png`), fullPage: true });

async function islev(o, eylem, govde) {
  const y = await fetch(`${ADRES}/functions/v1/platform/${eylem}`, {
    method: 'POST', headers: { authorization: `Bearer ${o.erisim}`, 'content-type': 'application/json' },
    body: JSON.stringify(govde),
  });
  const metin = await y.text();
  assert.ok(y.ok, `${eylem}: ${y.status} ${metin}`);
  return JSON.parse(metin);
}

// The row's quick step button, once it offers `etiket`.
async function adim(s, tabId, etiket) {
  const dugme = s.locator(`[data-tab="${tabId}"] [data-hucre="islem"] button`, { hasText: etiket });
  await dugme.waitFor({ timeout: 30000 });
  await dugme.click();
}

test('a simulated platform order is taken through to delivered from the board of two tills', async () => {
  const bir = await tarayiciAc();
  const iki = await tarayiciAc();
  try {
    const { s, o, isletme, eposta, sifre } = await kaydolVeEslen(bir.baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.setViewportSize({ width: 1366, height: 900 });
    const hesap = await islev(o, 'panel/sanal-hesap', { business_id: isletme });
    await o.rest('POST', 'rpc/platform_baglantisi_olustur', {
      p_id: crypto.randomUUID(), p_business_id: isletme, p_platform: 'sanal', p_ad: 'Sanal Yemek',
      p_anahtarlar: hesap, p_teslimat_modeli: 'kendi', p_hazirlik_suresi_dk: 25,
    });
    const [bg] = await o.rest('GET', 'platform_baglantilari?select=id');
    await islev(o, 'sanal/siparis', { baglanti_id: bg.id, odeme: 'kapida' });
    const [ps] = await sunucudaBekle(o, 'platform_siparisleri?select=id,tab_id,dis_siparis_kodu', (r) => r.length === 1);

    const s2 = await iki.baglam.newPage();
    s2.on('pageerror', (e) => hatalar.push(e.message));
    await s2.setViewportSize({ width: 1366, height: 900 });
    await girisYap(s2, eposta, sifre);
    for (const sayfa of [s, s2]) {
      await sayfa.goto(`${ADRES}/siparisler`);
      await sayfa.waitForSelector('[data-ekran="siparisler"]', { timeout: 30000 });
      await sayfa.click('text=Paket / Gel-al');
      await sayfa.waitForSelector(`[data-tab="${ps.tab_id}"]`, { timeout: 30000 });
    }
    await metinVar(s, `#${ps.dis_siparis_kodu}`);

    // Accept on the first till: the platform hears it, both tills end with the lines once.
    await adim(s, ps.tab_id, 'Hazırlanıyor yap');
    const kalemler = await sunucudaBekle(o, `order_items?select=id&tab_id=eq.${ps.tab_id}`, (r) => r.length === 5);
    for (const sayfa of [s, s2])
      await bekle(sayfa, (d) => sorgu(d, `SELECT id FROM order_items WHERE tab_id = '${ps.tab_id}'`).length === 5,
        { ne: 'kalemler cihaza inmedi' });
    await sunucudaBekle(o, 'platform_komutlari?select=tur,durum&tur=eq.kabul', (r) => r.length === 1 && r[0].durum === 'tamam');
    await sunucudaBekle(o, 'platform_siparisleri?select=kabul_at&kabul_at=not.is.null', (r) => r.length === 1);
    assert.equal((await o.rest('GET', `order_items?select=id&tab_id=eq.${ps.tab_id}`)).length, kalemler.length);

    await adim(s, ps.tab_id, 'Teslimata hazır yap');
    await adim(s, ps.tab_id, 'Teslim edildi yap');
    const komutlar = await sunucudaBekle(o, 'platform_komutlari?select=tur,durum&order=created_at',
      (r) => r.length === 4 && r.every((k) => k.durum === 'tamam'));
    assert.deepEqual(komutlar.map((k) => k.tur), ['kabul', 'hazir', 'yolda', 'teslim']);
    // Delivered: no next step, so no quick button; the other till shows the state too.
    await s.waitForFunction((id) => !document.querySelector(`[data-tab="${id}"] [data-hucre="islem"] .kit-buton`)
      && document.querySelector(`[data-tab="${id}"]`)?.textContent.includes('Teslim edildi'), ps.tab_id, { timeout: 30000 });
    await s2.waitForFunction((id) => document.querySelector(`[data-tab="${id}"]`)?.textContent.includes('Teslim edildi'),
      ps.tab_id, { timeout: 30000 });

    // The board at both widths in both palettes, its detail and filter sheets.
    for (const tema of ['acik', 'koyu']) {
      await s.evaluate((t) => localStorage.setItem('tabvela.tema', t), tema);
      for (const [w, h] of [[1366, 900], [390, 844]]) {
        await s.setViewportSize({ width: w, height: h });
        await s.reload();
        await s.waitForSelector('[data-ekran="siparisler"]', { timeout: 30000 });
        await s.click(w < 620 ? 'text=Paket (' : 'text=Paket / Gel-al');
        await s.waitForSelector(`[data-tab="${ps.tab_id}"]`, { timeout: 30000 });
        await resim(s, `${tema}-${w}`);
        if (w >= 620) {
          await s.click(`[data-tab="${ps.tab_id}"] .siparis-diger`);
          await metinVar(s, 'Müşteri arama kodu');
          await duruncaResim(s, `${tema}-${w}-detay`);
          await s.keyboard.press('Escape');
        }
        await s.click('text=/^Filtre/');
        await metinVar(s, 'Filtrele ve düzenle');
        await duruncaResim(s, `${tema}-${w}-filtre`);
        await s.keyboard.press('Escape');
      }
    }
    assert.deepEqual(hatalar, []);
  } finally {
    await bir.kapat();
    await iki.kapat();
  }
});
