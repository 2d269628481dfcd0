// Staff management in the management panel: a new owner creates a
// permission group, invites a person into it and finds the person listed.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ADRES, PANEL } from './harness.mjs';

test('an owner creates a group, invites a person into it and sees the person in the list', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${PANEL}/login`);
    await formlaKaydol(s, { isletme: 'Liman Kahvesi' });

    await s.goto(`${PANEL}/ayarlar/roller/yeni`);
    await s.waitForSelector('[data-ekran="grup-yeni"]', { timeout: 30000 });
    await s.fill('input[name="grup-adi"]', 'Garsonlar');
    await s.click('[data-ekran="grup-yeni"] .ust-cubuk .kit-buton');
    await s.waitForFunction(() => document.body.textContent.includes('Salon personeli · 0 üye'), null, { timeout: 20000 });

    const eposta = `personel-${Date.now()}@ornek.co`;
    await s.goto(`${PANEL}/ayarlar/kullanici/yeni`);
    await s.waitForSelector('[data-ekran="kullanici-yeni"]', { timeout: 30000 });
    await s.fill('input[name="ad"]', 'Deniz Yılmaz');
    await s.fill('input[name="email"]', eposta);
    await s.fill('input[name="sifre"]', 'gecici-42');
    await s.click('[aria-label="Yetki grubu"]');
    await s.click('.k-menu-oge >> text=Garsonlar');
    await s.click('[data-ekran="kullanici-yeni"] .ust-cubuk .kit-buton');
    await s.waitForSelector('.kullanici-eklendi', { timeout: 20000 });
    const kutu = await s.textContent('.kullanici-eklendi');
    assert.match(kutu, /Deniz Yılmaz eklendi; POS uygulamasına girebilir\./);
    assert.match(kutu, /Geçici şifre: gecici-42/);

    await s.goto(`${PANEL}/ayarlar/kullanicilar`);
    await s.waitForFunction((e) => document.body.textContent.includes(e), eposta, { timeout: 30000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
