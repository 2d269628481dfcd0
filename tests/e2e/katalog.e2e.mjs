// The catalogue in the management panel: a new owner creates a product with
// the editor, finds it in the product list by the digits of its price,
// marks it alcoholic with a bulk action, changes its price in place, and
// exports the list as both CSV dialects and as an .xlsx that an independent
// reader opens with the same cells.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, ADRES, PANEL } from './harness.mjs';

// Debian's interpreter, which has the system's spreadsheet reader.
const PYTHON = process.env.TABVELA_PYTHON ?? '/usr/bin/python3';

async function indirilen(s, tetik) {
  const [d] = await Promise.all([s.waitForEvent('download', { timeout: 20000 }), tetik()]);
  const yol = await d.path();
  return { ad: d.suggestedFilename(), bayt: readFileSync(yol) };
}

// Each export from a tab of its own, the old one closed first (the app runs
// in one tab): the browser holds back a tab's second scripted download
// until someone allows it.
async function disaAktar(eski, bicim) {
  const adres = eski.url(), baglam = eski.context();
  await eski.close();
  const s = await baglam.newPage();
  await s.setViewportSize({ width: 1280, height: 900 });
  await s.goto(adres);
  await s.waitForSelector('[data-ekran="urun-listesi"]', { timeout: 30000 });
  await s.waitForFunction(() => document.body.textContent.includes('Nane "Ferah"; Limonata'), null, { timeout: 30000 });
  await s.click('.kit-buton >> text=⬇ Dışa aktar');
  await s.click(`.k-radyo[aria-label^="${bicim}"]`);
  return { s, ...(await indirilen(s, () => s.click('.kit-buton >> text=İndir'))) };
}

test('a product made in the editor is found, bulk-marked, repriced in place and exported', async () => {
  const { baglam, kapat } = await tarayiciAc();
  const klasor = mkdtempSync(join(tmpdir(), 'tabvela-xlsx-'));
  try {
    let s = await baglam.newPage();
    await s.setViewportSize({ width: 1280, height: 900 });
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await s.goto(`${PANEL}/login`);
    await formlaKaydol(s, { isletme: 'Kıyı Büfe' });

    // The editor: name, group, price, SKU and a barcode.
    await s.goto(`${PANEL}/ayarlar/urun/yeni`);
    await s.waitForSelector('[data-ekran="urun-sheet"]', { timeout: 30000 });
    await s.click('.urun-sheet-ayak .kit-buton >> text=Kaydet');
    await s.waitForFunction(() => document.body.textContent.includes('Ürün adı gerekli'), null, { timeout: 10000 });
    await s.fill('input[name="ad"]', 'Nane "Ferah"; Limonata');
    await s.click('[aria-label="Muhasebe grubu"]');
    await s.click('.k-menu-oge >> text=Soğuk İçecekler');
    await s.fill('.urun-sheet input[inputmode="decimal"]', '85,50');
    await s.fill('input[name="sku"]', 'NL-1');
    await s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? klasor, 'katalog-urun.png'), fullPage: true });
    await s.click('.k-sekme >> text=Stok');
    await s.click('.kit-buton >> text=+ Barkod ekle');
    await s.fill('input[name="barkod"]', '8690000000011');
    await s.click('.urun-sheet-ayak .kit-buton >> text=Kaydet');

    // The list: found by the digits of its price, not by letters.
    await s.waitForSelector('[data-ekran="urun-listesi"]', { timeout: 30000 });
    await s.waitForFunction(() => document.body.textContent.includes('Nane "Ferah"; Limonata'), null, { timeout: 30000 });
    await s.fill('input[name="arama"]', '85,5');
    await s.waitForFunction(() => !document.querySelector('[data-ekran="urun-listesi"]').textContent.includes('Ayran'), null,
      { timeout: 10000 });
    assert.match(await s.textContent('[data-ekran="urun-listesi"]'), /Nane "Ferah"; Limonata/);
    await s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? klasor, 'katalog-liste.png'), fullPage: true });
    // Nothing overflows a phone's width.
    await s.setViewportSize({ width: 390, height: 844 });
    await s.waitForTimeout(300);
    assert.ok(await s.evaluate(() => document.documentElement.scrollWidth <= 390), 'the list fits 390 px');
    await s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? klasor, 'katalog-liste-390.png'), fullPage: true });
    await s.setViewportSize({ width: 1280, height: 900 });

    // A bulk action on the one selected product.
    await s.click('[aria-label="Seç: Nane \\"Ferah\\"; Limonata"]');
    await s.click('.kit-buton >> text=İşlemler ▾');
    await s.click('.toplu-islem >> text=Alkollü işaretle');
    await s.waitForFunction(() => !document.querySelector('.urun-secim'), null, { timeout: 20000 });

    // The price edited in place.
    await s.click('[aria-label="Fiyat: Nane \\"Ferah\\"; Limonata"]');
    await s.fill('.kit-sheet input[inputmode="decimal"]', '90');
    await s.click('.kit-sheet .kit-buton >> text=Kaydet');
    await s.fill('input[name="arama"]', 'NL-1');
    await s.waitForFunction(() => document.querySelector('[data-ekran="urun-listesi"]').textContent.includes('90,00'), null,
      { timeout: 20000 });

    // The editor shows the flag the bulk action set.
    await s.click('text=Nane "Ferah"; Limonata');
    await s.waitForSelector('[data-ekran="urun-sheet"]', { timeout: 30000 });
    await s.click('.k-sekme >> text=Görünüm');
    assert.equal(await s.getAttribute('[role="switch"][aria-label="Alkollü ürün"]', 'aria-checked'), 'true');
    await s.click('.urun-sheet-ayak .kit-buton >> text=Kapat');
    await s.waitForSelector('[data-ekran="urun-listesi"]', { timeout: 30000 });
    await s.fill('input[name="arama"]', 'NL-1');

    const satir = ['NL-1', 'Nane "Ferah"; Limonata', 'Ürün', 'Soğuk İçecekler', '90,00'];
    const excel = await disaAktar(s, 'CSV (Excel uyumlu)');
    s = excel.s;
    s.on('pageerror', (e) => hatalar.push(e.message));
    assert.match(excel.ad, /^urun-listesi-\d{4}-\d{2}-\d{2}\.csv$/);
    const excelMetin = excel.bayt.toString('utf8');
    assert.ok(excelMetin.startsWith('\uFEFF"SKU";"Ürün adı";"Tip";"Muhasebe grubu";"Fiyat";"Maliyet"'));
    assert.ok(excelMetin.includes(`\r\n"NL-1";"Nane ""Ferah""; Limonata";"Ürün";"Soğuk İçecekler";"90,00";`), excelMetin);
    assert.ok(excelMetin.includes('"8690000000011"'));

    const utf8 = await disaAktar(s, 'CSV (UTF-8)');
    s = utf8.s;
    s.on('pageerror', (e) => hatalar.push(e.message));
    const utf8Metin = utf8.bayt.toString('utf8');
    assert.ok(utf8Metin.startsWith('"SKU","Ürün adı"'));
    assert.ok(!utf8Metin.includes('\r'));
    assert.ok(utf8Metin.includes('\n"NL-1","Nane ""Ferah""; Limonata","Ürün","Soğuk İçecekler","90,00",'));

    const xlsx = await disaAktar(s, 'Excel (.xlsx)');
    s = xlsx.s;
    s.on('pageerror', (e) => hatalar.push(e.message));
    assert.match(xlsx.ad, /^urun-listesi-\d{4}-\d{2}-\d{2}\.xlsx$/);
    assert.equal(xlsx.bayt.subarray(0, 2).toString('latin1'), 'PK');
    const dosya = join(klasor, xlsx.ad);
    writeFileSync(dosya, xlsx.bayt);
    const okunan = JSON.parse(execFileSync(PYTHON, ['-c', [
      'import json, sys, openpyxl',
      'k = openpyxl.load_workbook(sys.argv[1], read_only=True)',
      'print(json.dumps({"sayfalar": k.sheetnames, "satirlar": [[c if c is not None else "" for c in r] for r in k["Ürünler"].iter_rows(values_only=True)]}))',
    ].join('\n'), dosya], { encoding: 'utf8' }));
    assert.deepEqual(okunan.sayfalar, ['Ürünler']);
    assert.deepEqual(okunan.satirlar[0].slice(0, 5), ['SKU', 'Ürün adı', 'Tip', 'Muhasebe grubu', 'Fiyat']);
    const bulunan = okunan.satirlar.find((r) => r[0] === 'NL-1');
    assert.ok(bulunan, JSON.stringify(okunan.satirlar));
    assert.deepEqual(bulunan.slice(0, 5), satir);
    // The same cells as the CSV row.
    const csvSatiri = excelMetin.split('\r\n').find((l) => l.startsWith('"NL-1"'));
    assert.deepEqual(bulunan, csvSatiri.slice(1, -1).split('";"').map((h) => h.replaceAll('""', '"')));
    assert.deepEqual(hatalar, []);
  } finally {
    rmSync(klasor, { recursive: true, force: true });
    await kapat();
  }
});
