// The first real path: backend serves the page, the wasm module boots in its
// worker behind the session gate, and a new owner signs up, reaches the
// frame of the business the sign-up created and signs out again.
import assert from 'node:assert/strict';
import { test, tarayiciAc, formlaKaydol, ADRES } from './harness.mjs';

test('signed out, the wasm app boots from its worker onto the sign-in screen', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const sayfa = await baglam.newPage();
    const hatalar = [];
    sayfa.on('pageerror', (e) => hatalar.push(e.message));
    await sayfa.goto(`${ADRES}/`);
    await sayfa.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.equal(new URL(sayfa.url()).pathname, '/login');
    assert.equal(await sayfa.textContent('.giris-form h1'), 'Tekrar hoş geldin');
    assert.equal(await sayfa.getAttribute('.uygulama', 'data-hedef'), 'pos');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a new owner signs up through the form, lands in the new business and signs out', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/login`);
    const { isletme } = await formlaKaydol(s, { isletme: 'Kordon Lokantası' });
    await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });
    await s.waitForFunction((ad) => document.querySelector('.cekmece-isletme')?.textContent === ad, isletme,
      { timeout: 20000 });

    // The session survives a reload: the gate lets the stored session in.
    await s.reload();
    await s.waitForSelector('[data-cerceve="pos"]', { timeout: 20000 });

    if ((await s.getAttribute('[data-cekmece]', 'data-cekmece')) !== 'acik') await s.click('[aria-label="Menü"]');
    await s.click('.nav-giris.cikis');
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.equal(new URL(s.url()).pathname, '/login');
    assert.equal(await s.locator('[data-cerceve]').count(), 0);
    await s.reload();
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('a reset request does the bot check\'s work in the page and is accepted', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${ADRES}/login`);
    await s.waitForSelector('[data-ekran="login"]', { timeout: 20000 });
    await s.click('.giris-unuttum');
    await s.waitForSelector('.giris-form[data-kip="unuttum"]');
    await s.fill('[aria-label="E-posta"]', `e2e-sifirla-${Date.now()}@ornek.co`);
    await s.click('.captcha-isaret');
    // The box ticks itself on the click; the challenge is solved by the wasm
    // code when the widget says so. Bounds, not timings: a loaded two-core
    // machine may take long over the work and the reset.
    await s.waitForSelector('.captcha[data-durum="tamam"] .captcha-isaret:checked', { timeout: 60000 });
    assert.equal(await s.locator('.captcha-hata').count(), 0);
    await s.click('.giris-form .kit-buton');
    await s.waitForFunction(() => document.body.textContent.includes('Şifre sıfırlama linki e-postana gönderildi.'),
      null, { timeout: 60000 });
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('health answers with the version and a migrated database', async () => {
  const y = await fetch(`${ADRES}/health`);
  assert.equal(y.status, 200);
  const g = await y.json();
  assert.match(g.surum, /^\d+\.\d+\.\d+$/);
  assert.equal(g.veritabani.durum, 'hazir');
  assert.ok(g.veritabani.goc >= 1);
});
