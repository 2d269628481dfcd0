// The runtime in the browser, signed in: state, a timer effect, a dialog
// answered from the keyboard and by tap, screen-stack navigation with the
// browser's own back button, deep links kept across the sign-in and the
// not-found screen.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ORNEK_ADRES as ADRES } from './harness.mjs';

const metin = (s, sec) => s.textContent(sec);

test('the demonstration screen counts, ticks, asks and navigates', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/login`);
    await formlaKaydol(s);
    await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    await s.goto(`${ADRES}/deneme`);
    await s.waitForSelector('.deneme-sayac', { timeout: 20000 });
    assert.match(await metin(s, '.acilis-surum'), /^Sürüm \d+\.\d+\.\d+ · Yerel veritabanı 3\.53\.2$/);
    await s.click('.deneme-artir');
    await s.click('.deneme-artir');
    await s.waitForFunction(() => document.querySelector('.deneme-sayac').textContent === 'Sayaç: 2');
    await s.waitForFunction(() => /Açık kalma: [1-9]\d* sn/.test(document.querySelector('.deneme-sure').textContent), null, { timeout: 5000 });

    await s.click('.deneme-sifirla');
    await s.waitForSelector('[data-diyalog]');
    assert.equal(await metin(s, '.onay-mesaj'), 'Sayaç sıfırlansın mı?');
    await s.keyboard.press('Escape');
    await s.waitForSelector('[data-diyalog]', { state: 'detached' });
    assert.equal(await metin(s, '.deneme-sayac'), 'Sayaç: 2');
    await s.click('.deneme-sifirla');
    await s.click('.onay-tamam');
    await s.waitForFunction(() => document.querySelector('.deneme-sayac').textContent === 'Sayaç: 0');

    await s.click('.deneme-artir');
    await s.waitForFunction(() => document.querySelector('.deneme-sayac').textContent === 'Sayaç: 1');
    await s.click('.deneme-ayrinti');
    await s.waitForSelector('[data-ekran="deneme"]:not([hidden] *)');
    assert.equal(new URL(s.url()).pathname, '/deneme/1');
    assert.equal(await metin(s, '[data-ekran="deneme"] h1'), 'Ayrıntı 1');
    await s.goBack();
    await s.waitForSelector('[data-ekran="deneme"]', { state: 'detached' });
    assert.equal(new URL(s.url()).pathname, '/deneme');
    assert.equal(await metin(s, '.deneme-sayac'), 'Sayaç: 1', 'the first screen kept its state under the stack');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a deep link waits through the sign-in, reloads open their screen, an unknown route the not-found screen', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    await s.goto(`${ADRES}/deneme/%22%3E%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E`);
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    await formlaKaydol(s);
    await s.waitForSelector('[data-ekran="deneme"]', { timeout: 20000 });
    assert.equal(await metin(s, '[data-ekran="deneme"] h1'), 'Ayrıntı "><img src=x onerror=alert(1)>');
    assert.equal(await s.locator('img').count(), 0);
    await s.reload();
    await s.waitForSelector('[data-ekran="deneme"]', { timeout: 20000 });
    await s.click('.deneme-geri');  // nothing below it after a deep link: goes home
    await s.waitForSelector('[data-ekran="deneme"]', { state: 'detached' });

    await s.goto(`${ADRES}/yok-boyle-ekran`);
    await s.waitForSelector('[data-ekran="bulunamadi"]', { timeout: 20000 });
    assert.equal(await metin(s, '.bulunamadi h1'), 'Sayfa bulunamadı');
    await s.click('.bulunamadi button');
    await s.waitForFunction(() => location.pathname !== '/yok-boyle-ekran');
  } finally {
    await kapat();
  }
});
