// The dialog keys in the real page: Enter and Escape answer the shown dialog
// and never reach what has the focus underneath (here the button that asked,
// which Enter would press again if the page waited for the worker).
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ORNEK_ADRES as ADRES } from './harness.mjs';

const durum = (s) => s.textContent('.deneme-kit-durum');

test('Enter confirms and Escape cancels a dialog, also one opened from a sheet', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/login`);
    await formlaKaydol(s);  // the kit's screen is behind the session gate
    await s.goto(`${ADRES}/deneme/kit`);
    await s.waitForSelector('[data-ekran="deneme-kit"]', { timeout: 20000 });

    await s.focus('button:has-text("Sor")');
    await s.keyboard.press('Enter');  // no dialog yet: the focused button is pressed
    await s.waitForSelector('[data-diyalog="onay"]');
    assert.equal(await s.textContent('.onay-tamam'), 'Kalemi sil');
    assert.ok(await s.$('.onay-tamam.tehlike'), 'a delete label makes the confirm button red');
    assert.equal(await s.evaluate(() => document.activeElement.textContent), 'Sor', 'the asking button keeps the focus');
    await s.keyboard.press('Enter');
    // Hidden by the page itself, before any render of the worker.
    assert.equal(await s.evaluate(() => getComputedStyle(document.querySelector('[data-diyalog]') ?? document.body).visibility === 'hidden'
      || !document.querySelector('[data-diyalog]')), true);
    await s.waitForFunction(() => document.querySelector('.deneme-kit-durum').textContent.includes('Yanıt: evet'));
    await s.waitForTimeout(200);
    assert.equal(await durum(s), 'Soru: 1 · Yanıt: evet', 'Enter answered the dialog and did not press the button again');
    assert.equal(await s.$('[data-diyalog]'), null);

    await s.click('button:has-text("Sor")');
    await s.waitForSelector('[data-diyalog="onay"]');
    await s.keyboard.press('Escape');
    await s.waitForFunction(() => document.querySelector('.deneme-kit-durum').textContent.includes('Yanıt: hayır'));
    assert.equal(await durum(s), 'Soru: 2 · Yanıt: hayır');

    // From inside a sheet: the dialog shows in the sheet's layer, Escape
    // answers it and leaves the sheet open.
    await s.click('button:has-text("Sheet aç")');
    await s.waitForSelector('[data-sheet]');
    await s.click('button:has-text("Sheet içinden sor")');
    await s.waitForSelector('[data-sheet] [data-diyalog="onay"]');
    assert.equal(await s.locator('[data-diyalog]').count(), 1);
    await s.keyboard.press('Escape');
    await s.waitForFunction(() => document.querySelector('.deneme-kit-durum').textContent === 'Soru: 3 · Yanıt: hayır');
    assert.ok(await s.$('[data-sheet]'), 'the sheet stays open');

    // A notice: the error text in plain words, closed with Enter.
    await s.click('[data-sheet] .kit-sheet-kapat');
    await s.waitForSelector('[data-sheet]', { state: 'detached' });
    await s.click('button:has-text("Uyar")');
    await s.waitForSelector('[data-diyalog="uyari"]');
    assert.match(await s.textContent('.onay-mesaj'), /^İnternete ulaşılamadı\./);
    await s.keyboard.press('Enter');
    await s.waitForSelector('[data-diyalog]', { state: 'detached' });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
