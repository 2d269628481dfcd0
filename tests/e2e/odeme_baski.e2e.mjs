// Printing from the payment screen in the browser: with "Fiş yazdır" on, a
// cash payment opens a print window with the sales slip of what it paid;
// the split panel's share prints its own pre-bill; the bill screen's "Ön
// Hesap" prints the whole bill. Each document is read from the window the
// page opened.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES, yontemSec } from './harness.mjs';
import { kaydolVeEslen } from './yerel_dosya.mjs';
import { adisyonAc, yontemler } from './odeme_yardim.mjs';

// The window a tap opens, once its document holds `baslik`; its text.
async function yazdirilan(baglam, tap, baslik) {
  const [pencere] = await Promise.all([baglam.waitForEvent('page', { timeout: 20000 }), tap()]);
  await pencere.waitForFunction((b) => document.body && document.body.textContent.includes(b), baslik,
    { timeout: 20000 });
  return pencere.evaluate(() => document.body.textContent);
}

function icerir(metin, parcalar) {
  for (const p of parcalar) assert.ok(metin.includes(p), `${p} yok: ${metin}`);
}

test('the payment screen prints the sales slip of a payment and the pre-bill of a share', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    const tab = `${isletme}-baski-1`;
    await adisyonAc(s, o, isletme, tab);
    const y = await yontemler(o, isletme);

    await s.goto(`${ADRES}/odeme/${tab}`);
    await s.waitForSelector('[data-bolme] >> text=Seçili tutar', { timeout: 20000 });
    // Half of the rest as one of two persons' share.
    await s.click('[data-cip="mod-kisi"]');
    await s.waitForSelector('text=Kişi başı 30,00 ₺');
    const pay = await yazdirilan(baglam, () => s.click('button:has-text("Bu payın ön hesabını yazdır · 1/2 pay")'),
      'ÖN HESAP');
    icerir(pay, ['ÖN HESAP · mali fiş değildir', 'PAY: 1/2 pay', 'Masanın toplamı', '60,00 ₺', 'BU PAY', '30,00 ₺']);

    // The share paid in cash with the slip switched on.
    await yontemSec(s, `[data-cip="yontem-${y.nakit}"]`);
    await s.click('[data-fis-yazdir] [role="switch"]');
    await s.waitForSelector('[data-fis-yazdir] [role="switch"][aria-checked="true"]');
    const fis = await yazdirilan(baglam, () => s.click('button:has-text("Öde · 30,00 ₺")'), 'SATIŞ FİŞİ');
    icerir(fis, ['SATIŞ FİŞİ · mali fiş değildir', 'Çay', 'Su', 'TOPLAM', 'Ödenen', '30,00 ₺', 'KALAN']);
    await s.waitForSelector('[data-cip="odemeler"]:has-text("Ödemeler · 1")');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});

test('the bill screen\'s "Ön Hesap" prints the whole bill', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { s, o, isletme } = await kaydolVeEslen(baglam);
    const tab = `${isletme}-baski-2`;
    await adisyonAc(s, o, isletme, tab);
    const [masa] = await o.rest('GET', `tables_?select=id,ad&business_id=eq.${isletme}&order=id&limit=1`);
    await s.setViewportSize({ width: 1280, height: 800 });
    await s.goto(`${ADRES}/masa/${masa.id}`);
    await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
    // On a desktop the button sits with the keypad, which may start folded.
    const dugme = s.getByRole('button', { name: 'Ön Hesap', exact: true });
    if (!(await dugme.isVisible())) await s.click('.adisyon-tus-baslik');
    const metin = await yazdirilan(baglam, () => dugme.click(), 'ÖN HESAP');
    icerir(metin, ['ÖN HESAP · mali fiş değildir', masa.ad, 'Çay', 'Su', 'TOPLAM', '60,00 ₺']);
  } finally {
    await kapat();
  }
});
