// Line operations on the bill screen against the real backend, as a waiter
// with a 10 % discount ceiling: a bill discount above the ceiling is refused
// and one within it lands on the bill; a line the kitchen started is
// cancelled only with a reason, which the backend keeps.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { urun, metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { test, tarayiciAc, girisYap, ADRES } from './harness.mjs';
import { bekle, kaydolVeEslen, oturum, sorgu } from './yerel_dosya.mjs';

const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `satir-${ad}.png`), fullPage: true });
// A waiter of the owner's business with its own keys and ceiling.
async function garsonEkle(o, isletme) {
  const grup = `${isletme}-garson`;
  await o.rest('POST', 'kullanici_gruplari', { id: grup, business_id: isletme, ad: 'Garson', tip: 'salon' });
  const eposta = `garson-${Date.now()}@ornek.co`;
  const sifre = 'garson-sifre-7';
  const y = await fetch(`${ADRES}/functions/v1/kullanici-ekle`, {
    method: 'POST',
    headers: { authorization: `Bearer ${o.erisim}`, 'content-type': 'application/json' },
    body: JSON.stringify({ business_id: isletme, email: eposta, password: sifre, ad: 'Garson', grup_id: grup }),
  });
  const metin = await y.text();
  assert.equal(y.status, 200, metin);
  const { member_id: uye } = JSON.parse(metin);
  await o.rest('POST', 'rpc/update_member', {
    p_member_id: uye, p_rol: 'garson', p_iskonto_limit: 10,
    p_yetkiler: { salon_gor: true, tum_masalar_gor: true, iskonto: true, kalem_iptal: true, kalem_geri_al: true, ikram: true },
  });
  return { eposta, sifre };
}

test('a waiter discounts a bill within the ceiling, is refused above it, and cancels a started line with a reason', async () => {
  const sahip = await tarayiciAc();
  const garson = await tarayiciAc();
  try {
    const { o, isletme } = await kaydolVeEslen(sahip.baglam);
    const { eposta, sifre } = await garsonEkle(o, isletme);
    await o.rest('POST', 'tanimli_indirimler', [
      { id: `${isletme}-personel`, business_id: isletme, ad: 'Personel', tip: 'yuzde', deger: 20, aktif: 1, sira: 0 },
      { id: `${isletme}-ogrenci`, business_id: isletme, ad: 'Öğrenci', tip: 'yuzde', deger: 10, aktif: 1, sira: 1 },
    ]);
    await o.rest('POST', 'iptal_sebepleri', {
      id: `${isletme}-vazgecti`, business_id: isletme, ad: 'Müşteri vazgeçti', tur: 'iptal', aktif: 1, sira: 0, stok_geri_ver: 0,
    });
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');

    const s = await garson.baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(s, eposta, sifre);
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await metinVar(s, 'Henüz kalem yok.');
    await urun(s, 'Çay');
    await urun(s, 'Çay');
    await metinVar(s, '2 × Çay');
    const kalemler = await sunucudaBekle(o, 'order_items?select=id,tab_id', (r) => r.length === 2);

    // 20 % is above the waiter's 10 %: refused, nothing changes.
    const indirimSec = async (ad) => {
      await s.click('button:has-text("Aksiyonlar")');
      await s.click(`[data-eylem="${ad}"]`);
    };
    await indirimSec('Personel');
    await metinVar(s, 'Yetki tavanını aşıyor');
    await metinVar(s, 'Bu indirim %10 sınırının üstünde. Yöneticiye danış.');
    await resim(s, 'tavan');
    await s.click('[data-diyalog-evet]');
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*60,00 ₺/);
    // 10 % is the ceiling itself: applied.
    await indirimSec('Öğrenci');
    await metinVar(s, 'Tabvelaya indirim eklendi');
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Öğrenci\s*−6,00 ₺/);
    assert.match(await s.textContent('[data-bolum="toplamlar"]'), /Toplam\s*54,00 ₺/);
    const [tab] = await sunucudaBekle(o, `tabs?select=iskonto_tip,iskonto_deger,iskonto_indirim_id&id=eq.${kalemler[0].tab_id}`,
      (r) => r.length === 1 && r[0].iskonto_deger === 10);
    assert.equal(tab.iskonto_indirim_id, `${isletme}-ogrenci`);

    // The lines are sent and the kitchen starts them: cancelling now asks for a reason.
    await o.rest('PATCH', `order_items?tab_id=eq.${kalemler[0].tab_id}`, { durum: 'hazirlaniyor', gonderildi_at: new Date().toISOString() });
    await s.click('[data-satir]');
    await s.waitForSelector('[data-eylem="Satırı iptal et (2 adet)"]', { timeout: 30000 });
    await s.click('[data-eylem="Satırı iptal et (2 adet)"]');
    await s.waitForSelector('[data-sayfa="iptal-sebebi"]');
    assert.equal(await s.isDisabled('button:has-text("Onayla")'), true, 'no reason chosen yet');
    await metinVar(s, 'Fire — stoğa dönmez');
    await resim(s, 'iptal-sebebi');
    await s.click('[data-secenek$="-vazgecti"]');
    await s.click('button:has-text("Onayla")');
    await metinVar(s, 'Henüz kalem yok.');
    const iptaller = await sunucudaBekle(o, `order_items?select=durum,iptal_sebep_id&tab_id=eq.${kalemler[0].tab_id}`,
      (r) => r.every((k) => k.durum === 'iptal'));
    assert.deepEqual(iptaller.map((k) => k.iptal_sebep_id), [`${isletme}-vazgecti`, `${isletme}-vazgecti`]);
    const log = await sunucudaBekle(o, "islem_log?select=islem_tipi,sebep,eski_deger&islem_tipi=eq.kalem_iptal", (r) => r.length === 1);
    assert.deepEqual(log[0], { islem_tipi: 'kalem_iptal', sebep: 'Müşteri vazgeçti', eski_deger: '2× Çay' });
    assert.deepEqual(hatalar, []);
  } finally {
    await garson.kapat();
    await sahip.kapat();
  }
});

test('the selection mode makes several rows complimentary, then cancels them all with one reason', async () => {
  const sahip = await tarayiciAc();
  const garson = await tarayiciAc();
  try {
    const { o, isletme } = await kaydolVeEslen(sahip.baglam);
    const { eposta, sifre } = await garsonEkle(o, isletme);
    await o.rest('POST', 'iptal_sebepleri', {
      id: `${isletme}-vazgecti`, business_id: isletme, ad: 'Müşteri vazgeçti', tur: 'iptal', aktif: 1, sira: 0, stok_geri_ver: 0,
    });
    const [m1] = await o.rest('GET', 'tables_?select=id&order=sira,ad&ad=eq.Masa%201');

    const s = await garson.baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    await girisYap(s, eposta, sifre);
    // Taps wait for the first download, so the catalogue under them stays put.
    await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
    await s.goto(`${ADRES}/masa/${m1.id}`);
    await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
    await metinVar(s, 'Henüz kalem yok.');
    await urun(s, 'Çay');
    await urun(s, 'Çay');
    await urun(s, 'Su');
    await metinVar(s, '2 × Çay');
    await metinVar(s, '1 × Su');
    const kalemler = await sunucudaBekle(o, 'order_items?select=id,tab_id', (r) => r.length === 3);
    const tab = kalemler[0].tab_id;

    // Both rows complimentary in one go.
    const bar = '[data-bolum="secim-bari"]';
    await s.click('[data-secim-ac] button');
    await s.waitForSelector(bar);
    await metinVar(s, 'DÜZENLEME');
    await s.click(`${bar} [data-secim-eylem="Tümünü seç"] button`);
    await metinVar(s, '2 kalem seçili');
    await resim(s, 'secim-modu');
    await s.click(`${bar} [data-secim-eylem="İkram"] button`);
    await s.waitForSelector('[data-sayfa="ikram-secimi"]');
    await metinVar(s, 'Devam etmek için ikram sebebi seç.');
    // One Çay only: the stepper takes the last unit back.
    await s.click('[data-satir-ikram] button:has-text("−")');
    await metinVar(s, '1 / 2');
    await s.click('[data-secenek="İşletme ikramı"]');
    await resim(s, 'ikram-secimi');
    await s.click('button:has-text("2 kalem ikram et")');
    await metinVar(s, 'ikram edildi');
    const ikramlar = await sunucudaBekle(o, `order_items?select=id,ikram&tab_id=eq.${tab}`,
      (r) => r.filter((k) => k.ikram === 1).length === 2);
    assert.equal(ikramlar.length, 3);

    // Every row cancelled through one reason.
    await s.click('[data-secim-ac] button');
    await s.waitForSelector(bar);
    await s.click(`${bar} [data-secim-eylem="Tümünü seç"] button`);
    await s.click(`${bar} [data-secim-eylem="Kaldır"] button`);
    await s.waitForSelector('[data-sayfa="iptal-sebebi"]');
    await metinVar(s, 'Kalem iptal');
    await s.click('[data-secenek$="-vazgecti"]');
    await s.click('button:has-text("Onayla")');
    await metinVar(s, 'Henüz kalem yok.');
    assert.equal(await s.locator(bar).count(), 0, 'the selection mode ends with the write');
    const iptaller = await sunucudaBekle(o, `order_items?select=durum,iptal_sebep_id&tab_id=eq.${tab}`,
      (r) => r.length === 3 && r.every((k) => k.durum === 'iptal'));
    assert.deepEqual(iptaller.map((k) => k.iptal_sebep_id), Array(3).fill(`${isletme}-vazgecti`));
    // One audit entry per row, each written once.
    const log = await sunucudaBekle(o, `islem_log?select=eski_deger,tutar&tab_id=eq.${tab}&sebep=eq.M%C3%BC%C5%9Fteri%20vazge%C3%A7ti&order=eski_deger,tutar`,
      (r) => r.length === 3);
    assert.deepEqual(log.map((l) => l.eski_deger).sort(), ['Su', 'Çay', 'Çay'].sort());
    assert.deepEqual(hatalar, []);
  } finally {
    await garson.kapat();
    await sahip.kapat();
  }
});
