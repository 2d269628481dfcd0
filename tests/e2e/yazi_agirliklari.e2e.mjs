// The till's type, in Chromium and in the till window: every weight the
// tables screen uses (names, totals, states) comes from a face of its own
// that the screen's text made the page load, and each weight is drawn as
// heavy in both engines (the ink of one label, drawn in the screen's font
// at each weight, against its regular cut).
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { formlaKaydol, herYerde } from './harness.mjs';

const AGIRLIKLAR = ['400', '600', '700', '800'];
const ETIKET = 'Masa 12 Toplam 1.250,00 Ödendi';
const oranlar = {};  // per place: weight → ink against weight 400

herYerde('every weight of the theme is drawn from its own face, alike in Chromium and the till window', async (yer) => {
  const s = await yer.ac();
  await s.goto(`${yer.adres}/login`);
  await formlaKaydol(s, { isletme: 'Ağırlık Kafe' });
  await s.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
  await s.goto(`${yer.adres}/masalar`);
  await s.waitForSelector('.masa-karti', { timeout: 30000 });
  await s.waitForFunction(() => document.fonts.status === 'loaded', undefined, { timeout: 10000 });

  const o = await s.evaluate(async ([agirliklar, etiket]) => {
    // The weights of the text this screen shows, and the faces it loaded.
    const kullanilan = new Set();
    for (const e of document.querySelectorAll('#root *'))
      if ([...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()) && e.getClientRects().length)
        kullanilan.add(getComputedStyle(e).fontWeight);
    const yuklu = [...new Set([...document.fonts].filter((f) => f.family.replace(/["']/g, '') === 'Lato'
      && f.status === 'loaded').map((f) => String(f.weight)))].sort();
    // One label in the screen's own font at each weight: the ink it leaves.
    const aile = getComputedStyle(document.querySelector('.masa-karti')).fontFamily;
    for (const w of agirliklar) await document.fonts.load(`${w} 32px ${aile}`, etiket);
    const murekkep = {};
    for (const w of agirliklar) {
      const t = document.createElement('canvas');
      t.width = 800; t.height = 60;
      const c = t.getContext('2d');
      c.font = `${w} 32px ${aile}`;
      c.textBaseline = 'top';
      c.fillText(etiket, 4, 8);
      const v = c.getImageData(0, 0, t.width, t.height).data;
      let n = 0;
      for (let i = 3; i < v.length; i += 4) n += v[i];
      murekkep[w] = n;
    }
    return { kullanilan: [...kullanilan].sort(), yuklu, murekkep };
  }, [AGIRLIKLAR, ETIKET]);
  await s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `yazi-agirliklari-${yer.ad}.png`) });

  assert.ok(o.kullanilan.some((w) => w !== '400'), `the screen shows weighted text (${o.kullanilan})`);
  for (const w of o.kullanilan) {
    assert.ok(AGIRLIKLAR.includes(w), `weight ${w} on the screen has a face of its own`);
    assert.ok(o.yuklu.includes(w), `the screen loaded its face of weight ${w} (loaded: ${o.yuklu})`);
  }
  const oran = Object.fromEntries(AGIRLIKLAR.map((w) => [w, o.murekkep[w] / o.murekkep['400']]));
  for (let i = 1; i < AGIRLIKLAR.length; i++)
    assert.ok(oran[AGIRLIKLAR[i]] > oran[AGIRLIKLAR[i - 1]] * 1.05,
      `weight ${AGIRLIKLAR[i]} is drawn heavier than ${AGIRLIKLAR[i - 1]}: ${JSON.stringify(oran)}`);
  oranlar[yer.ad] = oran;
  const oburu = oranlar[yer.ad === 'kasa' ? 'chromium' : 'kasa'];
  if (oburu)
    for (const w of AGIRLIKLAR)
      assert.ok(Math.abs(oran[w] / oburu[w] - 1) < 0.06, `weight ${w} as heavy in both engines: ${oran[w]} / ${oburu[w]}`);

  if (yer.ad === 'chromium') {
    // The server lets a browser keep the fonts for a day without asking again.
    const baslik = await s.evaluate(async () => (await fetch('/fonts/Lato-600-latin.woff2')).headers.get('cache-control'));
    assert.equal(baslik, 'public, max-age=86400');
  }
});
