import { ADRES } from './harness.mjs';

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

// The virtual register's cashier calls, with the page's session.
export function kasiyer(o, isletme) {
  const cagir = async (eylem, govde = {}) => {
    const y = await fetch(`${ADRES}/functions/v1/okc/sanal/kasiyer/${eylem}`, {
      method: 'POST',
      headers: { authorization: `Bearer ${o.erisim}`, 'content-type': 'application/json' },
      body: JSON.stringify({ business_id: isletme, ...govde }),
    });
    const metin = await y.text();
    if (!y.ok) throw new Error(`${eylem}: ${y.status} ${metin}`);
    return JSON.parse(metin);
  };
  return {
    // The one waiting basket, once the backend has sent it with that total.
    async sepet(toplam) {
      for (let i = 0; i < 150; i++) {
        const j = await cagir('sepetler');
        const s = j.sepetler.find((x) => x.durum === 0 && x.toplam === toplam);
        if (s) return s;
        await new Promise((r) => setTimeout(r, 200));
      }
      throw new Error(`${toplam} kuruşluk sepet gelmedi`);
    },
    async bekleyenler() {
      return (await cagir('sepetler')).sepetler.filter((x) => x.durum === 0);
    },
    async kartla(sepet, tutar) {
      await cagir('kilitle', { sepet_id: sepet.sepet_id });
      return cagir('ode', { sepet_id: sepet.sepet_id, odemeler: [{ tip: 3, tutar }] });
    },
    fisIptal: (sepet) => cagir('fis-iptal', { sepet_id: sepet.sepet_id }),
  };
}
