// The bill screen against the real backend: a free table opened and left
// stores nothing; products land on the bill with their totals and are there
// on coming back; a page closed right after an add keeps the line and the
// server gets it exactly once.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bosSayfa, dosyaOku, sorgu, bekle, kaydolVeEslen } from './yerel_dosya.mjs';

const urun = (s, ad) => s.click(`.adisyon-urun:has(span:text-is("${ad}"))`);
const metinVar = (s, m) => s.waitForFunction((x) => document.body.textContent.includes(x), m, { timeout: 30000 });

async function sunucudaBekle(o, yol, kosul) {
  const son = Date.now() + 30000;
  for (;;) {
    const r = await o.rest('GET', yol);
    if (kosul(r)) return r;
    if (Date.now() > son) throw new Error(`${yol}: beklenen duruma gelmedi (${r.length})`);
    await new Promise((c) => setTimeout(c, 250));
  }
}

test('a table takes an order that survives leaving, coming back and a closed page', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    const [m1, m2] = await o.rest('GET', 'tables_?select=id,ad&order=sira,ad&ad=in.(Masa%201,Masa%202)');

    // Opened and left: nothing is stored, here or on the server.
    await s.goto(`${ADRES}/masa/${m2.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await metinVar(s, 'Henüz kalem yok.');
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });

    // Two plain products, then twelve of one through the keypad.
    await urun(s, 'Çay');
    await urun(s, 'Çay');
    await metinVar(s, '2 × Çay');
    await s.click('.adisyon-tus-baslik');
    await s.click('[data-tus="1"]');
    await s.click('[data-tus="2"]');
    await urun(s, 'Su');
    await metinVar(s, '12 × Su');
    // 2 × 30 + 12 × 15 = 240 ₺, VAT 10 % contained.
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*240,00 ₺/);
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /İçindeki KDV %10/);

    // Leaving and coming back shows the same bill.
    await s.goto(`${ADRES}/`);
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await metinVar(s, '12 × Su');
    await sunucudaBekle(o, `order_items?select=id&tab_id=not.is.null`, (r) => r.length === 14);

    // An add, and the page closed at once: the line is kept and goes up once.
    await urun(s, 'Ayran');
    await metinVar(s, '1 × Ayran');
    await s.close();
    const s2 = await baglam.newPage();
    await s2.goto(`${ADRES}/masa/${m1.id}`);
    await metinVar(s2, '1 × Ayran');
    const ayran = await sunucudaBekle(o, 'order_items?select=id,tab_id&urun_ad=eq.Ayran', (r) => r.length >= 1);
    assert.equal(ayran.length, 1);
    const tablar = await o.rest('GET', 'tabs?select=id,table_id');
    assert.deepEqual(tablar.map((t) => t.table_id), [m1.id], 'the table left empty has no bill');
    // The server holding the line is not yet the page's stored queue being
    // empty: that commit is written after the upload's answer.
    await bekle(s2, (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0, { ne: 'yükleme kuyruğu' });
    await s2.close();

    const b = await bosSayfa(baglam);
    const d = await dosyaOku(b);
    assert.deepEqual(sorgu(d, `SELECT count(*) AS n FROM tabs WHERE table_id = '${m2.id}'`), [{ n: 0 }]);
    assert.deepEqual(sorgu(d, "SELECT count(*) AS n FROM order_items WHERE urun_ad = 'Ayran'"), [{ n: 1 }]);
    assert.deepEqual(sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu'), [{ n: 0 }]);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
