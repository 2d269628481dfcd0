// Accounting groups and tax in the management panel: a VAT rate whose code is
// taken is refused, a tax profile takes a dated rate change that is in force
// from today, an accounting group bound to that profile refuses a name that
// collides in Turkish lower case and gets a statistics tag, a product of the
// group shows the group's tag as inherited, and a saved combo of the group
// lists it too and stores a tag of its own.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, PANEL } from './harness.mjs';
import { paneldeKaydol } from './yerel_dosya.mjs';

const resim = (s, ad) => s.screenshot({ path: join(process.env.TABVELA_TEST_CIKTI ?? '.', `muhasebe-${ad}.png`), fullPage: true });
const metinVar = (s, m) => s.waitForFunction((x) => document.body.textContent.includes(x), m, { timeout: 30000 });
const bugun = () => {
  const d = new Date();
  return `${String(d.getDate()).padStart(2, '0')}.${String(d.getMonth() + 1).padStart(2, '0')}.${d.getFullYear()}`;
};

test('a dated VAT change, a unique rate code and group name, and a group\'s statistics tag', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const { o, isletme, p, hatalar } = await paneldeKaydol(baglam);

    // A rate: a taken code is refused in the sheet, a new one is stored.
    await o.rest('POST', 'vergi_oranlari', { business_id: isletme, kod: 'KDV10', ad: 'KDV %10', oran: 10, sira: 10 });
    await p.goto(`${PANEL}/ayarlar/vergi`);
    await p.waitForSelector('[data-ekran="vergi"] .k-sekme', { timeout: 30000 });
    await p.click('.k-sekme >> text=/Vergi oranları/');
    await p.waitForSelector('[data-ekran="vergi"] >> text=KDV %10', { timeout: 30000 });
    await p.click('[data-ekran="vergi"] .kit-buton >> text=Oran ekle');
    await p.fill('.vergi-orani-formu input[name="kod"]', 'kdv10');
    await p.fill('.vergi-orani-formu input[name="oran"]', '8');
    await p.fill('.vergi-orani-formu input[name="ad"]', 'İndirimli');
    await p.click('.kit-buton >> text=Kaydet');
    await metinVar(p, 'Bu kod kullanılıyor');
    await p.fill('.vergi-orani-formu input[name="kod"]', 'KDV8');
    await p.click('.kit-buton >> text=Kaydet');
    await p.waitForSelector('.vergi-orani-formu', { state: 'detached', timeout: 30000 });
    await p.waitForSelector('[data-ekran="vergi"] >> text=İndirimli', { timeout: 30000 });

    // A profile at 10 %, then a change to 8 % from today: the list shows 8 % now.
    await p.click('.k-sekme >> text=/Profiller/');
    await p.click('[data-ekran="vergi"] .kit-buton >> text=Oluştur');
    await p.click('.vergi-profili-formu .kit-cip >> text=%10');
    await p.fill('.vergi-profili-formu input[name="ad"]', 'Yemek');
    await p.click('.kit-buton >> text=Kaydet');
    await p.waitForSelector('.vergi-profili-formu', { state: 'detached', timeout: 30000 });
    await p.click('.vergi-profil-adi >> text=Yemek');
    await p.click('.vergi-profili-formu .kit-buton >> text=+ Oran değişikliği ekle');
    await p.click('.vergi-degisiklik-formu .kit-cip >> text=/İndirimli/');
    await p.fill('.vergi-degisiklik-formu input[name="baslangic"]', bugun());
    await p.fill('.vergi-degisiklik-formu input[name="kaynak"]', 'RG 17.12.2026');
    await p.click('.vergi-degisiklik-formu .kit-buton >> text=Ekle');
    await p.waitForSelector('.vergi-tarihli-satir', { timeout: 30000 });
    await metinVar(p, 'tarihli değişiklik geçerli (%8)');
    await resim(p, 'profil');
    await p.click('.kit-sheet-kapat');
    await p.waitForFunction(() => [...document.querySelectorAll('[data-ekran="vergi"] .k-satir')]
      .some((r) => r.textContent.includes('Yemek') && r.textContent.includes('%8')), null, { timeout: 30000 });

    // A group: a name colliding with the starter "Tatlılar" in Turkish lower case is refused; bound to the profile it is stored.
    await p.goto(`${PANEL}/ayarlar/muhasebe-grubu/yeni`);
    await p.waitForSelector('[data-ekran="muhasebe-grubu"] input[name="ad"]', { timeout: 30000 });
    await p.waitForFunction(() => document.body.textContent.includes('Yemek'), null, { timeout: 30000 });
    await p.fill('input[name="ad"]', ' TATLILAR');
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await metinVar(p, 'adında bir muhasebe grubu zaten var');
    await p.fill('input[name="ad"]', 'Çorbalar');
    await p.click('[data-ekran="muhasebe-grubu"] .kit-cip >> text=/Yemek/');
    await p.click('.katalog-editor-ayak .kit-buton >> text=Kaydet');
    await p.waitForURL(/\/ayarlar\/muhasebe-grubu\/(?!yeni)/, { timeout: 30000 });
    const [grup] = await o.rest('GET', 'muhasebe_gruplari?select=id,vergi_profili_id&ad=eq.Çorbalar');
    assert.ok(grup?.vergi_profili_id, 'the group is bound to the profile');

    // Its statistics tag: a category twice is refused, then one row is stored.
    await p.click('[data-ekran="muhasebe-grubu"] .kit-buton >> text=Kategorileri yönet');
    await p.waitForSelector('[data-sheet="istatistik"]');
    await p.fill('[data-sheet="istatistik"] input[aria-label="Kategori 1"]', 'Sıcaklık');
    await p.fill('[data-sheet="istatistik"] input[aria-label="Etiket 1"]', 'Sıcak');
    await p.click('[data-sheet="istatistik"] .kit-buton >> text=Satır ekle');
    await p.fill('[data-sheet="istatistik"] input[aria-label="Kategori 2"]', ' SICAKLIK');
    await metinVar(p, 'Bu kategori zaten yukarıda var');
    await p.click('.kit-sheet .kit-buton >> text=Kaydet');
    await metinVar(p, 'Aynı kategori iki satırda olamaz');
    await p.click('[data-sheet="istatistik"] .kit-buton >> text=Sil >> nth=1');
    await resim(p, 'istatistik');
    await p.click('.kit-sheet .kit-buton >> text=Kaydet');
    await p.waitForSelector('[data-sheet="istatistik"]', { state: 'detached', timeout: 30000 })
      .catch(async (e) => { await resim(p, 'istatistik-kaydedilmedi'); throw e; });
    await metinVar(p, '1 kategori bağlı');
    const baglar = await o.rest('GET', `muhasebe_grup_istatistik?select=kategori_id,deger_id&grup_id=eq.${grup.id}&deleted_at=is.null`);
    assert.equal(baglar.length, 1);
    assert.ok(baglar[0].deger_id, 'with its tag');

    // A product of the group inherits the tag and overrides nothing yet.
    const [urun] = await o.rest('POST', 'products', { business_id: isletme, ad: 'Mercimek', fiyat: 9000, tip: 'urun', aktif: 1,
      muhasebe_grup_id: grup.id }, { prefer: 'return=representation' });
    await p.goto(`${PANEL}/ayarlar/urun/${urun.id}`);
    await p.waitForSelector('[data-ekran="urun-sheet"] .k-sekme', { timeout: 30000 });
    await p.click('.k-sekme >> text=Raporlama');
    await p.waitForSelector('[data-kutu="istatistik"] >> text=Sıcaklık/Sıcak (grup)', { timeout: 30000 });
    await metinVar(p, 'Gruptan 1 · ürüne özel 0');

    // A combo of the group: a new one offers no sheet; a saved one lists the inherited tag and stores its own.
    await p.goto(`${PANEL}/ayarlar/combo/yeni`);
    await p.waitForSelector('[data-ekran="kombo"] .k-sekme', { timeout: 30000 });
    await p.click('.k-sekme >> text=Raporlama');
    await p.waitForSelector('[data-kutu="istatistik"] >> text=İstatistik grubu atanmadı.', { timeout: 30000 });
    assert.equal(await p.locator('[data-kutu="istatistik"] .kit-buton').count(), 0, 'no sheet before the first save');
    const [kombo] = await o.rest('POST', 'products', { business_id: isletme, ad: 'Çorba Menü', fiyat: 15000, tip: 'combo', aktif: 1,
      muhasebe_grup_id: grup.id }, { prefer: 'return=representation' });
    await p.goto(`${PANEL}/ayarlar/combo/${kombo.id}`);
    await p.waitForSelector('[data-ekran="kombo"] .k-sekme', { timeout: 30000 });
    await p.click('.k-sekme >> text=Raporlama');
    await p.waitForSelector('[data-kutu="istatistik"] >> text=Sıcaklık/Sıcak · gruptan devralındı', { timeout: 30000 });
    await p.click('[data-kutu="istatistik"] .kit-buton >> text=İstatistik kategorisi ata');
    await p.waitForSelector('[data-sheet="istatistik"]');
    await p.fill('[data-sheet="istatistik"] input[aria-label="Kategori 1"]', 'Mevsim');
    await p.fill('[data-sheet="istatistik"] input[aria-label="Etiket 1"]', 'Kış');
    await p.click('.kit-sheet .kit-buton >> text=Kaydet');
    await p.waitForSelector('[data-sheet="istatistik"]', { state: 'detached', timeout: 30000 });
    await p.waitForSelector('[data-kutu="istatistik"] >> text=Mevsim/Kış', { timeout: 30000 });
    await resim(p, 'kombo-istatistik');
    const komboBaglari = await o.rest('GET', `urun_istatistik?select=kategori_id,deger_id&product_id=eq.${kombo.id}&deleted_at=is.null`);
    assert.equal(komboBaglari.length, 1);
    assert.ok(komboBaglari[0].deger_id, 'with its tag');
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
});
