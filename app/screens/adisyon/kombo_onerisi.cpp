#include "app/screens/adisyon/kombo_onerisi.h"

#include <cmath>
#include <map>

#include "app/base/para.h"

namespace tabvela::screens::adisyon {

using data::adisyon::TabKalemi;

bool oneriyeUygun(const TabKalemi& k) {
  return !k.gonderildiAt && !k.comboAd && !k.comboParentId &&
         !k.modifierParentId && k.adet() == 1 && k.ikram.value_or(0) == 0 &&
         k.iskontoKurus.value_or(0) == 0 && !k.iskontoIndirimId && k.productId.has_value();
}

std::optional<KomboOnerisi> komboOnerisiBul(const std::vector<TabKalemi>& kalemler,
                                            const std::vector<KomboAdayi>& kombolar,
                                            const ui::Islev<bool(const std::string&)>& grupOnerir,
                                            const std::set<std::string>& gecilenler) {
  std::vector<const TabKalemi*> uygun;
  for (const auto& k : kalemler)
    if (oneriyeUygun(k)) uygun.push_back(&k);
  if (uygun.size() < 2) return std::nullopt;
  // Option rows under their line.
  std::map<std::string, std::vector<const TabKalemi*>> cocuklar;
  for (const auto& k : kalemler)
    if (auto ust = k.modifierParentId) cocuklar[*ust].push_back(&k);

  for (const auto& kb : kombolar) {
    if (gecilenler.count(kb.id) || kb.slotlar.empty()) continue;
    KomboOnerisi o{&kb, {}, 0, kb.fiyat};
    std::set<std::string> alinan;
    bool reddedildi = false;
    for (const auto& slot : kb.slotlar) {
      std::optional<OneriEslesmesi> bulunan;
      const bool denenir = !slot.grupUrunId || (grupOnerir && grupOnerir(*slot.grupUrunId));
      for (const auto& sc : slot.secenekler) {
        if (!denenir || bulunan) break;
        for (const TabKalemi* k : uygun) {
          const std::string id = k->id.value_or("");
          if (alinan.count(id) || k->productId != sc.urunId) continue;
          OneriEslesmesi e{&sc, id, {}, {}, k->birimFiyat.value_or(0)};
          for (const TabKalemi* c : cocuklar[id]) {
            e.secenekKalemleri.push_back(c->id.value_or(""));
            e.secenekler.emplace_back(c->urunAd.value_or(""), c->birimFiyat.value_or(0));
          }
          bulunan = std::move(e);
          break;
        }
      }
      if (!bulunan) {
        if (slot.zorunlu()) reddedildi = true;
        if (reddedildi) break;
        continue;
      }
      alinan.insert(bulunan->kalemId);
      int64_t secenekToplami = 0;
      for (const auto& [ad, f] : bulunan->secenekler) secenekToplami += f;
      o.ayriToplam += bulunan->kalemFiyati + secenekToplami;
      o.komboFiyat += bulunan->secenek->fiyatFarki + secenekToplami;
      o.eslesmeler.push_back(std::move(*bulunan));
    }
    if (!reddedildi && o.eslesmeler.size() >= 2) return o;
  }
  return std::nullopt;
}

std::string oneriAciklamasi(const KomboOnerisi& o) {
  const int64_t fark = o.ayriToplam - o.komboFiyat;
  std::string m = fark > 0   ? base::formatKurus(fark) + " daha ucuz"
                  : fark < 0 ? base::formatKurus(-fark) + " daha pahalı"
                             : std::string("aynı fiyat");
  m += " · ";
  for (size_t i = 0; i < o.eslesmeler.size(); ++i) m += (i ? " + " : "") + o.eslesmeler[i].secenek->urunAd;
  return m;
}

}  // namespace tabvela::screens::adisyon
