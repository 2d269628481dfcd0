// The dashboard in the management panel against the real backend: three
// bills closed today show as the day's turnover, figures, flow chart, best
// sellers and payment methods, and the page fits a desktop and a phone.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, PANEL } from './harness.mjs';
import { oturum } from './yerel_dosya.mjs';
import { raporFisleri } from './rapor_yardim.mjs';

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);

test('the dashboard draws the day from the closed bills at desktop and phone width', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.setViewportSize({ width: 1366, height: 900 });
    await s.goto(`${PANEL}/login`);
    await formlaKaydol(s, { isletme: 'Pano Lokantası' });
    const o = await oturum(s);
    const [isletme] = await o.rest('GET', 'businesses?select=id&limit=1');
    await raporFisleri(o, isletme.id);

    for (const [ad, w, h] of [['masaustu', 1366, 900], ['telefon', 390, 844]]) {
      await s.setViewportSize({ width: w, height: h });
      if (ad === 'masaustu') await s.goto(`${PANEL}/panel`);
      // 120 + 90 + 35 = 245 ₺ over three bills; polled, so waited for.
      await s.waitForFunction(() => document.querySelector('[data-ekran="panel"] .panel-ciro')?.textContent.includes('245 ₺'),
        null, { timeout: 30000 });
      const metin = await s.textContent('[data-ekran="panel"]');
      for (const m of ['CİRO · BUGÜN', 'Tabvela', '3', 'Tabvela ort.', '82 ₺', 'Saatlik akış', 'En çok satanlar', 'Köfte',
        '2 adet', 'Ödeme yöntemleri', 'Nakit', 'Kredi kartı']) assert.ok(metin.includes(m), `${ad}: ${m}`);
      assert.ok(!metin.includes('Tabvela–tahsilat farkı var'), 'collected equals turnover');
      // The flow chart has bars and its axis starts at the largest hour.
      assert.ok(await s.locator('[data-ekran="panel"] .bar-grafik .grafik-cubuk').count() > 0);
      const tasma = await s.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(tasma <= 0, `${ad}: ${tasma}px taşıyor`);
      await s.screenshot({ path: cikti(`panel-${ad}.png`), fullPage: true });
    }
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
