// The order profiles' list and editor against the real backend: a profile is
// made, gets a night time row and a take-away mode, is refused a row whose
// start and end are the same, and becomes manual again once its row goes.
import assert from 'node:assert/strict';
import { metinVar, sunucudaBekle } from './adisyon_yardim.mjs';
import { test, tarayiciAc, PANEL } from './harness.mjs';
import { paneldeKaydol } from './yerel_dosya.mjs';

test('an order profile is made, timed, refused an empty window and made manual again', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { p: s, o, hatalar } = await paneldeKaydol(baglam);
    await s.goto(`${PANEL}/ayarlar/siparis-profilleri`);
    await s.click('[data-ekran="siparis-profilleri"] .kit-buton >> text=Oluştur');
    await s.fill('[data-sayfa="yeni-siparis-profili"] input', 'Gece paketi');
    await s.click('.kit-sheet button:has-text("Kaydet")');
    await s.waitForSelector('[data-ekran="siparis-profili"]', { timeout: 30000 });
    const [profil] = await sunucudaBekle(o, 'order_profilleri?select=id,tip,aktif,otomatik&ad=eq.Gece%20paketi', (r) => r.length === 1);
    assert.deepEqual([profil.tip, profil.aktif, profil.otomatik], ['genel', 1, 0]);

    // A night row and the take-away mode with a required customer.
    await s.click('button:has-text("Zaman ekle")');
    await s.fill('input[aria-label="Başlangıç"]', '22:00');
    await s.fill('input[aria-label="Bitiş"]', '02:00');
    await metinVar(s, 'Bitiş başlangıçtan önce: gece yarısını aşan zaman (ör. 22:00–02:00).');
    await s.click('[data-ekran="siparis-profili"] button:has-text("Gel-al")');
    await s.click('[aria-label="Müşteri zorunlu"]');
    await s.click('[data-ekran="siparis-profili"] button:has-text("Kaydet")');
    await s.waitForSelector('[data-ekran="siparis-profilleri"]', { timeout: 30000 });
    await metinVar(s, 'Her gün · 22:00–02:00');
    const [k] = await sunucudaBekle(o, `order_profilleri?select=otomatik,takeaway_modu,musteri_zorunlu&id=eq.${profil.id}`,
      (r) => r[0]?.otomatik === 1);
    assert.deepEqual(k, { otomatik: 1, takeaway_modu: 'gelal', musteri_zorunlu: 1 });
    const [z] = await o.rest('GET', `order_profili_zaman?select=gunler,baslangic_dk,bitis_dk,dogrudan_satis,masa_siparisi,aktif&profil_id=eq.${profil.id}`);
    assert.deepEqual(z, { gunler: 127, baslangic_dk: 1320, bitis_dk: 120, dogrudan_satis: 1, masa_siparisi: 1, aktif: 1 });

    // The same start and end is refused; without its row the profile is manual.
    await s.click(`[data-ekran="siparis-profilleri"] >> text=Gece paketi`);
    await s.waitForSelector('[data-ekran="siparis-profili"] .profil-zaman-satiri', { timeout: 30000 });
    await s.fill('input[aria-label="Bitiş"]', '22:00');
    await s.click('[data-ekran="siparis-profili"] button:has-text("Kaydet")');
    await metinVar(s, 'Başlangıç ve bitiş aynı olamaz.');
    await s.click('button:has-text("Tamam")');
    await s.click('.profil-zaman-satiri button:has-text("Kaldır")');
    await s.click('[data-ekran="siparis-profili"] button:has-text("Kaydet")');
    await s.waitForSelector('[data-ekran="siparis-profilleri"]', { timeout: 30000 });
    await metinVar(s, "POS'ta elle");
    await sunucudaBekle(o, `order_profili_zaman?select=id&profil_id=eq.${profil.id}&deleted_at=is.null`, (r) => r.length === 0);
    const [e] = await o.rest('GET', `order_profilleri?select=otomatik&id=eq.${profil.id}`);
    assert.equal(e.otomatik, 0);
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
