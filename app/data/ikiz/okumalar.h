// The backend fetches behind the online twins of the local reads: each gives
// the rows its local statement gives (same filters, order and columns, local
// shape), read over REST tables or a remote procedure. A fetch throws the
// backend's error (hub::SunucuHatasi); without a business id it matches
// nothing and sends no request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/yerel/deger.h"
#include "app/ui/soz.h"

namespace tabvela::data::ikiz {

// The twins are written with the online machinery's names.
using namespace cevrimici;

// Money, cash, staff.
SatirSozu useAcikDonemGetir(std::string isletmeId);
// Bounds in the local text form; sent in ISO form.
SatirSozu useExpensesGetir(std::string isletmeId, std::string baslangic, std::string bitis);
SatirSozu useRuhsatTuruGetir(std::string isletmeId);
SatirSozu useMesaideMiGetir(std::string isletmeId, std::string userId);
SatirSozu useCihazOkcGetir(std::string isletmeId, std::string cihazId);

// Platform orders whose bill is open, with the connection's preparation
// time, the bill's line count and the newest command of the order.
SatirSozu usePlatformSiparisleriGetir(std::string isletmeId);
// Connections by name with their newest store-open or store-close command.
SatirSozu usePlatformBaglantilariGetir(std::string isletmeId);

}  // namespace tabvela::data::ikiz
