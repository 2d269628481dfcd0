// The business account page's backend calls and rules: the identity fields
// that documents print, the notification phone, and closing the business
// with its 30-day undo.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/base/saat.h"
#include "app/ui/soz.h"

namespace tabvela::data::personel {

// The identity fields in the order the page shows them (`ISLETME_BILGI_ALANLARI`).
inline constexpr std::array<std::string_view, 8> ISLETME_BILGI_ALANLARI = {
    "ad", "unvan", "adres", "telefon", "vergi_dairesi", "vergi_no", "mersis_no", "web_sitesi"};

using IsletmeBilgisi = std::map<std::string, std::optional<std::string>, std::less<>>;
ui::Soz<IsletmeBilgisi> isletmeBilgiOku(std::string isletme);
// Writes the given fields, each trimmed and a blank one as null.
ui::Soz<> isletmeBilgiYaz(std::string isletme, IsletmeBilgisi degisiklik);

struct IsletmeKapanisi {
  std::optional<base::ZamanMs> kapatildiAt, anonimAt;
  // The owner's user id: a closed business hides its memberships, but its
  // owner keeps this page to undo the close.
  std::string sahipId;
  bool operator==(const IsletmeKapanisi&) const = default;
};
ui::Soz<IsletmeKapanisi> isletmeKapanisOku(std::string isletme);
ui::Soz<> isletmeKapat(std::string isletme);
ui::Soz<> isletmeGeriAl(std::string isletme);

// case, and the name not empty.
bool isletmeAdiEslesir(std::string_view yazilan, std::string_view ad);

}  // namespace tabvela::data::personel
