// The till as staff use it, in Chromium and in the real till window: the
// printed demo login signs in against the real server, the start screen and
// the frame come up, the business arrives in the page database, a choice made
// on the device is still there after everything was closed and started
// again, and sign-out returns to the sign-in. In the window the screenshot of
// the feedback capture is the page itself too.
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ekranResminiDenetle, herYerde, yerelDepodaBekle } from './harness.mjs';
import { bekle, sorgu } from './yerel_dosya.mjs';

function demoGirisi() {
  const dosya = process.env.TABVELA_E2E_DEMO;
  if (!dosya) throw new Error('TABVELA_E2E_DEMO ayarlı değil: demo girişinin dosyası gerekir (scripts/test.sh)');
  const metin = readFileSync(dosya, 'utf8');
  return { eposta: /^E-posta: (.*)$/m.exec(metin)[1], parola: /^Parola: (.*)$/m.exec(metin)[1] };
}

const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);

async function girisYap(s, adres) {
  const { eposta, parola } = demoGirisi();
  await s.goto(`${adres}/login`);
  await s.waitForSelector('[data-ekran="login"] .giris-form', { timeout: 30000 });
  const alanlar = [['[aria-label="E-posta"]', eposta], ['[aria-label="Şifre"]', parola]];
  for (const [secici, metin] of alanlar) await s.fill(secici, metin);
  // What the form shows before the button is pressed, as a user would check
  // it: a field a late render took back is typed again, and reported.
  for (const [secici, metin] of alanlar) {
    const deger = await s.evaluate((q) => document.querySelector(q).value, secici);
    if (deger !== metin) {
      console.log(`     uyarı: ${secici} alanı yazıldıktan sonra "${deger}" oldu; yeniden yazılıyor`);
      await s.fill(secici, metin);
    }
  }
  // Waits on what the page shows, not on a clock: the frame, a message of
  // the form, or the button busy. A press the page never saw (the button
  // neither busy nor the form answered, and still on the form) is pressed
  // once more, and reported.
  const durum = () => s.evaluate(() => {
    if (document.querySelector('[data-cerceve="pos"]')) return 'cerceve';
    const m = document.querySelector('.giris-mesaj');
    if (m) return `mesaj: ${m.textContent}`;
    const b = document.querySelector('.giris-form .kit-buton');
    if (!b) return 'gecis';
    return b.textContent.trim() === '…' ? 'mesgul' : 'bos';
  });
  let eskiMesaj = null;  // a refusal still shown from the press before
  for (let basis = 0; ; basis++) {
    await s.click('.giris-form .kit-buton');
    let son = 'bos';
    const bitis = Date.now() + 120000;
    for (let sessiz = 0; Date.now() < bitis; ) {
      son = await durum();
      if (son === eskiMesaj && sessiz < 30) { sessiz++; await new Promise((r) => setTimeout(r, 500)); continue; }
      if (eskiMesaj && son !== eskiMesaj) { eskiMesaj = null; sessiz = 0; }  // the press was seen
      if (!['bos', 'mesgul', 'gecis'].includes(son)) break;
      // Quiet for 15 s after the press: it was lost.
      sessiz = son === 'bos' ? sessiz + 1 : 0;
      if (sessiz >= 30) break;
      await new Promise((r) => setTimeout(r, 500));
    }
    if (son === 'cerceve') break;
    // A refusal although the fields show the right text has been seen once
    // in a heavily loaded window run and not explained: it is typed and
    // pressed once more, and reported, so each occurrence shows in the log.
    if (son.startsWith('mesaj') && basis === 0) {
      console.log(`     uyarı: giriş reddedildi (${son}); alanlar yeniden yazılıp basılıyor`);
      for (const [secici, metin] of alanlar) await s.fill(secici, metin);
      eskiMesaj = son;
      continue;
    }
    if (son.startsWith('mesaj')) throw new Error(`giriş reddedildi (${son})`);
    if (son === 'bos' && basis === 0) {
      console.log('     uyarı: "Giriş Yap" basışı sayfaya ulaşmadı; yeniden basılıyor');
      continue;
    }
    throw new Error(`giriş 120 s içinde çerçeveye ulaşmadı (son durum: ${son})`);
  }
  await s.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
}

const menuAc = async (s) => {
  if ((await s.getAttribute('[data-cekmece]', 'data-cekmece')) !== 'acik') await s.click('[aria-label="Menü"]');
  await s.waitForSelector('.cekmece-isletme');
};

// The chosen palette as the screen shows it and as the device keeps it.
const koyuMu = (s) => s.evaluate(() => ({
  secili: document.querySelector('.gorunum-secenek[aria-pressed="true"] .secenek-ad')?.textContent ?? null,
  kayitli: localStorage.getItem('tabvela.tema'),
}));

herYerde('the printed login reaches the start screen; a device choice outlives a restart; sign-out', async (yer) => {
  let s = await yer.ac();
  await girisYap(s, yer.adres);
  // The start screen of a till: away from the sign-in and the index route.
  await s.waitForFunction(() => !['/', '/login', '/index.html'].includes(location.pathname), undefined, { timeout: 30000 });
  await menuAc(s);
  assert.equal(await s.textContent('.cekmece-isletme'), 'Demo Restoran');
  // The sync stream filled the page database with the business.
  const dosya = await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1,
    { ne: 'ilk eşitleme' });
  assert.deepEqual(sorgu(dosya, 'SELECT ad FROM businesses'), [{ ad: 'Demo Restoran' }]);
  if (yer.ad === 'kasa') await s.screenshot({ path: cikti('kasa-baslangic.png') });

  // A choice that only this device keeps: the dark palette.
  await s.goto(`${yer.adres}/gorunum`);
  await s.waitForSelector('[data-ekran="gorunum"]', { timeout: 30000 });
  assert.notEqual((await koyuMu(s)).secili, 'Koyu');
  await s.click('.gorunum-secenek:nth-child(3)');
  await s.waitForFunction(() => localStorage.getItem('tabvela.tema') === 'koyu'
    && document.querySelector('.gorunum-secenek[aria-pressed="true"] .secenek-ad')?.textContent === 'Koyu');
  const koyu = await koyuMu(s);
  assert.deepEqual(koyu, { secili: 'Koyu', kayitli: 'koyu' });
  if (yer.ad === 'kasa') await s.screenshot({ path: cikti('kasa-gorunum-koyu.png') });

  // Switched off and on: the choice, the session and the page database are
  // all still there, in the till's own data folder.
  await yerelDepodaBekle(yer.veriKlasoru, ['tabvela.tema', 'koyu']);
  s = await yer.yenidenAc(s);
  if (yer.veriKlasoru) {
    const dosyalar = existsSync(yer.veriKlasoru) ? readdirSync(yer.veriKlasoru, { recursive: true }) : [];
    assert.ok(dosyalar.some((d) => /indexeddb/i.test(d)), `IndexedDB under the till's data folder: ${dosyalar.slice(0, 20)}`);
  }
  await s.goto(`${yer.adres}/gorunum`);
  await s.waitForSelector('[data-cerceve="pos"] [data-ekran="gorunum"]', { timeout: 30000 });
  assert.deepEqual(await koyuMu(s), koyu);
  const sonra = await bekle(s, (d) => sorgu(d, 'SELECT count(*) AS n FROM businesses')[0].n === 1, { ne: 'yeniden açılış' });
  assert.deepEqual(sorgu(sonra, "SELECT anahtar FROM _senkron_durumu WHERE anahtar = 'hazir'"), [{ anahtar: 'hazir' }]);

  // The feedback capture's picture is the page itself: two fingers held
  // (touches as the page's listener reads them) until the overlay opens.
  await s.evaluate(() => {
    window.__dokun = (tur, noktalar) => {
      const e = new Event(tur);
      Object.defineProperty(e, 'touches', { value: noktalar });
      document.dispatchEvent(e);
    };
    window.__dokun('touchstart', [{ clientX: 100, clientY: 200 }, { clientX: 160, clientY: 200 }]);
  });
  await s.waitForSelector('[data-geri-bildirim] .gb-cizim', { timeout: 20000 });
  await s.evaluate(() => window.__dokun('touchend', []));
  await ekranResminiDenetle(s);
  if (yer.ad === 'kasa') await s.screenshot({ path: cikti('kasa-geri-bildirim.png') });
  await s.click('.gb-iptal');
  await s.waitForSelector('[data-geri-bildirim]', { state: 'detached' });

  await menuAc(s);
  await s.click('.nav-giris.cikis');
  await s.waitForSelector('[data-ekran="login"]', { timeout: 30000 });
  assert.equal(new URL(await s.url()).pathname, '/login');
  assert.equal(await s.$('[data-cerceve]'), null);
});
