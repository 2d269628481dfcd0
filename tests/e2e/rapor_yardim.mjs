// Closed bills for the report screens' browser tests, written on the backend
// as a till would: the bill, its lines, its payment, then the close.
const dakikaOnce = (dk) => new Date(Date.now() - dk * 60000).toISOString();

// Three bills closed in the last minutes (so a run just after midnight
// still finds them today): 120 ₺ cash (2 guests), 90 ₺ card after
// a 10 % discount, 35 ₺ cash as take-away; 245 ₺ in all.
export async function raporFisleri(o, isletme) {
  const fisler = [
    { id: 'r1', dk: 3, kisi: 2, kalemler: [['Köfte', 9000], ['Ayran', 3000]], odeme: ['nakit', 12000] },
    { id: 'r2', dk: 2, iskonto: 10, kalemler: [['Köfte', 9000], ['Çay', 1000]], odeme: ['kart', 9000] },
    { id: 'r3', dk: 1, tip: 'paket', kalemler: [['Lahmacun', 3500]], odeme: ['nakit', 3500] },
  ];
  for (const f of fisler) {
    const id = `${isletme}-${f.id}`;
    const an = dakikaOnce(f.dk);
    await o.rest('POST', 'tabs', [{ id, business_id: isletme, durum: 'acik', tip: f.tip ?? 'masa', acildi_at: an,
      kisi_sayisi: f.kisi ?? null }], { prefer: 'return=minimal' });
    await o.rest('POST', 'order_items', f.kalemler.map(([urun_ad, birim_fiyat], i) => ({
      id: `${id}-k${i}`, business_id: isletme, tab_id: id, urun_ad, birim_fiyat, miktar: 1, durum: 'teslim', ikram: 0,
    })), { prefer: 'return=minimal' });
    await o.rest('POST', 'payments', [{ id: `${id}-p`, business_id: isletme, tab_id: id, yontem: f.odeme[0],
      tutar: f.odeme[1], created_at: an }], { prefer: 'return=minimal' });
    await o.rest('PATCH', `tabs?id=eq.${id}`, { durum: 'kapali', kapandi_at: an,
      ...(f.iskonto ? { iskonto_tip: 'yuzde', iskonto_deger: f.iskonto } : {}) }, { prefer: 'return=minimal' });
  }
}
