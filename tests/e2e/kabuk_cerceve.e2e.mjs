// What only a real page shows of the frame: the app registers its offline
// shell by itself, the browser's back closes an open sheet before it leaves
// the screen, and the feedback capture draws the live page into a picture.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ORNEK_ADRES as ADRES, ekranResminiDenetle } from './harness.mjs';

test('the app registers its service worker at start on http, warning about nothing', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const konsol = [];
    s.on('console', (m) => konsol.push([m.type(), m.text()]));
    await s.goto(`${ADRES}/login`);
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    const kayit = await s.evaluate(async () => {
      const r = await navigator.serviceWorker.ready;
      return { kapsam: r.scope, betik: (r.active || r.waiting || r.installing).scriptURL };
    });
    assert.equal(kayit.kapsam, `${ADRES}/`);
    assert.equal(kayit.betik, `${ADRES}/sw.js`);
    assert.deepEqual(konsol.filter(([t, m]) => t === 'warning' && m.startsWith('[SW]')), []);
  } finally {
    await kapat();
  }
});

// Signs up and opens the kit's screen as an in-app navigation, so the
// screen has a history entry of its own to go back from.
async function kitEkrani(baglam) {
  const s = await baglam.newPage();
  const hatalar = [];
  s.on('pageerror', (e) => hatalar.push(e.message));
  await s.goto(`${ADRES}/login`);
  await formlaKaydol(s);
  await s.waitForSelector('.ust-bar', { timeout: 20000 });
  // The start routing may still move to the start screen once the synced
  // settings arrive; the entry to come back to is the settled one.
  let once = await s.evaluate(() => location.pathname);
  for (let kalan = 20; kalan > 0; kalan--) {
    await s.waitForTimeout(500);
    const simdi = await s.evaluate(() => location.pathname);
    if (simdi === once) break;
    once = simdi;
  }
  await s.evaluate(() => {
    const sira = history.state.tabvelaSira + 1;
    history.pushState({ tabvelaSira: sira }, '', '/deneme/kit');
    dispatchEvent(new PopStateEvent('popstate', { state: history.state }));
  });
  await s.waitForSelector('[data-ekran="deneme-kit"]:not([hidden] *)', { timeout: 20000 });
  return { s, hatalar, once };
}

test('the browser back closes an open sheet and a dialog before it leaves the screen; Ctrl K opens the search', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, hatalar, once } = await kitEkrani(baglam);
    await s.click('button:has-text("Sheet aç")');
    await s.waitForSelector('[data-sheet]');
    await s.click('button:has-text("Sheet içinden sor")');
    await s.waitForSelector('[data-sheet] [data-diyalog="onay"]');

    await s.evaluate(() => history.back());
    await s.waitForSelector('[data-diyalog]', { state: 'detached' });
    await s.waitForFunction(() => document.querySelector('.deneme-kit-durum').textContent.includes('Yanıt: hayır'));
    assert.ok(await s.$('[data-sheet]'), 'the dialog went first; the sheet stays');
    assert.equal(await s.evaluate(() => location.pathname), '/deneme/kit');

    await s.evaluate(() => history.back());
    await s.waitForSelector('[data-sheet]', { state: 'detached' });
    await s.waitForTimeout(200);
    assert.equal(await s.evaluate(() => location.pathname), '/deneme/kit', 'the screen stays, its address too');

    await s.evaluate(() => history.back());
    await s.waitForFunction((y) => location.pathname === y, once).catch(async (e) => {
      throw new Error(`back did not return to ${once}: at ${await s.evaluate(() => location.pathname)} (${e.message})`);
    });

    // Ctrl K: wherever the focus is, the menu opens around its focused search box.
    assert.equal(await s.getAttribute('[data-cekmece]', 'data-cekmece'), 'kapali');
    await s.keyboard.press('Control+K');
    await s.waitForSelector('[data-cekmece="acik"]');
    assert.equal(await s.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Ara');
    assert.equal(await s.textContent('.ara-kisayol'), 'Ctrl K');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

// Two fingers held still on the screen, as the browser's own touch input.
async function ikiParmak(cdp, sure) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 100, y: 200, id: 1 }, { x: 160, y: 200, id: 2 }] });
  await new Promise((r) => setTimeout(r, sure));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a two-finger hold captures the screen, which can be marked and sent', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, hatalar } = await kitEkrani(baglam);
    const cdp = await baglam.newCDPSession(s);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await ikiParmak(cdp, 300);
    await s.waitForTimeout(500);
    assert.equal(await s.$('[data-geri-bildirim]'), null, 'a hold shorter than 550 ms opens nothing');

    await ikiParmak(cdp, 800);
    await s.waitForSelector('[data-geri-bildirim] .gb-cizim image', { timeout: 10000 });
    // The picture is the page itself: window-sized at the pixel ratio, and
    // the kit screen's own dark and light areas, not one flat colour.
    await ekranResminiDenetle(s);
    assert.ok(await s.isVisible('.gb-bant:has-text("ile foto EKLE (asıl ekran korunur) · not yaz → Gönder")'));

    // A stroke with the mouse, then the note, then send to the real backend.
    const kutu = await s.locator('.gb-cizim').boundingBox();
    await s.mouse.move(kutu.x + 100, kutu.y + 100);
    await s.mouse.down();
    await s.mouse.move(kutu.x + 180, kutu.y + 140, { steps: 5 });
    await s.mouse.up();
    await s.waitForSelector('.gb-cizim path');
    await s.fill('.gb-not', 'fiş çıkmadı');
    await s.click('.gb-gonder');
    await s.waitForSelector('text=✓ Geri bildirim gönderildi', { timeout: 10000 });
    await s.waitForSelector('[data-geri-bildirim]', { state: 'detached', timeout: 5000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
