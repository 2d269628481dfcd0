// A business put in the virtual fiscal mode over REST, as the settings screen
// leaves it: mode 'sanal' and one virtual register.
export async function sanalKipeAl(o, isletme) {
  await o.rest('PATCH', `businesses?id=eq.${isletme}`, { okc_kipi: 'sanal' }, { prefer: 'return=minimal' });
  await o.rest('POST', 'okc_cihazlari', [{ id: `${isletme}-okc`, business_id: isletme, ad: 'Sanal ÖKC', saglayici: 'sanal',
    baglanti: 'bulut', terminal_id: `SANAL-${isletme.slice(0, 8).toUpperCase()}`, marka_model: 'Sanal (Beko X30TR taklidi)',
    aktif: 1, created_at: new Date().toISOString() }], { prefer: 'return=minimal' });
}

// A take-away bill with the given lines, then its whole-rest fiscal plan, as
// a till writes them; the backend's worker sends its basket.
export async function okcyeGonder(o, isletme, tab, kalemler, plan = {}) {
  await o.rest('POST', 'tabs', [{ id: tab, business_id: isletme, durum: 'acik', tip: 'gelal',
    acildi_at: new Date().toISOString() }], { prefer: 'return=minimal' });
  await o.rest('POST', 'order_items', kalemler.map((k, i) => ({
    id: `${tab}-k${i + 1}`, business_id: isletme, tab_id: tab, miktar: 1, durum: 'teslim', ikram: 0, kdv_orani: 10, ...k,
  })), { prefer: 'return=minimal' });
  await o.rest('PATCH', `tabs?id=eq.${tab}`, { okc_odeme_plani: plan, okc_istendi_at: new Date().toISOString() },
    { prefer: 'return=minimal' });
}
