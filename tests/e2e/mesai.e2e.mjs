// Staff time: the owner clocks in on the till, corrects the shift's start in
// the panel (the backend replaces the clock-in), the till shows the corrected
// time and the owner clocks out there.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, girisYap, git, ADRES, PANEL } from './harness.mjs';

const metinVar = (s, secici, metin, timeout = 30000) =>
  s.waitForFunction(([e, m]) => document.querySelector(e)?.textContent.includes(m), [secici, metin], { timeout });

test('a clock-in on the till is corrected in the panel and closed on the till', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const kasa = await baglam.newPage();
    const hatalar = [];
    kasa.on('pageerror', (e) => hatalar.push(e.message));
    await kasa.goto(`${ADRES}/login`);
    const { eposta, sifre } = await formlaKaydol(kasa, { isletme: 'Mesai Lokantası' });
    await git(kasa, `${ADRES}/mesai`);
    const ekran = '[data-ekran="mesai"]';
    await metinVar(kasa, ekran, 'Mesaide değilsin');
    await kasa.click(`${ekran} .mesai-kendi .kit-buton >> text=Mesaiye başla`);
    await metinVar(kasa, `${ekran} .mesai-kendi`, 'Mesaidesin');
    // The owner manages staff time: the list shows them inside.
    await metinVar(kasa, ekran, 'Personel · 1 içeride');

    const panel = await baglam.newPage();
    panel.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(panel, eposta, sifre, PANEL);
    await git(panel, `${PANEL}/mesai-aylik`);
    const aylik = '[data-ekran="mesai-aylik"]';
    await panel.waitForSelector(`${aylik} .mesai-aylik-satir button`, { timeout: 30000 });
    await panel.click(`${aylik} .mesai-aylik-satir button`);
    await metinVar(panel, aylik, 'devam ediyor');
    await panel.click(`${aylik} .mesai-oturum-duzelt`);
    const form = '[data-ekran="mesai-yeni"]';
    await metinVar(panel, form, 'Mesaiyi düzenle');
    // Midnight of the shift's day is never after now: the start moves back only.
    await panel.fill(`${form} input[name="Başlangıç saati"]`, '0000');
    await panel.click(`${form} .kit-buton >> text=Kaydet`);
    await metinVar(panel, aylik, '00:00 – devam ediyor');

    await metinVar(kasa, `${ekran} .mesai-kendi`, 'Giriş 00:00');
    await kasa.click(`${ekran} .mesai-kendi .kit-buton >> text=Mesaiden çık`);
    await metinVar(kasa, `${ekran} .mesai-kendi`, 'Mesaide değilsin');
    await metinVar(kasa, ekran, 'Personel · 0 içeride');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
