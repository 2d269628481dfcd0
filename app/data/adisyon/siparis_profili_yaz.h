// The backend writes of order profiles and their time rows (over REST; the
// rows sync back). Each throws the backend's error; a success re-runs the
// polled reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/adisyon/siparis_profili.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Inserts an active 'genel' profile of priority 0 with the trimmed name, no
// price list and not automatic, under `id`; resolves with it. The form keeps `id` for every attempt (ui::useIstekKimligi): a repeat adds nothing.
ui::Soz<std::string> addOrderProfil(std::string id, std::string businessId, std::string ad);

// The editor's fields; the fields it has no control for are left as stored.
struct ProfilAlanlari {
  std::string ad;
  std::optional<std::string> kod, fiyatListesiId;
  std::optional<std::string> tip;  // written only when given
  bool otomatik = false;
  std::string takeawayModu = "kapali";
  bool musteriZorunlu = false, teslimKoduFiste = false, sonrakiSiparislerde = false, odenmemisKalemlere = false;
};
ui::Soz<> updateOrderProfil(std::string id, ProfilAlanlari a);

// Time window `id`, kept by the form for every attempt: a repeat adds nothing.
ui::Soz<std::string> addOrderProfilZaman(std::string id, std::string businessId, ProfilZamani z);
ui::Soz<> updateOrderProfilZaman(std::string id, ProfilZamani z);
// Marks the row deleted.
ui::Soz<> deleteOrderProfilZaman(std::string id);

}  // namespace tabvela::data::adisyon
