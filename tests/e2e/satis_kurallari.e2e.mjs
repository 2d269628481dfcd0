// Sales rules against the real backend: day parts typed loosely and kept
// unique by start, a defined discount made in the panel with a QR code and
// applied on the till by scanning its code in lower case, with the right
// total; the tip screen's payout above the balance, confirmed, shown as
// overpaid and reversed once. Each screen is photographed in both palettes at
// both widths.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { urun, metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { test, tarayiciAc, git, sakinlesince, PANEL, ADRES } from './harness.mjs';
import { paneldeKaydol } from './yerel_dosya.mjs';

const OLCULER = [['genis', 1366, 900], ['dar', 390, 844]];
const resim = async (s, ad) => {
  for (const [olcu, w, h] of OLCULER) {
    await s.setViewportSize({ width: w, height: h });
    // A narrow page opens with the side drawer sliding: shoot once it is shut and still.
    await s.waitForFunction(() => !document.querySelector('[data-cekmece="acik"]'), null, { timeout: 10000 }).catch(() => {});
    await sakinlesince(s);
    const palet = await s.evaluate(() => localStorage.getItem('tabvela.tema') ?? 'acik');
    await s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `satis-kurallari-${ad}-${palet}-${olcu}.png`), fullPage: true });
  }
  await s.setViewportSize({ width: 1366, height: 900 });
};
// Every palette: the screen loaded afresh in it (the palette is read at start).
const paletlerde = async (s, adres, secici, ad) => {
  for (const palet of ['koyu', 'acik']) {
    await s.evaluate((p) => localStorage.setItem('tabvela.tema', p), palet);
    await s.goto(adres);
    await s.waitForSelector(secici, { timeout: 30000 });
    await resim(s, ad);
  }
};

test('day parts cross midnight and a defined discount applies on the till by its scanned code', async () => {
  const t = await tarayiciAc();
  try {
    const { s: kasa, o, isletme, p, hatalar } = await paneldeKaydol(t.baglam);

    // Day parts: loose times are read, the last part runs into the next day, a used start is refused.
    await git(p, `${PANEL}/ayarlar/gun-dilimleri`);
    await metinVar(p, 'Henüz gün dilimi tanımlanmamış');
    const ekle = async (ad, saat) => {
      await p.fill('[aria-label="Dilim adı"]', ad);
      await p.fill('[aria-label="Başlangıç saati"]', saat);
      await p.click('[data-ekran="gun-dilimleri"] .kit-buton:has-text("Ekle")');
    };
    await ekle('Kahvaltı', '6');
    await metinVar(p, 'Tanımlı dilimler (1)');
    await ekle('Öğle', '1130');
    await metinVar(p, 'Tanımlı dilimler (2)');
    await ekle('Akşam', '18.00');
    await metinVar(p, '18:00 → 06:00 (ertesi gün)');
    await metinVar(p, '06:00 → 11:30');
    await ekle('Brunch', '11:30');
    await metinVar(p, '11:30 saatinde zaten bir dilim başlıyor.');
    const dilimler = await o.rest('GET', 'raporlama_vardiyalari?select=ad,baslangic_dk&deleted_at=is.null&order=baslangic_dk');
    assert.deepEqual(dilimler, [{ ad: 'Kahvaltı', baslangic_dk: 360 }, { ad: 'Öğle', baslangic_dk: 690 }, { ad: 'Akşam', baslangic_dk: 1080 }]);
    await paletlerde(p, `${PANEL}/ayarlar/gun-dilimleri`, '.gun-dilimi', 'gun-dilimleri');

    // A discount with its QR code, made in the editor.
    await git(p, `${PANEL}/ayarlar/indirimler/yeni`);
    await p.waitForSelector('[data-ekran="indirim"] [aria-label="İndirim adı"]', { timeout: 30000 });
    await p.click('[data-ekran="indirim"] .kit-buton:has-text("Kaydet")');
    await metinVar(p, 'İndirim adı gerekli.');
    await p.fill('[aria-label="İndirim adı"]', 'Kampanya');
    await p.fill('[aria-label="Oran"]', '10');
    await p.click('[aria-label="QR kodu etkin"]');
    await p.waitForSelector('svg.qr-kodu path', { timeout: 30000 });
    const kod = await p.getAttribute('svg.qr-kodu', 'data-qr');
    assert.match(kod, /^IND-[2-9A-HJKMNP-Z]{10}$/);
    await metinVar(p, `Kod: ${kod}`);
    await resim(p, 'indirim-yeni');
    await p.click('[data-ekran="indirim"] .kit-buton:has-text("Kaydet")');
    await p.waitForSelector('[data-ekran="indirimler"] >> text=Kampanya', { timeout: 30000 });
    const [indirim] = await sunucudaBekle(o, 'tanimli_indirimler?select=id,kod,deger,tip,qr_ile', (r) => r.length === 1);
    assert.deepEqual({ ...indirim, id: undefined }, { id: undefined, kod, deger: 10, tip: 'yuzde', qr_ile: 1 });
    await paletlerde(p, `${PANEL}/ayarlar/indirimler`, '[data-ekran="indirimler"] >> text=Kampanya', 'indirimler');
    await paletlerde(p, `${PANEL}/ayarlar/indirimler/${indirim.id}`, 'svg.qr-kodu path', 'indirim');

    // On the till: 2 × Çay, then the code scanned in lower case takes 10 % off.
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');
    await kasa.goto(`${ADRES}/masa/${m1.id}`);
    await kasa.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await metinVar(kasa, 'Henüz kalem yok.');
    await urun(kasa, 'Çay');
    await urun(kasa, 'Çay');
    await metinVar(kasa, '2 × Çay');
    const once = await kasa.textContent('[data-bolum="toplamlar"]');
    const brut = Number(/Toplam\s*([\d.]+),(\d\d) ₺/.exec(once).slice(1).join('').replace('.', ''));
    await kasa.keyboard.type(kod.toLowerCase());
    await kasa.keyboard.press('Enter');
    await metinVar(kasa, 'Tabvelaya indirim eklendi');
    const net = ((brut - Math.round(brut / 10)) / 100).toFixed(2).replace('.', ',');
    await kasa.waitForFunction((n) => /Toplam\s*/.test(document.querySelector('[data-bolum="toplamlar"]')?.textContent ?? '')
      && document.querySelector('[data-bolum="toplamlar"]').textContent.includes(`${n} ₺`), net, { timeout: 30000 });
    assert.match(await kasa.textContent('[data-bolum="toplamlar"]'), /Kampanya\s*−/);
    await sunucudaBekle(o, `tabs?select=iskonto_indirim_id&iskonto_indirim_id=eq.${indirim.id}`, (r) => r.length === 1);

    // The bill's actions offer the top-up: the transfer sheet as a deposit, asking amount, method and customer.
    await kasa.click('button:has-text("Aksiyonlar")');
    await kasa.click('text=Bakiye yükle');
    await kasa.waitForSelector('[aria-label="Müşteri ara"]', { timeout: 30000 });
    assert.equal(await kasa.locator('text=Bu para ne için').count(), 0, 'a top-up is always a deposit');
    await resim(kasa, 'bakiye-yukle');
    assert.deepEqual(hatalar, []);
    assert.ok(isletme);
  } finally {
    await t.kapat();
  }
});

test('a tip payout above the balance is confirmed, shows as overpaid and is reversed once', async () => {
  const t = await tarayiciAc();
  try {
    const { o, isletme, p, hatalar } = await paneldeKaydol(t.baglam);
    const [uye] = await o.rest('GET', `business_members?select=user_id,ad&business_id=eq.${isletme}`);
    await paletlerde(p, `${PANEL}/ayarlar/sadakat`, '[data-ekran="sadakat"]', 'sadakat');
    await o.rest('POST', 'transfer_islemleri', { business_id: isletme, ad: 'Borç tahsilatı', kaynak_yontem: 'acik_hesap', hedef_yontem: 'nakit', fis_bas: 1, aktif: 1 });
    const [tr] = await sunucudaBekle(o, 'transfer_islemleri?select=id&deleted_at=is.null', (r) => r.length === 1);
    await paletlerde(p, `${PANEL}/ayarlar/transfer-islemleri`, '[data-ekran="transfer-islemleri"] >> text=Borç tahsilatı', 'transfer-islemleri');
    await paletlerde(p, `${PANEL}/ayarlar/transfer-islemleri/${tr.id}`, '[data-ekran="transfer-islemi"] [aria-label="Ad"]', 'transfer-islemi');

    // Nothing collected, so paying 50 ₺ needs the confirmation the screen asks for.
    const yok = await o.rest('POST', 'rpc/bahsis_ode', { p_id: 'e2e-odeme-0', p_business_id: isletme, p_garson_user: uye.user_id, p_tutar: 5000, p_yontem: 'nakit' }).catch((e) => e);
    assert.ok(yok instanceof Error, 'a payout above the balance without confirmation is refused');
    await o.rest('POST', 'rpc/bahsis_ode', { p_id: 'e2e-odeme-1', p_business_id: isletme, p_garson_user: uye.user_id, p_tutar: 5000, p_yontem: 'nakit', p_fazla_onay: true });
    await git(p, `${PANEL}/bahsis`);
    await metinVar(p, 'Fazla ödendi');
    await metinVar(p, 'Genel toplam (1 personel)');
    await paletlerde(p, `${PANEL}/bahsis`, '[data-ekran="bahsis"] >> text=Fazla ödendi', 'bahsis');
    await p.click('[data-ekran="bahsis"] button:has-text("Detay")');
    await metinVar(p, 'Önceki ödemeler');
    await resim(p, 'bahsis-odeme');
    await p.click('[data-sayfa="bahsis-odeme"] button:has-text("Geri al")');
    await metinVar(p, 'kaydı ters kayıtla iptal edilsin mi?');
    await p.locator('button:has-text("Geri al")').last().click();
    let kayitlar = [];
    for (const son = Date.now() + 30000; kayitlar.length !== 2 && Date.now() < son; await new Promise((c) => setTimeout(c, 250)))
      kayitlar = await o.rest('POST', 'rpc/web_bahsis_odemeler', { p_business_id: isletme });
    assert.deepEqual(kayitlar.map((k) => [k.tutar, k.iptal_of]), [[-5000, 'e2e-odeme-1'], [5000, null]]);
    await metinVar(p, 'Bekleyen bahşiş borcu yok — toplanan bahşişlerin tamamı personele ödenmiş görünüyor.');
    const ikinci = await o.rest('POST', 'rpc/bahsis_odeme_iptal', { p_id: 'e2e-iptal-2', p_business_id: isletme, p_odeme_id: 'e2e-odeme-1' }).catch((e) => e);
    assert.ok(ikinci instanceof Error, 'a payout is reversed once');
    assert.deepEqual(hatalar, []);
  } finally {
    await t.kapat();
  }
});
