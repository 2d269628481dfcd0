// The delivery platforms' reads for the active business: the orders of open
// bills and the connections. Both join and count, so each is a hand-written
// pair declared here: its local statement and the backend procedure that
// gives the same rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/platform/platform_kalemleri.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"

namespace tabvela::data::platform {

// Platform orders whose bill is open, with their connection's preparation
// time, the bill's line count and the order's newest command.
Sorgu usePlatformSiparisleriSorgusu(std::string_view isletmeId);

// Connections with the newest store open/close command of each.
Sorgu usePlatformBaglantilariSorgusu(std::string_view isletmeId);

// The two paired with their backend procedures.
extern const tanim::ElOkumasi PLATFORM_SIPARISLERI;
extern const tanim::ElOkumasi PLATFORM_BAGLANTILARI;
// Every hand-written pair of the domain (the twin-equality test walks it).
const std::vector<const tanim::ElOkumasi*>& elOkumalari();

// Online: every 5 s.
SorguSonucu usePlatformSiparisleri(ui::Ctx& c);
// By name. Online: every 5 s.
SorguSonucu usePlatformBaglantilari(ui::Ctx& c);

}  // namespace tabvela::data::platform
