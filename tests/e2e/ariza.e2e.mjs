// Faults between the till and the backend, in the browser: a captive portal
// that redirects the upload to its page, or answers it with its own 200 page,
// completes nothing; the change goes up once the real backend answers.
import assert from 'node:assert/strict';
import { test, tarayiciAc, ADRES } from './harness.mjs';
import { bosSayfa, dosyaOku, sorgu, bekle, kaydolVeEslen, yerelDegisiklik } from './yerel_dosya.mjs';

const kuyrukBos = (d) => sorgu(d, 'SELECT count(*) AS n FROM _yukleme_kuyrugu')[0].n === 0;

const PORTALLAR = [
  { ad: 'a redirect to the portal', cevap: { status: 302, headers: { location: `${ADRES}/portal-giris` }, body: '' } },
  { ad: 'the portal’s own 200 page', cevap: { status: 200, contentType: 'text/html', body: '<html><body>Wi-Fi girişi</body></html>' } },
];

for (const p of PORTALLAR) {
  test(`a captive portal’s answer (${p.ad}) leaves the change queued until the backend takes it`, async () => {
    const { baglam, kapat } = await tarayiciAc();
    try {
      const { s, o, isletme } = await kaydolVeEslen(baglam);
      await bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1);
      await s.close();
      const id = `${isletme}-portal`;
      await yerelDegisiklik(baglam, 'products', [{ id, business_id: isletme, ad: 'Portal', fiyat: 700 }]);

      // The portal answers every upload; a second attempt shows the first
      // one did not complete the queue.
      let denemeler = 0, portalSayfasi = 0, ikinci;
      const ikinciDeneme = new Promise((r) => { ikinci = r; });
      await baglam.route('**/portal-giris', (r) => { portalSayfasi++; return r.fulfill({ status: 200, contentType: 'text/html', body: '<html>Giriş</html>' }); });
      await baglam.route('**/rest/v1/products**', (r) => {
        if (r.request().method() === 'GET') return r.continue();
        if (++denemeler === 2) ikinci();
        return r.fulfill(p.cevap);
      });
      const s2 = await baglam.newPage();
      await s2.goto(`${ADRES}/`);
      await ikinciDeneme;
      assert.equal(portalSayfasi, 0, 'the redirect is never followed');
      assert.equal(kuyrukBos(await dosyaOku(s2)), false, 'still queued');
      assert.deepEqual(await o.rest('GET', `products?select=id&id=eq.${id}`), []);

      await baglam.unrouteAll({ behavior: 'ignoreErrors' });
      await bekle(s2, kuyrukBos, { ne: 'yükleme kuyruğu' });
      assert.deepEqual(await o.rest('GET', `products?select=id,fiyat&id=eq.${id}`), [{ id, fiyat: 700 }]);
      const b = await bosSayfa(baglam);
      assert.equal(sorgu(await dosyaOku(b), 'SELECT count(*) AS n FROM senkron_reddi')[0].n, 0, 'no refusal either');
      await b.close();
    } finally {
      await kapat();
    }
  });
}
