// What the bill-screen tests share: tapping a product, waiting for a text on
// the page, and polling the backend until its rows satisfy a test.
export const urun = (s, ad) => s.click(`.adisyon-urun:has(span:text-is("${ad}"))`);
export const metinVar = (s, m) => s.waitForFunction((x) => document.body.textContent.includes(x), m, { timeout: 30000 });

export async function sunucudaBekle(o, yol, kosul) {
  const son = Date.now() + 30000;
  for (;;) {
    const r = await o.rest('GET', yol);
    if (kosul(r)) return r;
    if (Date.now() > son) throw new Error(`${yol}: beklenen duruma gelmedi (${JSON.stringify(r).slice(0, 300)})`);
    await new Promise((c) => setTimeout(c, 250));
  }
}

// A printer in a print profile, and a kitchen centre that takes every line
// and prints through it. Ids are rows' keys across every business, so they
// carry the business's own; the ids come back as { yazici, profil, bag, merkez }.
export async function mutfakYazicisiKur(o, isletme) {
  const id = { yazici: `${isletme}-yz-1`, profil: `${isletme}-pr-1`, bag: `${isletme}-py-1`, merkez: `${isletme}-um-1` };
  await o.rest('POST', 'yazicilar', { id: id.yazici, business_id: isletme, ad: 'Mutfak yazıcısı', aktif: 1, sira: 0 });
  await o.rest('POST', 'yazdirma_profilleri', { id: id.profil, business_id: isletme, ad: 'Mutfak', kopya: 1, aktif: 1 });
  await o.rest('POST', 'yazdirma_profili_yazici', { id: id.bag, business_id: isletme, profil_id: id.profil,
    yazici_id: id.yazici, sira: 0 });
  await o.rest('POST', 'uretim_merkezleri', { id: id.merkez, business_id: isletme, ad: 'Mutfak', tum_kalemler: 1,
    yazdirma_profili_id: id.profil, sira: 0, updated_at: new Date().toISOString() });
  return id;
}
