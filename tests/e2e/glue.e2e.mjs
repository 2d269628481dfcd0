// The page glue against a stand-in worker: the test plays the worker's part
// (renders, service requests) and reads what the glue posts back.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ORNEK_ADRES as ADRES } from './harness.mjs';

// Replaces Worker before the glue runs; window.__isci is the glue's worker.
const SAHTE_ISCI = `
  window.__giden = [];
  window.Worker = class {
    constructor() { window.__isci = this; }
    postMessage(m) { window.__giden.push(JSON.parse(JSON.stringify(m, (k, v) => v instanceof File ? {dosya: v.name} : v))); }
  };
  window.__render = (html, son, r) => window.__isci.onmessage({ data: { v: 2, tip: 'render', veri: html, son, r } });
  window.__yama = (adimlar, son, r) =>
    window.__isci.onmessage({ data: { v: 2, tip: 'yama', veri: JSON.stringify(adimlar), son, r } });
  window.__hizmet = (ad, alanlar, no) => window.__isci.onmessage({ data: { v: 2, tip: 'hizmet', ad, alanlar, no } });
`;

async function sayfaAc(baglam) {
  await baglam.addInitScript(SAHTE_ISCI);
  const s = await baglam.newPage();
  await s.goto(`${ADRES}/deneme/1?a=b`);
  await s.waitForFunction(() => window.__giden.length > 0);
  return s;
}
const giden = (s, tip) => s.evaluate((t) => window.__giden.filter((m) => m.tip === t), tip);

test('boot carries the address, the tabvela keys only and the surroundings', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await baglam.addInitScript(() => { localStorage.setItem('tabvela.tema', 'koyu'); localStorage.setItem('baska', 'x'); });
    const s = await sayfaAc(baglam);
    const [b] = await giden(s, 'baslat');
    assert.equal(b.v, 2);
    assert.equal(b.adres, '/deneme/1?a=b');
    assert.deepEqual(b.depo, { 'tabvela.tema': 'koyu' });
    assert.equal(b.ortam.gorunur, true);
    assert.equal(typeof b.ortam.genislik, 'number');
    // Storage writes: our keys go through, anything else is refused.
    await s.evaluate(() => {
      window.__hizmet('depo', { islem: 'yaz', anahtar: 'tabvela.cihaz.id', deger: 'c1' });
      window.__hizmet('depo', { islem: 'yaz', anahtar: 'baska', deger: 'y' });
      window.__hizmet('depo', { islem: 'sil', anahtar: 'tabvela.tema' });
    });
    assert.deepEqual(await s.evaluate(() => [localStorage.getItem('tabvela.cihaz.id'), localStorage.getItem('baska'),
      localStorage.getItem('tabvela.tema')]), ['c1', 'x', null]);
    // A message of another protocol version is not applied.
    await s.evaluate(() => window.__isci.onmessage({ data: { v: 1, tip: 'render', veri: '<p id="yanlis">x</p>' } }));
    assert.equal(await s.locator('#yanlis').count(), 0);
  } finally {
    await kapat();
  }
});

test('typing is never undone by a render that has not seen it, and equal values keep the caret', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    await s.evaluate(() => window.__render('<input id="g" data-h-input="5.1.0" value="">', 0));
    await s.click('#g');
    await s.keyboard.type('abc');
    const girdiler = await giden(s, 'olay');
    assert.deepEqual(girdiler.map((m) => [m.h, m.tur, m.deger]), [['5.1.0', 'input', 'a'], ['5.1.0', 'input', 'ab'], ['5.1.0', 'input', 'abc']]);
    const son = girdiler[2].n;
    await s.evaluate((n) => window.__render('<input id="g" data-h-input="5.2.0" value="a">', n - 2), son);
    assert.equal(await s.inputValue('#g'), 'abc', 'a stale render keeps the typed text');
    await s.evaluate(() => document.getElementById('g').setSelectionRange(1, 2));
    await s.evaluate((n) => window.__render('<input id="g" data-h-input="5.3.0" value="abc">', n), son);
    assert.deepEqual(await s.evaluate(() => { const g = document.getElementById('g'); return [g.value, g.selectionStart, g.selectionEnd, document.activeElement === g]; }),
      ['abc', 1, 2, true]);
    await s.evaluate((n) => window.__render('<input id="g" data-h-input="5.4.0" value="ab">', n), son);
    assert.equal(await s.inputValue('#g'), 'ab', 'a render that saw every keystroke may change the value');
  } finally {
    await kapat();
  }
});

test('a field left just after typing keeps what the worker has not seen yet', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    const form = (e, p) => `<input id="e" data-h-input="6.1.0" value="${e}"><input id="p" data-h-input="6.2.0" value="${p}">`;
    await s.evaluate((h) => window.__render(h, 0), form('', ''));
    await s.click('#e');
    await s.keyboard.type('demo@x');
    await s.click('#p');
    const [, , , , , sonE] = (await giden(s, 'olay')).map((m) => m.n);
    // The worker caught up with two keystrokes only when the focus moved on.
    await s.evaluate(([h, n]) => window.__render(h, n), [form('de', ''), sonE - 4]);
    assert.equal(await s.inputValue('#e'), 'demo@x', 'a stale render keeps the text of the field just left');
    await s.evaluate(([h, n]) => window.__render(h, n), [form('demo@x', ''), sonE]);
    await s.evaluate(([h, n]) => window.__render(h, n), [form('', ''), sonE]);
    assert.equal(await s.inputValue('#e'), '', 'once the worker has seen it all, its value holds');
  } finally {
    await kapat();
  }
});

test('a patch changes only the elements it names, and a page it does not fit asks for the whole render', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    const satir = (k, m) => `<li data-k="${k}"><span>${m}</span><button data-h-click="2.${k}">Sil</button></li>`;
    await s.evaluate((h) => window.__render(h, 0, 1),
      `<main><input id="g" data-h-input="2.9" value=""><ul>${satir(1, 'a')}${satir(2, 'b')}${satir(3, 'c')}</ul></main>`);
    const isaretle = () => s.evaluate(() => document.querySelectorAll('li').forEach((l) => { l.__eski = true; }));
    await isaretle();
    // A step morphs its element, another sets an element's text (as text,
    // never markup); a run of children comes in and another goes.
    await s.evaluate((h) => window.__yama([[[0, 1, 1, 0], ['main', 'ul', 'li', 'span'], '<span>B</span>'],
      [[0, 1, 2, 0], ['main', 'ul', 'li', 'span'], 0, '<i>c</i>'], [[0, 1], ['main', 'ul'], 3, 0, h]], 0, 2), satir(4, 'd'));
    await s.evaluate(() => window.__yama([[[0, 1], ['main', 'ul'], 0, 1, '']], 0, 3));
    const liste = () => s.evaluate(() => [...document.querySelectorAll('li')].map((l) => `${l.textContent}${l.__eski ? '' : '*'}`));
    assert.deepEqual(await liste(), ['BSil', '<i>c</i>Sil', 'dSil*'], 'kept rows are the same elements');
    assert.equal(await s.locator('li i').count(), 0, 'a text step reads no markup');
    // Events name the render they were shown in.
    await s.click('li[data-k="4"] button');
    const [tik] = (await giden(s, 'olay')).filter((m) => m.tur === 'click');
    assert.deepEqual([tik.h, tik.r], ['2.4', 3]);
    // Typing is protected inside a patch as in a whole render.
    await s.click('#g');
    await s.keyboard.type('xy');
    const son = (await giden(s, 'olay')).filter((m) => m.tur === 'input').pop().n;
    await s.evaluate((n) => window.__yama([[[0, 0], ['main', 'input'], '<input id="g" data-h-input="2.9" value="x">']], n - 1, 4), son);
    assert.equal(await s.inputValue('#g'), 'xy', 'a stale patch keeps the typed text');
    // A step whose path does not fit the page: nothing is applied, the whole render is asked for.
    const once = await s.evaluate(() => document.getElementById('root').innerHTML);
    await s.evaluate(() => window.__yama([[[0, 1, 0], ['main', 'ul', 'li', 'span'], '<span>Z</span>'],
      [[0, 1, 7], ['main', 'ul', 'li'], '<li>yok</li>']], 0, 5));
    assert.equal(await s.evaluate(() => document.getElementById('root').innerHTML), once);
    assert.equal((await giden(s, 'tam')).length, 1);
    await s.click('li[data-k="2"] button');
    assert.equal((await giden(s, 'olay')).filter((m) => m.tur === 'click').pop().r, 4, 'the page still shows render 4');
  } finally {
    await kapat();
  }
});

test('a drag starts past 4 px, and the click its release causes is swallowed', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    await s.evaluate(() => window.__render(
      '<div id="t" data-h-surukle="3.1.0" data-h-click="3.1.1" style="width:80px;height:80px;background:#888"></div>', 0));
    const k = await s.locator('#t').boundingBox();
    const x = k.x + 40, y = k.y + 40;
    await s.mouse.move(x, y);
    await s.mouse.down();
    await s.mouse.move(x + 3, y + 2);
    await s.mouse.up();  // a tap: no drag, the click goes through
    await s.mouse.move(x, y);
    await s.mouse.down();
    await s.mouse.move(x + 3, y, { steps: 1 });
    await s.mouse.move(x + 20, y + 9, { steps: 2 });
    await s.waitForFunction(() => window.__giden.some((m) => m.asama === 'hareket'));
    await s.mouse.up();
    await s.waitForTimeout(50);
    const olaylar = (await giden(s, 'olay')).map((m) => m.tur === 'surukle' ? `${m.asama}${m.surukledi ? '+' : ''}` : m.tur);
    const hareketsiz = olaylar.filter((o) => o !== 'hareket+');
    assert.deepEqual(hareketsiz, ['basla', 'bitir', 'click', 'basla', 'bitir+']);
    assert.ok(olaylar.includes('hareket+'));
    const bitir = (await giden(s, 'olay')).filter((m) => m.asama === 'bitir').pop();
    assert.deepEqual([bitir.dx, bitir.dy], [20, 9]);
  } finally {
    await kapat();
  }
});

test('while a dialog is shown Enter and Escape are held back from the page and go to the dialog', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    await s.evaluate(() => window.__render(
      '<form data-h-submit="4.1.0"><input id="g" name="ad"><button>Gönder</button></form>', 0));
    await s.click('#g');
    await s.keyboard.press('Enter');
    await s.waitForFunction(() => window.__giden.some((m) => m.tur === 'submit'));
    const [gonderim] = (await giden(s, 'olay')).filter((m) => m.tur === 'submit');
    assert.deepEqual(gonderim.form, [['ad', '']]);
    assert.equal(new URL(s.url()).pathname, '/deneme/1', 'the form itself never navigates');
    await s.evaluate(() => window.__render(
      '<form data-h-submit="4.2.0"><input id="g" name="ad"></form><div data-diyalog data-h-keydown="6.1.0"></div>', 0));
    await s.click('#g');
    await s.keyboard.press('Enter');
    await s.keyboard.press('Escape');
    await s.waitForTimeout(50);
    const sonra = (await giden(s, 'olay')).slice(-2).map((m) => [m.h, m.tur, m.tus]);
    assert.deepEqual(sonra, [['6.1.0', 'keydown', 'Enter'], ['6.1.0', 'keydown', 'Escape']]);
    // The hidden dialog differs from the worker's render: the next comes whole.
    assert.equal((await giden(s, 'tam')).length, 2);
    assert.equal((await giden(s, 'olay')).filter((m) => m.tur === 'submit').length, 1);
  } finally {
    await kapat();
  }
});

test('history requests move the address and the back button reports the position', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    await s.evaluate(() => window.__hizmet('gecmis', { islem: 'ekle', yol: '/masa/4', sira: '1' }));
    assert.equal(new URL(s.url()).pathname, '/masa/4');
    await s.evaluate(() => window.__hizmet('gecmis', { islem: 'degistir', yol: '/masa/5', sira: '1' }));
    assert.equal(new URL(s.url()).pathname, '/masa/5');
    await s.evaluate(() => window.__hizmet('gecmis', { islem: 'geri' }));
    await s.waitForFunction(() => window.__giden.some((m) => m.tip === 'gecmis'));
    const [g] = await giden(s, 'gecmis');
    assert.deepEqual([g.adres, g.sira], ['/deneme/1?a=b', 0]);
  } finally {
    await kapat();
  }
});

test('downloads, file picking, new windows and printing happen on the page', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await sayfaAc(baglam);
    // A download: the worker's bytes saved under its name.
    const [indirme] = await Promise.all([
      s.waitForEvent('download'),
      s.evaluate(() => window.__isci.onmessage({ data: { v: 2, tip: 'hizmet', ad: 'indir',
        alanlar: { dosyaAdi: 'rapor.csv', tur: 'text/csv' }, govde: new TextEncoder().encode('\ufeffa;b\r\n') } })),
    ]);
    assert.equal(indirme.suggestedFilename(), 'rapor.csv');
    const yol = await indirme.path();
    const { readFileSync } = await import('node:fs');
    assert.equal(readFileSync(yol, 'utf8'), '\ufeffa;b\r\n');

    await s.evaluate(() => window.__render(
      '<button id="sec" data-dosya="image/*" data-h-dosya="7.1.0">Seç</button>' +
      '<a id="ac" data-pencere="/yasal/gizlilik" href="#">Aç</a>', 0));
    const [secici] = await Promise.all([s.waitForEvent('filechooser'), s.click('#sec')]);
    assert.equal(await secici.element().getAttribute('accept'), 'image/*');
    await secici.setFiles({ name: 'menu.png', mimeType: 'image/png', buffer: Buffer.from([1, 2, 3]) });
    await s.waitForFunction(() => window.__giden.some((m) => m.tur === 'dosya'));
    const [dosya] = (await giden(s, 'olay')).filter((m) => m.tur === 'dosya');
    assert.deepEqual([dosya.h, dosya.dosyalar], ['7.1.0', [{ dosya: 'menu.png' }]]);

    const [pencere] = await Promise.all([baglam.waitForEvent('page'), s.click('#ac')]);
    await pencere.waitForLoadState();
    assert.equal(new URL(pencere.url()).pathname, '/yasal/gizlilik');

    // The print frame lives a moment only: what it holds is read in the page
    // as it loads, not from the test after a round trip.
    const basilan = await s.evaluate(() => new Promise((coz) => {
      new MutationObserver((kayitlar, o) => {
        const f = kayitlar.flatMap((k) => [...k.addedNodes]).find((n) => n.tagName === 'IFRAME');
        if (!f) return;
        o.disconnect();
        f.addEventListener('load', () => coz({ gizli: f.getAttribute('aria-hidden'),
          metin: f.contentDocument.querySelector('#fis')?.textContent ?? null }));
      }).observe(document.body, { childList: true });
      window.__hizmet('yazdir', { html: '<p id="fis">Fiş</p>' });
    }));
    assert.deepEqual(basilan, { gizli: 'true', metin: 'Fiş' });
    await s.waitForSelector('iframe[aria-hidden="true"]', { state: 'detached' });
  } finally {
    await kapat();
  }
});
