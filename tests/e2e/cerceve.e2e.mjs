// Both builds from one server: the till at the server's address, the
// management panel under its own host name (an origin of its own).
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES, PANEL } from './harness.mjs';

for (const [ad, adres, hedef] of [['till', ADRES, 'pos'], ['panel', PANEL, 'panel']]) {
  test(`the ${ad} build boots from a deep link`, async () => {
    const { baglam, kapat } = await tarayiciAc();
    try {
      const s = await baglam.newPage();
      const hatalar = [];
      s.on('pageerror', (e) => hatalar.push(e.message));
      await s.goto(`${adres}/kasa-cekmecesi`);
      await s.waitForSelector(`[data-hedef="${hedef}"]`, { timeout: 30000 });
      assert.deepEqual(hatalar, []);
    } finally {
      await kapat();
    }
  });
}
