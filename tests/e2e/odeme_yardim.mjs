// Bills for the payment screen's browser tests, written on the backend as
// another till would, and the business's system payment methods.
import { bekle, sorgu } from './yerel_dosya.mjs';

// A bill at the business's first table: Çay 40 ₺ and Su 20 ₺, or the given
// lines. Resolves once the page database has every line.
export async function adisyonAc(s, o, isletme, id, kalemler = [
  { urun_ad: 'Çay', birim_fiyat: 4000 }, { urun_ad: 'Su', birim_fiyat: 2000 },
]) {
  const [masa] = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}&order=id&limit=1`);
  await o.rest('POST', 'tabs', [{ id, business_id: isletme, table_id: masa.id, durum: 'acik', tip: 'masa',
    acildi_at: new Date().toISOString() }], { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', kalemler.map((k, i) => ({
    id: `${id}-k${i + 1}`, business_id: isletme, tab_id: id, miktar: 1, durum: 'teslim', ikram: 0, ...k,
  })), { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM order_items WHERE tab_id = '${id}'`)[0].n === kalemler.length);
}

// A bill closed now at the business's first table with Çay 40 ₺ and Su 20 ₺,
// paid 60 ₺ in cash; resolves with the table once the page database has it.
// Written in the till's order: the bill, its lines, the payment, the close
// (which puts it at the table, so an open bill there stays).
export async function kapaliAdisyon(s, o, isletme, id) {
  const [masa] = await o.rest('GET', `tables_?select=id&business_id=eq.${isletme}&order=id&limit=1`);
  const simdi = new Date().toISOString();
  await o.rest('POST', 'tabs', [{ id, business_id: isletme, durum: 'acik', tip: 'masa', acildi_at: simdi }],
    { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', [{ urun_ad: 'Çay', birim_fiyat: 4000 }, { urun_ad: 'Su', birim_fiyat: 2000 }]
    .map((k, i) => ({ id: `${id}-k${i + 1}`, business_id: isletme, tab_id: id, miktar: 1, durum: 'teslim', ikram: 0, ...k })),
  { prefer: 'return=minimal' });
  await o.rest('POST', 'payments', [{ id: `${id}-p1`, business_id: isletme, tab_id: id, tutar: 6000, yontem: 'nakit',
    created_at: simdi }], { prefer: 'return=minimal' });
  await o.rest('PATCH', `tabs?id=eq.${id}`, { durum: 'kapali', kapandi_at: simdi, table_id: masa.id },
    { prefer: 'return=minimal' });
  await bekle(s, (d) => sorgu(d, `SELECT count(*) AS n FROM payments WHERE tab_id = '${id}'`)[0].n === 1
    && sorgu(d, `SELECT count(*) AS n FROM order_items WHERE tab_id = '${id}'`)[0].n === 2);
  return masa.id;
}

// The system methods by kind: { nakit: id, kart: id, ... }.
export async function yontemler(o, isletme) {
  const y = await o.rest('GET', `payment_methods?select=id,tip&business_id=eq.${isletme}&sistem=eq.1`);
  return Object.fromEntries(y.map((r) => [r.tip, r.id]));
}
