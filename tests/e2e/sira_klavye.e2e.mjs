// A new owner's till, in Chromium and in the till window: the product grid
// lists names in Turkish order ("Çay" before "Türk Kahvesi", which byte
// order puts after it); the "Serbest" keypad opens on the proposed amount
// and the first digit replaces it (typing 1000 takes 1.000 ₺, not 601.000);
// an open sheet holds the focus, Escape closes it and the focus goes back
// to the chip that opened it.
import assert from 'node:assert/strict';
import { formlaKaydol, herYerde, sakinlesince, yontemSec } from './harness.mjs';
import { bekle, oturum, sorgu } from './yerel_dosya.mjs';
import { adisyonAc, yontemler } from './odeme_yardim.mjs';

// The keypad's keys by place: 7 8 9 / 4 5 6 / 1 2 3 / (empty) 0 ,
const RAKAM = { 1: 7, 2: 8, 3: 9, 4: 4, 5: 5, 6: 6, 7: 1, 8: 2, 9: 3, 0: 11 };
const tus = (r) => `.kit-sheet .kit-tus-rakamlar > :nth-child(${RAKAM[r]})`;
const odakSheette = (s) => s.waitForFunction(() => !!document.activeElement?.closest('.kit-sheet'), undefined, { timeout: 10000 });
// The keypad's display once the last key's render is on the page.
async function gosterge(s, beklenen) {
  const oku = () => s.evaluate(() => document.querySelector('.kit-sheet .kit-tutar-gosterge')?.textContent.trim() ?? null);
  await s.waitForFunction((b) => document.querySelector('.kit-sheet .kit-tutar-gosterge')?.textContent.trim() === b, beklenen,
    { timeout: 10000 }).catch(() => {});
  assert.equal(await oku(), beklenen);
}
const odakta = (s, cip) => s.waitForFunction((c) => document.activeElement?.getAttribute('data-cip') === c, cip, { timeout: 10000 });

herYerde('names in Turkish order on the till; the amount keypad replaces its proposal; Escape closes the sheet and gives the focus back', async (yer) => {
  const s = await yer.ac();
  const konsol = [];
  s.on?.('console', (m) => { if (m.type() === 'error') konsol.push(m.text()); });
  await s.goto(`${yer.adres}/login`);
  await formlaKaydol(s, { isletme: 'Sıra Lokanta' });
  await s.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
  const o = await oturum(s);
  const [{ id: isletme }] = await o.rest('GET', 'businesses?select=id');
  const urunler = [['tk', 'Türk Kahvesi'], ['salgam', 'Şalgam'], ['cola', 'Cola'], ['cikolata', 'çikolatalı Pasta']];
  await o.rest('POST', 'products', urunler.map(([k, ad]) => ({ id: `${isletme}-${k}`, business_id: isletme, ad, fiyat: 5000,
    kdv_orani: 10, tip: 'urun', aktif: 1 })), { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM products WHERE id LIKE '${isletme}-%'`)[0].n === urunler.length);

  // The grid of "Tümü" in the order the page shows it.
  const [masa] = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}&order=sira,ad&limit=1`);
  await s.goto(`${yer.adres}/masa/${masa.id}`);
  await s.waitForSelector(`[data-urun="${isletme}-tk"]`, { timeout: 30000 });
  const adlar = Object.fromEntries((await o.rest('GET', `products?select=id,ad&business_id=eq.${isletme}`)).map((u) => [u.id, u.ad]));
  const sira = (await s.evaluate(() => [...document.querySelectorAll('.adisyon-izgara [data-urun]')]
    .map((e) => e.getAttribute('data-urun')))).map((id) => adlar[id]);
  const yeri = (ad) => { const i = sira.indexOf(ad); assert.ok(i >= 0, `${ad} in ${sira.join(', ')}`); return i; };
  assert.ok(yeri('Cola') < yeri('Çay') && yeri('Çay') < yeri('çikolatalı Pasta') && yeri('çikolatalı Pasta') < yeri('Şalgam')
    && yeri('Şalgam') < yeri('Türk Kahvesi'), sira.join(', '));
  assert.deepEqual(sira, [...sira].sort(new Intl.Collator('tr').compare), 'the whole grid in Turkish order');

  // A bill of 60 ₺ paid in cash: "Serbest" opens on 60, and 1000 typed is 1.000 ₺ taken, 940 ₺ change.
  const tab = `${isletme}-serbest`;
  await adisyonAc(s, o, isletme, tab);
  const y = await yontemler(o, isletme);
  await s.goto(`${yer.adres}/odeme/${tab}`);
  await s.waitForSelector(`[data-cip="yontem-${y.nakit}"]`, { timeout: 30000 });
  await yontemSec(s, `[data-cip="yontem-${y.nakit}"]`);
  await s.click('[data-cip="serbest"]');
  await s.waitForSelector('.kit-sheet .kit-tus-rakamlar');
  await odakSheette(s);
  await gosterge(s, '60');
  for (const r of '1000') await s.click(tus(r));
  await gosterge(s, '1000');
  await s.click('.kit-sheet-alt .kit-buton');
  await s.waitForSelector('.kit-sheet', { state: 'detached' });
  await s.waitForFunction(() => /Para üstü\s*940,00 ₺/.test(document.querySelector('.odeme-eylem')?.textContent ?? ''),
    undefined, { timeout: 10000 });
  await odakta(s, 'serbest');

  // Escape: the sheet closes without taking what was typed, and the chip has the focus again.
  await s.click('[data-cip="serbest"]');
  await s.waitForSelector('.kit-sheet .kit-tus-rakamlar');
  await odakSheette(s);
  await s.click(tus(5));
  await s.keyboard.press('Escape');
  await s.waitForSelector('.kit-sheet', { state: 'detached', timeout: 10000 });
  await odakta(s, 'serbest');
  await sakinlesince(s);
  assert.match(await s.textContent('.odeme-eylem'), /Para üstü\s*940,00 ₺/);
  assert.deepEqual(konsol.filter((m) => /yerel depo anahtarı/.test(m)), []);
});
