// The landed screens as a user sees them, in both palettes, on a phone and on
// a desktop: every button, field and list is drawn by the theme (never the
// browser's grey default), every text, typed or not, and the word mark read at
// 4.5:1 or better against what is really behind it, the panel's screens are
// dark in the dark palette (its frame stays light), and every till control a finger presses is at
// least 44 × 44.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test, tarayiciAc, formlaKaydol, git, ADRES, PANEL } from './harness.mjs';
import { bekle, oturum, sorgu } from './yerel_dosya.mjs';
import { adisyonAc, kapaliAdisyon } from './odeme_yardim.mjs';
import { sanalKipeAl, okcyeGonder } from './sanal_okc_yardim.mjs';
import { raporFisleri } from './rapor_yardim.mjs';

const GENISLIKLER = [['telefon', 390, 844], ['masaustu', 1366, 900]];
const cikti = (ad) => join(process.env.TABVELA_TEST_CIKTI ?? '.', ad);

// Runs in the page: a list of faults on what is on screen now.
function denetle() {
  const sorunlar = [];
  const renk = (t) => {
    const m = /rgba?\(([^)]+)\)/.exec(t ?? '');
    if (!m) return null;
    const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
    return { r, g, b, a };
  };
  const renkler = (t) => (t.match(/rgba?\([^)]+\)/g) ?? []).map(renk);
  const ustune = (u, a) => ({ r: u.r * u.a + a.r * (1 - u.a), g: u.g * u.a + a.g * (1 - u.a), b: u.b * u.a + a.b * (1 - u.a), a: 1 });
  const parlaklik = ({ r, g, b }) => {
    const k = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * k(r) + 0.7152 * k(g) + 0.0722 * k(b);
  };
  const oran = (x, y) => { const [a, b] = [parlaklik(x), parlaklik(y)].sort((p, q) => q - p); return (a + 0.05) / (b + 0.05); };
  const opaklik = (el) => { let o = 1; for (let n = el; n; n = n.parentElement) o *= Number(getComputedStyle(n).opacity); return o; };
  const ad = (el) => {
    let s = el.tagName.toLowerCase();
    if (el.className && typeof el.className === 'string') s += '.' + el.className.trim().split(/\s+/).join('.');
    const e = el.getAttribute('aria-label');
    if (e) s += `[${e}]`;
    return s;
  };
  // What lies under a point of el: the backgrounds of el and of everything
  // painted below it there, bottom first; a gradient gives each of its colours.
  // An open sheet's backdrop dims what lies under it on purpose: a text is
  // read against its own layer, not against sheets drawn over it.
  const zeminler = (el, x, y) => {
    const katman = el.closest('.kit-sheet');
    const yigin = document.elementsFromPoint(x, y).filter((n) => {
      const s = n.closest('.kit-sheet');
      return !s || s === katman || s.contains(katman);
    });
    let i = yigin.indexOf(el);
    if (i < 0) i = 0;  // el ignores the pointer (a hint over a field): what is under it
    let alt = [{ r: 255, g: 255, b: 255, a: 1 }];
    for (const n of yigin.slice(i).reverse()) {
      const cs = getComputedStyle(n);
      const o = opaklik(n);
      const katman = cs.backgroundImage.includes('gradient') ? renkler(cs.backgroundImage) : [renk(cs.backgroundColor)];
      const yeni = [];
      for (const z of alt)
        for (const k of katman) yeni.push(k && k.a > 0 ? ustune({ ...k, a: k.a * o }, z) : z);
      alt = yeni;
    }
    return alt;
  };
  const gorunur = (el) => {
    if (!el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) return null;
    const r = el.getBoundingClientRect();
    if (r.width < 1 || r.height < 1) return null;
    const x = r.left + r.width / 2, y = r.top + Math.min(r.height / 2, 12);
    if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) return null;
    return { x, y };
  };
  const yaziDenetle = (el, metin, yaziRengi, nokta) => {
    const y = renk(yaziRengi);
    if (!y || !nokta) return;
    const o = opaklik(el);
    for (const z of zeminler(el, nokta.x, nokta.y)) {
      const on = ustune({ ...y, a: y.a * o }, z);
      const k = oran(on, z);
      if (k < 4.5) {
        sorunlar.push(`"${metin.slice(0, 40)}" (${ad(el)}) ${k.toFixed(2)}:1, yazı ${yaziRengi} zemin rgb(${z.r.toFixed(0)}, ${z.g.toFixed(0)}, ${z.b.toFixed(0)})`);
        return;
      }
    }
  };

  // Texts of the page.
  const yuru = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = yuru.nextNode(); t; t = yuru.nextNode()) {
    const el = t.parentElement;
    const metin = t.textContent.trim();
    if (!metin || !el || el.closest('svg, noscript, script, style')) continue;
    const aralik = document.createRange();
    aralik.selectNodeContents(t);
    const d = [...aralik.getClientRects()].find((r) => r.width >= 1 && r.height >= 1);
    if (!d || !gorunur(el)) continue;
    const nokta = { x: d.left + Math.min(d.width / 2, 6), y: d.top + d.height / 2 };
    if (nokta.x < 0 || nokta.y < 0 || nokta.x >= innerWidth || nokta.y >= innerHeight) continue;
    // Scrolled out of its box (the rest of a long sheet): not on screen. A
    // text that ignores the pointer (a field's label) is found through the
    // nearest box that takes it.
    let alan = el;
    while (alan && getComputedStyle(alan).pointerEvents === 'none') alan = alan.parentElement;
    if (alan && !document.elementsFromPoint(nokta.x, nokta.y).includes(alan)) continue;
    yaziDenetle(el, metin, getComputedStyle(el).color, nokta);
  }

  // Controls: drawn by the theme, and their typed text or hint readable.
  const VARSAYILAN_ZEMIN = ['rgb(239, 239, 239)', 'rgb(240, 240, 240)', 'rgb(233, 233, 237)', 'rgb(107, 107, 107)', 'rgb(59, 59, 59)'];
  for (const el of document.querySelectorAll('button, input, select, textarea')) {
    if (el.type === 'hidden') continue;
    const nokta = gorunur(el);
    if (!nokta) continue;
    const cs = getComputedStyle(el);
    const n = ad(el);
    if (el.type === 'checkbox' || el.type === 'radio') {
      if (cs.accentColor === 'auto') sorunlar.push(`${n}: tarayıcının varsayılan işaret rengi`);
      continue;
    }
    if (!/\bLato\b/.test(cs.fontFamily)) sorunlar.push(`${n}: yazı tipi ${cs.fontFamily}`);
    if (cs.fontSize === '13.3333px') sorunlar.push(`${n}: tarayıcının varsayılan yazı boyu`);
    if (['inset', 'outset'].includes(cs.borderTopStyle)) sorunlar.push(`${n}: tarayıcının varsayılan kenarı (${cs.borderTopStyle})`);
    if (VARSAYILAN_ZEMIN.includes(cs.backgroundColor)) sorunlar.push(`${n}: tarayıcının varsayılan zemini ${cs.backgroundColor}`);
    if (el.tagName === 'INPUT' || el.tagName === 'TEXTAREA') {
      if (el.value) yaziDenetle(el, `${el.value} (yazılan)`, cs.color, nokta);
      else if (el.placeholder) {
        // A hint hidden on purpose (a field's label sits inside it until
        // focus) shows no text to read.
        const ipucu = getComputedStyle(el, '::placeholder').color;
        if (renk(ipucu)?.a !== 0) yaziDenetle(el, `${el.placeholder} (ipucu)`, ipucu, nokta);
      }
    } else if (el.tagName === 'SELECT') {
      yaziDenetle(el, el.selectedOptions[0]?.textContent ?? '', cs.color, nokta);
    }
  }
  // The word mark is drawn, not written: its strokes are read like a text.
  const hex = (h) => {
    const m = /^#([0-9a-f]{6})$/i.exec(h ?? '');
    return m && { r: parseInt(m[1].slice(0, 2), 16), g: parseInt(m[1].slice(2, 4), 16), b: parseInt(m[1].slice(4), 16), a: 1 };
  };
  for (const svg of document.querySelectorAll('.logo > svg:last-child')) {
    const nokta = gorunur(svg);
    if (!nokta) continue;
    for (const g of svg.querySelectorAll('g[stroke]')) {
      const y = hex(g.getAttribute('stroke'));
      for (const z of zeminler(svg, nokta.x, nokta.y)) {
        const k = y && oran(y, z);
        if (!y || k < 4.5) {
          sorunlar.push(`logo ${g.getAttribute('class')} ${y ? k.toFixed(2) + ':1' : 'rengi okunmuyor'}, çizgi ${g.getAttribute('stroke')} zemin rgb(${z.r.toFixed(0)}, ${z.g.toFixed(0)}, ${z.b.toFixed(0)})`);
          break;
        }
      }
    }
  }
  return sorunlar;
}

// Runs in the page: till controls a finger presses that are smaller than
// 44 × 44 where they can be pressed now (a control under a sheet cannot).
// A box inside a label is pressed through the label. The amount keypad's
// quick amounts share a narrow keypad's row in equal parts: their width is
// the keypad's own, their height still counts.
function dokunmaDenetle() {
  const PAYLI_GENISLIK = '.kit-tus-hizli-tus';
  const sorunlar = [];
  const secici = 'button, a[href], input[type=checkbox], input[type=radio], [role=button], [role=checkbox], [role=switch], [role=tab], [data-h-click]';
  for (let el of document.querySelectorAll(secici)) {
    if (el.matches('input') && el.closest('label')) el = el.closest('label');
    if (!el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) continue;
    const r = el.getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    if (r.width < 1 || r.height < 1 || x < 0 || y < 0 || x >= innerWidth || y >= innerHeight) continue;
    const ust = document.elementFromPoint(x, y);
    if (ust && !el.contains(ust) && !ust.contains(el)) continue;
    if ((Math.round(r.width) < 44 && !el.matches(PAYLI_GENISLIK)) || Math.round(r.height) < 44) {
      const metin = (el.getAttribute('aria-label') || el.textContent || '').trim().slice(0, 30);
      sorunlar.push(`"${metin}" (${el.tagName.toLowerCase()}.${String(el.className).trim().split(/\s+/).join('.')}) ${r.width.toFixed(0)} × ${r.height.toFixed(0)}`);
    }
  }
  return sorunlar;
}

// Runs in the page: surfaces (at least 44 × 44, mostly opaque) whose
// background is light, for the dark palette. A receipt's preview shows its
// paper; the panel's frame (top bar and side menu) keeps the light palette.
function aciklariBul() {
  const KAGIT = '.fis-onizleme, .ust-bar, [data-cekmece]';
  const sorunlar = [];
  const k = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
  for (const el of document.body.querySelectorAll('*')) {
    if (el.closest(`svg, img, canvas, ${KAGIT}`)) continue;
    const m = /rgba?\(([^)]+)\)/.exec(getComputedStyle(el).backgroundColor);
    if (!m) continue;
    const [r, g, b, a = 1] = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
    if (a < 0.5) continue;
    const d = el.getBoundingClientRect();
    if (d.width < 44 || d.height < 44 || d.right <= 0 || d.bottom <= 0 || d.left >= innerWidth || d.top >= innerHeight) continue;
    if (!el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true })) continue;
    if (0.2126 * k(r) + 0.7152 * k(g) + 0.0722 * k(b) > 0.5)
      sorunlar.push(`${el.tagName.toLowerCase()}.${String(el.className).trim().split(/\s+/).join('.')} açık zemin rgb(${r}, ${g}, ${b})`);
  }
  return sorunlar;
}

// Runs in the page: a tab broken over two lines or reaching past a strip
// that cannot scroll, a product list cell whose text is cut (other lists
// shorten long names on purpose), and an amount broken over two lines.
function kesikleriBul() {
  const sorunlar = [];
  const satirSayisi = (dugum) => {
    const aralik = document.createRange();
    aralik.selectNodeContents(dugum);
    return new Set([...aralik.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
  };
  for (const el of document.querySelectorAll('.k-sekme')) {
    const serit = el.parentElement;
    if (!el.checkVisibility()) continue;
    const tasar = el.getBoundingClientRect().right > serit.getBoundingClientRect().right + 1
      && getComputedStyle(serit).overflowX === 'visible';
    if (satirSayisi(el) > 1 || tasar) sorunlar.push(`"${el.textContent.trim()}" sekmesi kesik`);
  }
  for (const el of document.querySelectorAll('.urun-tablosu .k-hucre')) {
    if (el.checkVisibility() && el.scrollWidth > el.clientWidth + 1) sorunlar.push(`"${el.textContent.trim()}" kesik`);
  }
  const yuru = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let t = yuru.nextNode(); t; t = yuru.nextNode()) {
    if (!/\d ₺$/.test(t.textContent.trim()) || !t.parentElement.checkVisibility()) continue;
    if (satirSayisi(t) > 1) sorunlar.push(`"${t.textContent.trim()}" iki satıra bölünmüş`);
  }
  return sorunlar;
}

async function bak(s, ekran, palet, genislik, sorunlar) {
  // Transitions settle first (the drawer slides in), so colours are final;
  // endless ones (a keypad's blinking caret, a spinner) never finish.
  await s.waitForTimeout(0);
  await s.evaluate(() => Promise.all(document.getAnimations()
    .filter((a) => a.effect?.getComputedTiming().endTime !== Infinity)
    .map((a) => a.finished.catch(() => {}))));
  await s.screenshot({ path: cikti(`tema-${palet}-${genislik}-${ekran}.png`) });
  for (const x of await s.evaluate(denetle)) sorunlar.push(`${palet} ${genislik} ${ekran}: ${x}`);
  // The till's controls take a finger; the panel's take a pointer.
  const panelde = s.url().startsWith(PANEL);
  if (!panelde) for (const x of await s.evaluate(dokunmaDenetle)) sorunlar.push(`${palet} ${genislik} ${ekran}: küçük hedef ${x}`);
  if (panelde && palet === 'koyu') for (const x of await s.evaluate(aciklariBul)) sorunlar.push(`${palet} ${genislik} ${ekran}: ${x}`);
  if (panelde) for (const x of await s.evaluate(kesikleriBul)) sorunlar.push(`${palet} ${genislik} ${ekran}: ${x}`);
}

// Screens before sign-in and the till's frame, in one palette.
async function tezgahGez(palet, sorunlar) {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await baglam.addInitScript((p) => localStorage.setItem('tabvela.tema', p), palet);
    const s = await baglam.newPage();
    const hatalar = [];
    s.on('pageerror', (e) => hatalar.push(e.message));
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/login`);
      await s.waitForSelector('[data-ekran="login"] .giris-form', { timeout: 30000 });
      await s.fill('[aria-label="E-posta"]', 'kasiyer@ornek.co');
      await s.fill('[aria-label="Şifre"]', 'gizli-sifre-7');
      await bak(s, 'giris', palet, genislik, sorunlar);
      await s.click('.giris-kayda');
      await s.waitForSelector('.giris-form[data-kip="kayit"]');
      await s.fill('[aria-label="İşletme Adı"]', 'Deneme Lokanta');
      await s.fill('[aria-label="E-posta"]', 'kasiyer@ornek.co');
      await bak(s, 'kayit', palet, genislik, sorunlar);
    }
    await s.goto(`${ADRES}/login`);
    await formlaKaydol(s);
    // Loaded once after the sign-up, so the start routing is over before the
    // walk moves inside the app.
    await s.goto(`${ADRES}/gorunum`);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await git(s, `${ADRES}/gorunum`);
      await s.waitForSelector('[data-ekran="gorunum"]', { timeout: 30000 });
      await bak(s, 'gorunum', palet, genislik, sorunlar);
      await s.click('[aria-label="Menü"]');
      await s.waitForSelector('[data-cekmece="acik"]');
      await s.fill('[aria-label="Ara"]', 'kasa');
      await bak(s, 'cekmece', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/boyle-bir-sayfa-yok`);
      await s.waitForSelector('[data-ekran="bulunamadi"]', { timeout: 30000 });
      await bak(s, 'bulunamadi', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/`);
      await s.waitForSelector('[data-cerceve]', { timeout: 30000 });
      await bak(s, 'baslangic', palet, genislik, sorunlar);
      // The start screen may be the tables already.
      await git(s, `${ADRES}/masalar`, { ayniEkran: true });
      await s.waitForSelector('[data-ekran="masalar"] .masa-karti', { timeout: 30000 });
      await bak(s, 'masalar', palet, genislik, sorunlar);
      // A phone's table grid fills the width: three cards to a row, edge to edge.
      const sira = await s.evaluate(() => {
        const k = [...document.querySelectorAll('.masa-karti')].map((e) => e.getBoundingClientRect());
        const ilk = k.filter((r) => Math.abs(r.top - k[0].top) < 1);
        return { adet: ilk.length, bos: Math.round(innerWidth - Math.max(...ilk.map((r) => r.right))) };
      });
      if (genislik === 'telefon' && (sira.adet !== 3 || sira.bos > 14))
        sorunlar.push(`${palet} ${genislik} masalar: ilk sırada ${sira.adet} kart, sağda ${sira.bos} px boş`);
      await git(s, `${ADRES}/satis`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await bak(s, 'satis', palet, genislik, sorunlar);
      // A row's sheet with its operations, over the bill; on a phone the
      // menu pane with its top strip first.
      if (genislik === 'telefon') {
        await s.click('button:has-text("Ürün ekle")');
        await s.waitForSelector('button:has-text("Menüyü kapat")');
        await bak(s, 'urun-menusu', palet, genislik, sorunlar);
      }
      await s.click('.adisyon-urun:has(span:text-is("Çay"))');
      if (genislik === 'telefon') await s.click('button:has-text("Menüyü kapat")');
      await s.locator('[data-satir]').first().click();
      await s.waitForSelector('.eylem-sayfasi');
      await bak(s, 'satir-sayfasi', palet, genislik, sorunlar);
      await git(s, `${ADRES}/kds`);
      await s.waitForSelector('[data-ekran="kds"]', { timeout: 30000 });
      await bak(s, 'kds', palet, genislik, sorunlar);
      await git(s, `${ADRES}/vardiya`);
      await s.waitForFunction(() => document.body.textContent.includes('Bu pencerede tahsilat yok'), null, { timeout: 30000 });
      await s.click('[aria-label="Tahsilat bilgisi"]');
      await bak(s, 'vardiya', palet, genislik, sorunlar);
    }
    // The payment screen of a bill with seats, opened once the screens above
    // are walked (so the tables screen shows no open bill): its list (or
    // panels), the split by seats, and a cash method's step with the quick
    // amounts.
    const o = await oturum(s);
    const [isletme] = await o.rest('GET', 'businesses?select=id');
    const tab = `${isletme.id}-tema-odeme`;
    await adisyonAc(s, o, isletme.id, tab, [{ urun_ad: 'Çay', birim_fiyat: 4000, koltuk: 1 },
      { urun_ad: 'Su', birim_fiyat: 2000, koltuk: 2 }, { urun_ad: 'Türk kahvesi', birim_fiyat: 3000, miktar: 2 }]);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/odeme/${tab}`);
      await s.waitForSelector('[data-ekran="odeme"] >> text=Ödeme yöntemleri', { timeout: 30000 });
      await bak(s, 'odeme', palet, genislik, sorunlar);
      if (genislik === 'telefon') {
        await s.click('.ust-sag-link:text-is("Böl")');
        await s.waitForSelector('[data-bolme]');
      }
      await s.click('[data-cip="mod-koltuk"]');
      await s.click('[data-cip="koltuk-1"]');
      await bak(s, 'odeme-bol', palet, genislik, sorunlar);
      if (genislik === 'telefon') await s.click('button:has-text("Ödemeye geç")');
      await s.click('[data-cip^="yontem-"]');
      await s.waitForSelector('[data-cip^="hizli-"]');
      await bak(s, 'odeme-nakit', palet, genislik, sorunlar);
    }
    // The same bill on its table's screen: the quick pay sheet and the
    // close without payment.
    const [{ table_id: masa }] = await o.rest('GET', `tabs?select=table_id&id=eq.${tab}`);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
      await bak(s, 'adisyon', palet, genislik, sorunlar);
      if (genislik === 'telefon') {
        await s.click('button:has-text("Aksiyonlar")');
        await s.click('[data-eylem="Hızlı öde"]');
      } else {
        const dugme = s.locator('button:has-text("Hızlı Öde")');
        if (!(await dugme.isVisible())) await s.click('.adisyon-tus-baslik');
        await dugme.click();
      }
      await s.waitForSelector('[data-sayfa="hizli-ode"]');
      await bak(s, 'hizli-ode', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
      await s.click('button:has-text("Aksiyonlar")');
      await s.click('[data-eylem="Hesap ikramı"]');
      await s.waitForFunction(() => document.body.textContent.includes('tahsilatsız kapatılacak. Nedeni?'), null, { timeout: 30000 });
      await bak(s, 'hesap-ikrami', palet, genislik, sorunlar);
      // The selection mode over every row, and its complimentary sheet.
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
      await s.click('[data-secim-ac] button');
      await s.click('[data-bolum="secim-bari"] [data-secim-eylem="Tümünü seç"] button');
      await s.waitForSelector('[data-satir][aria-pressed="true"]');
      await bak(s, 'secim-modu', palet, genislik, sorunlar);
      await s.click('[data-bolum="secim-bari"] [data-secim-eylem="İkram"] button');
      await s.waitForSelector('[data-sayfa="ikram-secimi"]');
      await bak(s, 'ikram-secimi', palet, genislik, sorunlar);
    }
    // The option sheet of a product with two groups, with a second unit.
    const yaz = (tablo, satirlar) => o.rest('POST', tablo, satirlar.map((r) => ({ business_id: isletme.id, ...r })),
      { prefer: 'return=minimal' });
    const sid = (ad) => `${isletme.id}-tema-${ad}`;
    await yaz('products', [{ id: sid('tost'), ad: 'Tost', fiyat: 6000, kdv_orani: 10, prep_station: 'mutfak', tip: 'urun', aktif: 1 }]);
    await yaz('modifier_gruplari', [{ id: sid('peynir'), ad: 'Peynir', min_secim: 1, max_secim: 1, sira: 0, aktif: 1 },
      { id: sid('sos'), ad: 'Sos', min_secim: 0, max_secim: 2, sira: 1, aktif: 1 }]);
    await yaz('modifier_secenekleri', [
      { id: sid('kasar'), grup_id: sid('peynir'), ad: 'Kaşar', fiyat_farki: 500, varsayilan: 1, sira: 0, aktif: 1 },
      { id: sid('ketcap'), grup_id: sid('sos'), ad: 'Ketçap', fiyat_farki: 0, varsayilan: 0, sira: 0, aktif: 1 }]);
    await yaz('urun_modifier_gruplari', [{ id: sid('tost-peynir'), product_id: sid('tost'), grup_id: sid('peynir'), sira: 0 },
      { id: sid('tost-sos'), product_id: sid('tost'), grup_id: sid('sos'), sira: 1 }]);
    await bekle(s, (d) => sorgu(d, `SELECT 1 FROM urun_modifier_gruplari WHERE id = '${sid('tost-sos')}'`).length === 1);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
      if (genislik === 'telefon') await s.click('button:has-text("Ürün ekle")');
      await s.click('.adisyon-urun:has(span:text-is("Tost"))');
      await s.click('[data-sayfa="secenek"] .kit-buton:has-text("Aynısından ekle")');
      await s.waitForSelector('[data-sayfa="secenek"] [data-kalem="2"]');
      await bak(s, 'secenek-sayfasi', palet, genislik, sorunlar);
    }
    // The customer desk (its list, a prepaid customer's profile, the refund
    // form) and, on the same table's bill, the customer sheet and the picker.
    const mu = `${isletme.id}-tema-mu`;
    await o.rest('POST', 'musteriler', [{ id: mu, business_id: isletme.id, ad: 'Selin', soyad: 'Kaya', tel: '5550001122',
      eposta: 'selin@ornek.co', sehir: 'İzmir', aktif: 1 }], { prefer: 'return=minimal' });
    await o.rest('POST', 'cari_tahsilat', [{ id: `${mu}-c1`, business_id: isletme.id, musteri_id: mu, tutar: 5000,
      yontem: 'nakit', amac: 'kapora' }], { prefer: 'return=minimal' });
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await git(s, `${ADRES}/musteri`);
      await s.waitForSelector(`[data-ekran="musteri"] [data-musteri="${mu}"]`, { timeout: 30000 });
      await bak(s, 'musteri', palet, genislik, sorunlar);
      await s.click(`[data-musteri="${mu}"] button.musteri-sec`);
      await s.waitForSelector('[data-bakiye="on-odeme"]', { timeout: 30000 });
      await s.waitForSelector('[data-bolum="son-hareketler"] [data-kaynak="kapora"]', { timeout: 30000 });
      await bak(s, 'musteri-profili', palet, genislik, sorunlar);
      await s.click('button:has-text("Bakiye iadesi")');
      await s.waitForSelector('text=Kalan bakiye 50,00 ₺');
      await bak(s, 'bakiye-iadesi', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.waitForSelector('[data-ekran="adisyon"] [data-satir]', { timeout: 30000 });
      await s.click('[data-musteri-cipi] button');
      await s.waitForSelector('[data-musteri-ata]');
      await bak(s, 'musteri-bilgileri', palet, genislik, sorunlar);
      await s.click('[data-musteri-ata] button');
      await s.waitForSelector(`[data-musteri-sec="katman"] [data-musteri="${mu}"]`, { timeout: 30000 });
      await bak(s, 'musteri-sec', palet, genislik, sorunlar);
    }
    // A bill closed today on the three receipt screens, with the receipt's
    // actions sheet and the tip correction sheet.
    const kapali = `${isletme.id}-tema-kapali`;
    await kapaliAdisyon(s, o, isletme.id, kapali);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/fisler`);
      await s.waitForSelector(`[data-fis="${kapali}"] >> text=Mali fiş değildir`, { timeout: 30000 });
      await bak(s, 'fisler', palet, genislik, sorunlar);
      await s.click('[data-ekran="fisler"] button:has-text("Fiş işlemleri")');
      await s.waitForSelector('[data-islem="kopya"]');
      await bak(s, 'fis-islemleri', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/odemeler`);
      await s.waitForSelector(`[data-bahsis="${kapali}"]`, { timeout: 30000 });
      await bak(s, 'odemeler', palet, genislik, sorunlar);
      await s.click(`[data-bahsis="${kapali}"]`);
      await s.waitForSelector('[data-bahsis-satir="bahsis"]');
      await bak(s, 'bahsis-degistir', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/kapali`);
      await s.waitForSelector(`[data-ekran="kapali"] [data-tab="${kapali}"]`, { timeout: 30000 });
      await bak(s, 'kapali', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/odeme/${kapali}`);
      await s.waitForSelector('[data-kart="elle-fis"] >> text=Mali fiş eşlenmedi', { timeout: 30000 });
      await bak(s, 'odeme-elle-fis', palet, genislik, sorunlar);
    }
    // A direct sale's group order (its sheet of tables) and a delivery
    // order's cancel reason.
    const [profil] = await o.rest('GET', 'pos_yapilandirmalari?select=id&varsayilan=eq.1');
    await o.rest('PATCH', `pos_yapilandirmalari?id=eq.${profil.id}`, { grup_siparis_aktif: 1 });
    const cayEkle = async (genislik) => {
      if (genislik === 'telefon') await s.click('button:has-text("Ürün ekle")');
      await s.click('.adisyon-urun:has(span:text-is("Çay"))');
      if (genislik === 'telefon') await s.click('button:has-text("Menüyü kapat")');
    };
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/satis`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await cayEkle(genislik);
      await s.click('[data-grup-cipi] button', { timeout: 30000 });
      await s.waitForSelector('[data-sayfa="grup-masasi"]');
      await bak(s, 'grup-masasi', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/paket/${isletme.id}-tema-paket-${genislik}?tip=paket`);
      await s.waitForSelector('[data-ekran="adisyon"]', { timeout: 30000 });
      await cayEkle(genislik);
      await s.click('[data-bolum="ust"] button:has-text("Aksiyonlar")');
      await s.click('[data-eylem="Siparişi iptal et"]');
      await s.waitForSelector('text=Paket iptal');
      await bak(s, 'paket-iptal', palet, genislik, sorunlar);
    }
    // The virtual register's cashier screen with a waiting basket chosen.
    await sanalKipeAl(o, isletme.id);
    await okcyeGonder(o, isletme.id, `${isletme.id}-tema-sanal`, [{ urun_ad: 'Çay', birim_fiyat: 4000 }]);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/sanal-okc`);
      await s.locator('[data-sepet]').first().click({ timeout: 30000 });
      await s.waitForSelector('[data-kalan]');
      await bak(s, 'sanal-okc', palet, genislik, sorunlar);
    }
    // The fiscal branch: the register's methods on the payment screen, the
    // waiting panel of the bill on the register, the invoice request from the
    // bill screen, the fiscal queue and this device's register choice.
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      await s.goto(`${ADRES}/odeme/${tab}`);
      await s.click('[data-cip^="okc-yontem-"]', { timeout: 30000 });
      await s.waitForSelector('[data-okc-bilgi]');
      await bak(s, 'odeme-okc', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/odeme/${isletme.id}-tema-sanal`);
      await s.waitForSelector('.okc-paneli[data-okc-ton="hazir"]', { timeout: 30000 });
      await bak(s, 'okc-bekleme', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/masa/${masa}`);
      await s.click('[data-bolum="ust"] button:has-text("Aksiyonlar")', { timeout: 30000 });
      await s.click('[data-eylem="Müşteri fatura istiyor"]');
      await s.waitForSelector('[data-sayfa="fatura-talebi"]');
      await bak(s, 'fatura-talebi', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/mali-fisler`);
      await s.waitForSelector('[data-ekran="mali-fisler"]', { timeout: 30000 });
      await s.click('[data-ekran="mali-fisler"] button:has-text("Tümü")');
      await s.waitForSelector('[data-belge]', { timeout: 30000 });
      await bak(s, 'mali-fisler', palet, genislik, sorunlar);
      await s.goto(`${ADRES}/okc-terminal`);
      await s.waitForSelector('[data-okc-secimi] [data-cip="okc-kullan"]', { timeout: 30000 });
      await bak(s, 'okc-terminal', palet, genislik, sorunlar);
    }
    assert.deepEqual(hatalar, []);
  } finally {
    await kapat();
  }
}

// The management panel's staff screens, in one palette.
async function panelGez(palet, sorunlar) {
  const { baglam, kapat } = await tarayiciAc();
  try {
    await baglam.addInitScript((p) => localStorage.setItem('tabvela.tema', p), palet);
    const s = await baglam.newPage();
    await s.goto(`${PANEL}/login`);
    await formlaKaydol(s, { isletme: 'Liman Kahvesi' });
    await s.goto(`${PANEL}/ayarlar/kullanicilar`);
    const o = await oturum(s);
    const [urun] = await o.rest('GET', 'products?select=id&tip=eq.urun&order=ad&limit=1');
    // An automatic take-away profile with one time row, for its editor.
    const [isletme] = await o.rest('GET', 'businesses?select=id&limit=1');
    const profil = `${isletme.id}-tema-profil`;
    await o.rest('POST', 'order_profilleri', { id: profil, business_id: isletme.id, ad: 'Akşam paketi', tip: 'genel',
      otomatik: 1, oncelik: 0, aktif: 1, takeaway_modu: 'paket', musteri_zorunlu: 1 });
    await o.rest('POST', 'order_profili_zaman', { id: `${profil}-z`, business_id: isletme.id, profil_id: profil, gunler: 31,
      baslangic_dk: 22 * 60, bitis_dk: 2 * 60, dogrudan_satis: 1, masa_siparisi: 0, aktif: 1 });
    await raporFisleri(o, isletme.id);
    for (const [genislik, w, h] of GENISLIKLER) {
      await s.setViewportSize({ width: w, height: h });
      for (const [ekran, yol, metin] of [
        ['kullanicilar', '/ayarlar/kullanicilar', 'Her kişi bir yetki grubuna aittir'],
        ['kullanici-yeni', '/ayarlar/kullanici/yeni', 'Yetki grubu'],
        ['grup-yeni', '/ayarlar/roller/yeni', '[data-ekran="grup-yeni"]'],
        ['urun-listesi', '/ayarlar/urun-listesi', '[data-ekran="urun-listesi"]'],
        ['urun-yeni', '/ayarlar/urun/yeni', '[data-ekran="urun-sheet"]'],
        ['secenek-grubu-yeni', '/ayarlar/secenek-grubu/yeni', '[data-ekran="secenek-grubu"] .k-sekme'],
        ['secenek-yeni', '/ayarlar/secenek/yeni', '[data-ekran="secenek"] .k-sekme'],
        ['urun-grubu-yeni', '/ayarlar/urun-grubu/yeni', '[data-ekran="urun-grubu"] .k-sekme'],
        ['kombo-yeni', '/ayarlar/combo/yeni', '[data-ekran="kombo"] .k-sekme'],
        ['uretim-talimatlari', '/ayarlar/uretim-talimatlari', '[data-ekran="uretim-talimatlari"] .k-sekme'],
        ['uretim-talimati-yeni', '/ayarlar/uretim-talimati/yeni', '[data-ekran="uretim-talimati"] input[name="ad"]'],
        ['muhasebe-gruplari', '/ayarlar/muhasebe-gruplari', '[data-ekran="muhasebe-gruplari"] .muhasebe-grubu-adi'],
        ['muhasebe-grubu-yeni', '/ayarlar/muhasebe-grubu/yeni', '[data-ekran="muhasebe-grubu"] input[name="ad"]'],
        ['vergi', '/ayarlar/vergi', '[data-ekran="vergi"] .vergi-ruhsat-secenegi'],
        ['menuler', '/ayarlar/menuler', '[data-ekran="menuler"]'],
        ['baski-isleri', '/ayarlar/baski-isleri', 'Mutfak biletleri ve fişler için açılan baskı işleri'],
        ['yazicilar', '/ayarlar/yazicilar', 'Mekândaki her fiş ve mutfak yazıcısı burada tanımlanır.'],
        ['yazdirma-profilleri', '/ayarlar/yazdirma-profilleri', 'Fişi ve üretim biletini hangi yazıcının basacağını profil belirler.'],
        ['uretim-merkezleri', '/ayarlar/uretim-merkezleri', 'Sipariş biletlerinin hazırlandığı noktalar ve onlara bakan mutfak ekranları.'],
        ['kasa-cekmeceleri', '/ayarlar/kasa-cekmeceleri', 'Nakdin tutulduğu çekmeceler'],
        ['fis-sablonu', '/ayarlar/fis-sablonu', '[data-ekran="fis-sablonu"]'],
        ['iptal-sebepleri', '/ayarlar/iptal-sebepleri', 'Aktif iptal sebebi yok — garson kalem iptal edemez.'],
        ['siparis-profilleri', '/ayarlar/siparis-profilleri', 'Pzt, Sal, Çar, Per, Cum · 22:00–02:00'],
        ['siparis-profili', `/ayarlar/siparis-profilleri/${profil}`, '[data-ekran="siparis-profili"] .profil-gece-notu'],
        ['panel', '/panel', '[data-ekran="panel"] .bar-grafik'],
        ['satis-ozeti', '/satis-ozeti', '[data-ekran="satis-ozeti"] .dokum-satir'],
        ['satis-raporu', '/satis-raporu', '[data-ekran="satis-raporu"] .kirilim-satir'],
        ['saatlik-satis', '/saatlik-satis', '[data-ekran="saatlik-satis"] .isi-haritasi'],
      ]) {
        await git(s, `${PANEL}${yol}`);
        await s.waitForFunction((m) => (m.startsWith('[') ? document.querySelector(m) : document.body.textContent.includes(m)), metin, { timeout: 30000 });
        await bak(s, ekran, palet, genislik, sorunlar);
      }
      // The new order profile's sheet over the list.
      await git(s, `${PANEL}/ayarlar/siparis-profilleri`);
      await s.click('[data-ekran="siparis-profilleri"] .kit-buton >> text=Oluştur');
      await s.waitForSelector('[data-sayfa="yeni-siparis-profili"] input', { timeout: 30000 });
      await bak(s, 'yeni-siparis-profili', palet, genislik, sorunlar);
      // The option-group sheet over a starter product's editor, and the
      // option sheet over both.
      await git(s, `${PANEL}/ayarlar/urun/${urun.id}`);
      await s.waitForSelector('[data-ekran="urun-sheet"] .kit-buton:has-text("Seçenek grubu oluştur")', { timeout: 30000 });
      await s.click('.kit-buton >> text=Seçenek grubu oluştur');
      await s.waitForSelector('[data-sheet="secenek-grubu"] input[name="ad"]', { timeout: 30000 });
      await bak(s, 'secenek-grubu-sheet', palet, genislik, sorunlar);
      await s.click('[data-sheet="secenek-grubu"] .kit-buton >> text=+ Yeni seçenek oluştur');
      await s.waitForSelector('[data-sheet="secenek"] input[name="ad"]', { timeout: 30000 });
      await bak(s, 'secenek-sheet', palet, genislik, sorunlar);
      // The sidebar: pinned on a desktop, a drawer on the phone.
      if (genislik === 'telefon') {
        await git(s, `${PANEL}/ayarlar/urun-listesi`);
        await s.click('[aria-label="Menü"]');
        await s.waitForSelector('[data-cekmece="acik"]');
        await bak(s, 'panel-cekmece', palet, genislik, sorunlar);
      }
      // The statistics tag sheet over a starter group's editor, on the phone,
      // where no frame text stays under the sheet's dimmed backdrop.
      if (genislik !== 'telefon') continue;
      await s.goto(`${PANEL}/ayarlar/muhasebe-gruplari`);
      await s.click('[data-ekran="muhasebe-gruplari"] .muhasebe-grubu-adi >> text=Tatlılar');
      await s.click('[data-ekran="muhasebe-grubu"] .kit-buton >> text=Kategorileri yönet');
      await s.waitForSelector('[data-sheet="istatistik"] input[aria-label="Kategori 1"]', { timeout: 30000 });
      await bak(s, 'istatistik-sheet', palet, genislik, sorunlar);
    }
  } finally {
    await kapat();
  }
}

for (const palet of ['acik', 'koyu']) {
  test(`the landed screens are drawn by the theme and readable (${palet})`, async () => {
    const sorunlar = [];
    await tezgahGez(palet, sorunlar);
    await panelGez(palet, sorunlar);
    assert.deepEqual(sorunlar, []);
  });
}

test('choosing a palette on /gorunum recolours the page at once', async () => {
  const { baglam, kapat } = await tarayiciAc();
  try {
    const s = await baglam.newPage();
    await s.goto(`${ADRES}/login`);
    await formlaKaydol(s);
    await s.goto(`${ADRES}/gorunum`);
    await s.waitForSelector('[data-ekran="gorunum"]', { timeout: 30000 });
    const zemin = () => s.evaluate(() => getComputedStyle(document.querySelector('.uygulama')).backgroundColor);
    const yazi = () => s.evaluate(() => getComputedStyle(document.querySelector('.gorunum-giris')).color);
    for (const [secenek, z, y] of [['Koyu', 'rgb(18, 18, 26)', 'rgb(207, 207, 224)'], ['Açık', 'rgb(245, 245, 248)', 'rgb(63, 63, 82)']]) {
      await s.click(`.gorunum-secenek >> text=${secenek}`);
      await s.waitForFunction((b) => getComputedStyle(document.querySelector('.uygulama')).backgroundColor === b, z, { timeout: 10000 })
        .catch(() => {});
      assert.equal(await zemin(), z, `${secenek}: sayfa zemini`);
      assert.equal(await yazi(), y, `${secenek}: yazı rengi`);
    }
  } finally {
    await kapat();
  }
});
