// A menu imported in the panel from an .xlsx workbook written by an
// independent spreadsheet library reads like the CSV of the same rows, and
// applying it adds the buttons on their screens.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test, tarayiciAc, PANEL } from './harness.mjs';
import { paneldeKaydol } from './yerel_dosya.mjs';

const PYTHON = process.env.TABVELA_PYTHON ?? '/usr/bin/python3';
const SATIRLAR = [['SKU', 'Ekran', 'Buton adı', 'Renk', 'Zemin'], ['Çay', 'Sıcak', 'Demli', '', 'evet'],
  ['Ayran', 'Soğuk##Ayranlar', '', '', ''], ['Yok', 'Soğuk', '', '', '']];

const xlsx = () => execFileSync(PYTHON, ['-c', [
  'import json, sys, io, openpyxl',
  'k = openpyxl.Workbook()',
  'for r in json.loads(sys.argv[1]): k.active.append([h or None for h in r])',
  'b = io.BytesIO(); k.save(b); sys.stdout.buffer.write(b.getvalue())',
].join('\n'), JSON.stringify(SATIRLAR)]);
const csv = () => Buffer.from(SATIRLAR.map((r) => r.join(';')).join('\r\n'), 'utf8');

test('a menu imported from an .xlsx workbook reads like its CSV and adds the buttons', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { o, isletme, p, hatalar } = await paneldeKaydol(baglam);
    const [menu] = await o.rest('POST', 'menuler', { business_id: isletme, ad: 'Dosyadan', aktif: 1, sira: 0 },
      { prefer: 'return=representation' });
    await p.goto(`${PANEL}/ayarlar/menu-duzen/${menu.id}?ice=1`);
    await p.waitForSelector('.menu-ice-aktar', { timeout: 30000 });

    const yukle = async (ad, buffer, mimeType) => {
      const [secici] = await Promise.all([p.waitForEvent('filechooser'), p.click('.menu-ice-sec .kit-buton')]);
      await secici.setFiles({ name: ad, mimeType, buffer });
      await p.waitForFunction((x) => document.querySelector('.menu-ice-dosya')?.textContent === `Dosya: ${x}`
        && document.querySelector('.menu-ice-ozet'), ad, { timeout: 30000 });
      return {
        ozet: await p.textContent('.menu-ice-ozet'),
        hatalar: await p.$$eval('.menu-ice-hata', (l) => l.map((e) => e.textContent)),
      };
    };
    const csvSonucu = await yukle('menu.csv', csv(), 'text/csv');
    const xlsxSonucu = await yukle('menu.xlsx', xlsx(), 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet');
    assert.deepEqual(xlsxSonucu, csvSonucu);
    assert.match(xlsxSonucu.ozet, /^2 buton eklenecek · 1 satır hatalı\./);
    assert.deepEqual(xlsxSonucu.hatalar, ['Satır 4: Ürün bulunamadı: Yok']);

    await p.click('.kit-sheet .kit-buton >> text=/^Uygula/');
    await p.waitForSelector('.menu-ice-aktar', { state: 'detached', timeout: 30000 });
    const butonlar = await o.rest('GET', `menu_butonlar?select=ad,arka_plan,tip,ekran_id&deleted_at=is.null&business_id=eq.${isletme}`);
    assert.equal(butonlar.filter((b) => b.tip === 'urun').length, 2);
    assert.ok(butonlar.some((b) => b.ad === 'Demli' && b.arka_plan), JSON.stringify(butonlar));
    assert.ok(butonlar.some((b) => b.tip === 'alt_ekran'), 'the new sub-screen gets its opening button');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
