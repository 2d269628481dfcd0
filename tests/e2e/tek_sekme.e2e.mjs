// One writer per origin: a second tab waits with a notice while the first
// owns the database, and takes over when the first tab closes.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';

test('a second tab waits for the first to close, then opens the database', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const ilk = await baglam.newPage();
    await ilk.goto(`${ADRES}/`);
    await ilk.waitForSelector('[data-ekran="login"]', { timeout: 20000 });

    const ikinci = await baglam.newPage();
    const konsol = [];
    ikinci.on('console', (m) => konsol.push(m.text()));
    await ikinci.goto(`${ADRES}/`);
    await ikinci.waitForSelector('[data-ekran="tek-sekme"]', { timeout: 20000 });
    assert.match(await ikinci.textContent('h1'), /Tabvela başka bir sekmede açık/);
    // It stays waiting: the app never mounts beside the owner.
    await ikinci.waitForTimeout(500);
    assert.equal(await ikinci.$('[data-ekran="login"]'), null);

    await ilk.close();
    await ikinci.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.deepEqual(konsol.filter((s) => s.includes('motor kalkmadı')), []);
  } finally {
    await kapat();
  }
});
