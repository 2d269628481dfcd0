// Panel editors that were missing pieces: a production centre's printed
// tickets are saved with it, a choice product takes an image dropped on its
// box, and the instruction import takes a file dropped on the page. Each
// screen is photographed at the desktop and phone widths in both palettes.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, PANEL } from './harness.mjs';
import { paneldeKaydol } from './yerel_dosya.mjs';

const metinVar = (s, m) => s.waitForFunction((x) => document.body.textContent.includes(x), m, { timeout: 30000 });
// A 1 × 1 PNG.
const PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

// Drops one file on the element as a user's drag from the desktop would.
async function birak(s, secici, { ad, tur, base64, metin }) {
  await s.evaluate(([sec, a, t, b, m]) => {
    const bayt = b ? Uint8Array.from(atob(b), (c) => c.charCodeAt(0)) : new TextEncoder().encode(m);
    const dt = new DataTransfer();
    dt.items.add(new File([bayt], a, { type: t }));
    const el = document.querySelector(sec);
    el.dispatchEvent(new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true }));
    el.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
  }, [secici, ad, tur, base64, metin]);
}

// The screen at both widths in both palettes; nothing may be wider than the page.
async function resimler(p, ad, hazir) {
  for (const palet of ['acik', 'koyu']) {
    await p.evaluate((x) => localStorage.setItem('tabvela.tema', x), palet);
    for (const [en, boy] of [[1366, 900], [390, 844]]) {
      await p.setViewportSize({ width: en, height: boy });
      await p.reload();
      await hazir();
      // A sheet slides in: the picture waits for it to stand.
      await p.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, { timeout: 10000 });
      const tasma = await p.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.ok(tasma <= 0, `${ad} ${en} ${palet}: ${tasma} px wider than the page`);
      await p.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `eksik-${ad}-${en}-${palet}.png`), fullPage: true });
    }
  }
  await p.evaluate(() => localStorage.setItem('tabvela.tema', 'acik'));
  await p.setViewportSize({ width: 1366, height: 900 });
}

test('a centre keeps its ticket settings, a choice product takes a dropped image, the import a dropped file', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { o, isletme, p, hatalar } = await paneldeKaydol(baglam);
    const kimlik = (on) => `${on}-${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;

    // The centre: a top margin, large type, one ticket per line.
    await p.goto(`${PANEL}/ayarlar/uretim-merkezleri/yeni`);
    await p.waitForSelector('[data-ekran="merkez-editoru"]', { timeout: 30000 });
    await p.fill('[aria-label="Ad"]', 'Izgara');
    await p.click('.kit-sayi-adimi .kit-buton >> text=+');
    await p.click('.kit-segment-oge >> text=Büyük');
    await p.click('[aria-label="Her kalemi ayrı bilete bas"]');
    await p.click('.kit-sayfa-basligi .kit-buton >> text=Kaydet');
    await p.waitForFunction(() => !location.pathname.endsWith('/yeni'), null, { timeout: 30000 });
    const [merkez] = await o.rest('GET', 'uretim_merkezleri?select=id,ust_bosluk,yazi_boyu,kalem_basina_bilet&ad=eq.Izgara');
    assert.deepEqual([merkez.ust_bosluk, merkez.yazi_boyu, merkez.kalem_basina_bilet], [1, 'buyuk', 1]);
    await p.goto(`${PANEL}/ayarlar/uretim-merkezleri/${merkez.id}`);
    await resimler(p, 'uretim-merkezi', () => metinVar(p, 'Basılan biletler'));

    // The choice product: a dropped PNG goes up as it is.
    const urun = kimlik('g');
    await o.rest('POST', 'products', { id: urun, business_id: isletme, ad: 'Garnitür', tip: 'grup', fiyat: 0, aktif: 1 });
    await p.goto(`${PANEL}/ayarlar/urun-grubu/${urun}`);
    await p.waitForSelector('[data-ekran="urun-grubu"] .k-sekme', { timeout: 30000 });
    await p.click('.k-sekme >> text=Görünüm');
    await p.waitForSelector('.gorsel-kutusu');
    await birak(p, '.gorsel-kutusu', { ad: 'kapak.png', tur: 'image/png', base64: PNG });
    await p.waitForSelector('.gorsel-kutusu img', { timeout: 30000 });
    const [g] = await o.rest('GET', `products?select=gorsel_path&id=eq.${urun}`);
    assert.equal(g.gorsel_path, `${isletme}/${urun}.png`);
    await resimler(p, 'secimli-urun-gorseli', async () => {
      await p.waitForSelector('[data-ekran="urun-grubu"] .k-sekme', { timeout: 30000 });
      await p.click('.k-sekme >> text=Görünüm');
      await p.waitForSelector('.gorsel-kutusu img');
    });

    // The combo's image box on a new combo.
    await p.goto(`${PANEL}/ayarlar/combo/yeni`);
    await p.waitForSelector('[data-ekran="kombo"] .k-sekme', { timeout: 30000 });
    await resimler(p, 'kombo-gorunum', async () => {
      await p.waitForSelector('[data-ekran="kombo"] .k-sekme', { timeout: 30000 });
      await p.click('.k-sekme >> text=Görünüm');
      await p.waitForSelector('.gorsel-kutusu');
    });

    // The instruction import: a CSV dropped on the page while the sheet is open.
    await p.goto(`${PANEL}/ayarlar/uretim-talimatlari`);
    await p.waitForSelector('[data-ekran="uretim-talimatlari"] .k-sekme', { timeout: 30000 });
    const aktarimiAc = async () => {
      await p.waitForSelector('[data-ekran="uretim-talimatlari"] .k-sekme', { timeout: 30000 });
      await p.click('.k-sekme >> text=Üretim Talimatları');
      await p.click('.kit-buton >> text=İçe aktar');
      await metinVar(p, 'Dosyanı buraya sürükle');
    };
    await aktarimiAc();
    await birak(p, '.talimat-aktarimi', { ad: 'talimat.csv', tur: 'text/csv', metin: 'Talimat;Tip;Seçenek\r\nPişirme;Tek seçim;Az\r\nPişirme;Tek seçim;Orta\r\n' });
    await metinVar(p, '1 yeni talimat · 2 yeni seçenek eklenecek.');
    await resimler(p, 'talimat-aktarimi', aktarimiAc);

    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
