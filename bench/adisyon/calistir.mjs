// Bill screen benchmark against a running tabvela-sunucu (make run, or the
// address given), in Chromium:
//  1. a tap on a product → its line painted on a 50-line bill, p50/p95,
//     beside the bare render of the same bill in the same run (a keypad
//     digit: the whole screen renders and patches, no write);
//  2. device A adds a line → device B's bill screen shows it, p50/p95 on
//     loopback (two browser profiles signed in to one account).
//   node bench/adisyon/calistir.mjs [adres] [turlar]
import assert from 'node:assert/strict';

const ADRES = process.argv[2] ?? 'http://127.0.0.1:8080';
const TUR = Number(process.argv[3] ?? 60);
const ISINMA = 5;
process.env.TABVELA_E2E_URL = ADRES;
process.env.TABVELA_BENCH = '1';  // the browser as shipped, not the tests' single tier
const { tarayiciAc, formlaKaydol, girisYap } = await import('../../tests/e2e/harness.mjs');
const { oturum, bekle, sorgu } = await import('../../tests/e2e/yerel_dosya.mjs');

const yuzdelik = (d, p) => { const s = [...d].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };
const ozet = (ad, d) => ({ ad, p50: +yuzdelik(d, 0.5).toFixed(1), p95: +yuzdelik(d, 0.95).toFixed(1), n: d.length });
const hazir = (s) => bekle(s, (d) => sorgu(d, "SELECT 1 FROM _senkron_durumu WHERE anahtar = 'hazir'").length === 1,
  { sure: 90000 });

const a = await tarayiciAc();
const b = await tarayiciAc();
try {
  const sa = await a.baglam.newPage();
  await sa.goto(`${ADRES}/login`);
  const { eposta, sifre } = await formlaKaydol(sa, { isletme: 'Ölçüm Lokanta' });
  await sa.waitForSelector('[data-cerceve="pos"]', { timeout: 30000 });
  const o = await oturum(sa);
  const [isletme] = await o.rest('GET', 'businesses?select=id');
  const [uye] = await o.rest('GET', 'business_members?select=user_id');
  const [masa] = await o.rest('GET', 'tables_?select=id&ad=eq.Masa%201');
  const [cay] = await o.rest('GET', 'products?select=id,ad,fiyat&ad=eq.%C3%87ay');
  // A bill of 50 different lines, written on the backend.
  const tab = `${isletme.id}-bench`;
  const simdi = new Date().toISOString();
  await o.rest('POST', 'tabs', [{ id: tab, business_id: isletme.id, table_id: masa.id, durum: 'acik', tip: 'masa',
    acan_user: uye.user_id, acildi_at: simdi }], { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', Array.from({ length: 50 }, (_, i) => ({ id: `${tab}-${i}`, business_id: isletme.id,
    tab_id: tab, urun_ad: `Kalem ${i + 1}`, birim_fiyat: 1000 + i, miktar: 1, durum: 'teslim', kdv_orani: 10,
    created_at: simdi, ekleyen_user: uye.user_id })), { prefer: 'return=minimal' });
  await hazir(sa);

  const sb = await b.baglam.newPage();
  await girisYap(sb, eposta, sifre);
  await hazir(sb);
  for (const s of [sa, sb]) {
    await s.goto(`${ADRES}/masa/${masa.id}`);
    await s.waitForFunction(() => document.querySelectorAll('.adisyon-satir').length >= 50, null, { timeout: 60000 });
  }
  await sa.click('.adisyon-tus-baslik');  // the keypad open, for the bare render's digit
  await sa.waitForSelector('[data-tus="7"]');

  // Both measured in the page: from the tap to the first frame after the
  // DOM shows the change.
  const olc = (secici, kosulKaynak) => sa.evaluate(async ({ secici, kosulKaynak }) => {
    const kosul = new Function(`return (${kosulKaynak})`)();
    const el = document.querySelector(secici);
    const bas = performance.now();
    el.click();
    await new Promise((r) => {
      const mo = new MutationObserver(() => { if (kosul()) { mo.disconnect(); r(); } });
      mo.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    await new Promise((r) => requestAnimationFrame(() => r()));
    return performance.now() - bas;
  }, { secici, kosulKaynak });
  const cayAdedi = () => sa.evaluate(() => [...document.querySelectorAll('.adisyon-satir')]
    .map((e) => e.textContent).find((t) => t.includes('× Çay')) ?? '');
  const ekle = [], ciplak = [];
  for (let i = 0; i < TUR + ISINMA; i++) {
    const once = await cayAdedi();
    const t = await olc(`.adisyon-urun[data-urun="${cay.id}"]`,
      `() => ([...document.querySelectorAll('.adisyon-satir')].map((e) => e.textContent).find((t) => t.includes('× Çay')) ?? '') !== ${JSON.stringify(once)}`);
    const d = await olc('[data-tus="7"]', `() => /7× sonraki ürün/.test(document.querySelector('.adisyon-tus-baslik')?.textContent ?? '')`);
    await sa.click('[data-tus="C"]');
    await sa.waitForFunction(() => /Miktar gir/.test(document.querySelector('.adisyon-tus-baslik')?.textContent ?? ''));
    if (i >= ISINMA) { ekle.push(t); ciplak.push(d); }
  }

  // A's add as B's screen shows it: B records when its Çay row changes, on the same clock.
  const cihazlar = [];
  for (let i = 0; i < TUR + ISINMA; i++) {
    const bekleB = sb.evaluate(() => new Promise((r) => {
      const metin = () => [...document.querySelectorAll('.adisyon-satir')].map((e) => e.textContent).find((t) => t.includes('× Çay')) ?? '';
      const once = metin();
      const mo = new MutationObserver(() => {
        if (metin() !== once) { mo.disconnect(); requestAnimationFrame(() => r(performance.timeOrigin + performance.now())); }
      });
      mo.observe(document.body, { subtree: true, childList: true, characterData: true });
    }));
    await new Promise((r) => setTimeout(r, 50));
    const bas = await sa.evaluate((id) => { const t = performance.timeOrigin + performance.now();
      document.querySelector(`.adisyon-urun[data-urun="${id}"]`).click(); return t; }, cay.id);
    const bitti = await bekleB;
    if (i >= ISINMA) cihazlar.push(bitti - bas);
  }
  const satir = await sa.$$eval('.adisyon-satir', (l) => l.length);
  assert.ok(satir >= 51, 'the bill kept its lines');
  const s1 = ozet('dokunuş → satır (50 satırlık hesap), ms', ekle);
  const s0 = ozet('çıplak çizim (aynı hesap, tuş), ms', ciplak);
  const s2 = ozet('A cihazı ekler → B cihazında görünür, ms', cihazlar);
  console.table([s1, s0, s2]);
  console.log(`oran (dokunuş / çıplak çizim): p50 ${(s1.p50 / s0.p50).toFixed(2)}, p95 ${(s1.p95 / s0.p95).toFixed(2)}`);
  console.log(`hedefler: dokunuş p95 ≤ 16 ms (${s1.p95}), cihazlar arası p50 ≤ 100 ms (${s2.p50})`);
} finally {
  await a.kapat();
  await b.kapat();
}
