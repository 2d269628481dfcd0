// What the row operations and the selection mode share: the audit context,
// a backend step's failure shown in the action's title, and the product and
// scope lookups over the operations' copied data.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/adisyon/satir_yazimlari.h"
#include "app/data/hub/hata.h"
#include "app/data/adisyon/indirim.h"
#include "app/screens/adisyon/satir_islemleri.h"
#include "app/ui/onay.h"

namespace tabvela::screens::adisyon::yardim {

inline data::IslemBaglami baglam(const SatirBaglami& b, std::optional<std::string> sebep = std::nullopt) {
  return {b.businessId, b.userId, b.tabId, std::move(sebep)};
}

// A backend step's failure in the action's title and the error's words.
inline void sonucla(ui::Soz<> s, std::string baslik, ui::Islev<void()> basarili = {}) {
  s.sonra([baslik, basarili](const ui::Soz<>& r) {
    if (r.hataliMi()) return ui::uyar(baslik, data::hub::kullaniciHatasi(r.hata()));
    if (basarili) basarili();
  });
}

inline UrunKurali kurali(const SatirVerisi& v, const std::optional<std::string>& urunId) {
  if (!urunId) return {};
  const auto it = v.urunler.find(*urunId);
  return it == v.urunler.end() ? UrunKurali{} : it->second;
}

inline UrunKuraliBul kuralBulucu(std::shared_ptr<const SatirVerisi> v) {
  return [v](const std::optional<std::string>& id) { return kurali(*v, id); };
}

inline std::optional<std::set<std::string>> kapsami(const SatirVerisi& v, const std::string& indirimId) {
  const auto it = v.kapsam.find(indirimId);
  if (it == v.kapsam.end()) return std::nullopt;
  return it->second;
}

inline data::adisyon::IndirimTanimi tanimi(const IndirimSecenegi& d) { return {d.id, d.tip, d.deger, d.ad}; }

inline bool ozelTutarli(const SatirVerisi& v, const std::string& id) {
  const auto it = v.ozelTutar.find(id);
  return it != v.ozelTutar.end() && it->second;
}

// The refusal of a discount above the member's ceiling.
inline void tavanAsildi(const SatirBaglami& b) {
  ui::uyar("Yetki tavanını aşıyor",
           "Bu indirim %" + std::to_string(data::adisyon::iskontoTavani(b.tavan)) + " sınırının üstünde. Yöneticiye danış.");
}

// The seats 1..en the seat sheet offers.
inline std::vector<int64_t> koltukNolari(int64_t en) {
  std::vector<int64_t> v;
  for (int64_t n = 1; n <= en; ++n) v.push_back(n);
  return v;
}

}  // namespace tabvela::screens::adisyon::yardim
