// The business day on the till: a new owner opens the first sales period,
// sees its window and no collections yet, closes it, and the next opening is
// numbered after it.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ADRES } from './harness.mjs';

test('an owner opens and closes the sales period and the next one is numbered after it', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/login`);
    await formlaKaydol(s, { isletme: 'Gün Sonu Lokantası' });

    await s.goto(`${ADRES}/vardiya`);
    const ekran = '[data-ekran="vardiya"]';
    await s.waitForFunction((e) => document.querySelector(e)?.textContent.includes('Açık satış dönemi yok'), ekran,
      { timeout: 30000 });
    assert.match(await s.textContent(ekran), /Bugün \(açık satış dönemi yok\)/);

    await s.click(`${ekran} .kit-buton >> text=Satış dönemini aç`);
    await s.waitForFunction((e) => document.querySelector(e)?.textContent.includes('Satış dönemi #1 açık'), ekran,
      { timeout: 20000 });
    assert.match(await s.textContent(ekran), /Satış dönemi #1 · \d\d:\d\d → şimdi · \d+ dk/);
    await s.waitForFunction((e) => document.querySelector(e)?.textContent.includes('Bu pencerede tahsilat yok'), ekran,
      { timeout: 20000 });

    await s.click(`${ekran} .kit-buton >> text=Satış dönemini kapat`);
    await s.waitForFunction((e) => document.querySelector(e)?.textContent.includes('Açık satış dönemi yok'), ekran,
      { timeout: 20000 });
    await s.click(`${ekran} .kit-buton >> text=Satış dönemini aç`);
    await s.waitForFunction((e) => document.querySelector(e)?.textContent.includes('Satış dönemi #2 açık'), ekran,
      { timeout: 20000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
