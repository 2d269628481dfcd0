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
