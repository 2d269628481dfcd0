// The hand-written reactive reads of the floor and of bills for the active
// business: open bills and their summary, a bill's customer and refunds (the
// table reads are declared in app/data/adisyon). Each re-runs when a table it reads changes (local write or sync);
// while the business is not known they give no rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/adisyon_okuma.h"

namespace tabvela::data {

// One summary row per open table bill (opener, last activity, kitchen and
// unsent counts, gross, paid, active course, customer name).
SorguSonucu useOpenTabs(ui::Ctx& c);

// The number of open bills (0 while loading).
int64_t useAcikTabvelaSayisi(ui::Ctx& c);
// The bill's free customer texts, online flag and bound customer record:
// at most one row.
SorguSonucu useTabMusteri(ui::Ctx& c, const std::string& tabId);
// Refund bills of the bill with the amount given back, by close time.
SorguSonucu useIadeler(ui::Ctx& c, const std::string& tabId);
// Per refunded line of the bill (`iade_of`) the refunded quantity `adet`.
SorguSonucu useIadeEdilenAdetler(ui::Ctx& c, const std::string& tabId);
// The bill's lines that are not cancelled, for a refund breakdown.
SorguSonucu useIadeDokumu(ui::Ctx& c, const std::string& tabId);
// Lines of open bills that continue a course, grouped by bill, name, course,
// centre, station and product group.
SorguSonucu useServisDevamKalemleri(ui::Ctx& c);
// Combo head line id → trimmed production name, for open bills.
std::map<std::string, std::string> useKomboUretimAdlari(ui::Ctx& c);
// Open bills whose payments sum above zero, with the table name.
SorguSonucu useOdemeliAcikTabvelalar(ui::Ctx& c);
// Active members who can take over a bill (not kitchen or panel), by name.
SorguSonucu useDevirPersoneli(ui::Ctx& c);

}  // namespace tabvela::data
