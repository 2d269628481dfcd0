// The floor's and the bills' reads, each declared once, and their hooks for
// the active business: the table reads (the local statement, the backend
// request and the hook all come from the declaration) and the reads with
// sums or joins, whose local statement (el_okumalari.h) is paired with the
// backend procedure that gives the same rows. While the business is not
// known the hooks give no rows.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/data/adisyon/el_okumalari.h"
#include "app/data/adisyon/tipli_satirlar.h"
#include "app/data/tanim/kapsam_kancasi.h"
#include "app/data/tanim/el_okumasi.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::adisyon {

// The bill's lines with their choices parsed, and the state of the read.
using TabKalemleri = TuretilmisSonuc<std::vector<TabKalemi>>;

// Floor tables, by order then name.
extern const tanim::OkumaTanimi TABLES;
// Floor areas, by order then name.
extern const tanim::OkumaTanimi AREAS;
// Decor pieces of the floor plan.
extern const tanim::OkumaTanimi SALON_DEKOR;
// Argument 0, the table id: its open bill, at most one row.
extern const tanim::OkumaTanimi OPEN_TAB_FOR_TABLE;
// Argument 0, the bill id: the bill, deleted ones too, at most one row.
extern const tanim::OkumaTanimi TAB;
// Argument 0, the bill id: its lines that are not cancelled, by creation
// (`ikram`, `servis_sira`, `iskonto_kurus` 0 when missing; `kdv_orani`
// locally only).
extern const tanim::OkumaTanimi TAB_ITEMS;

// One summary row per open table bill (opener, last activity, kitchen and
// unsent counts, gross, paid, active course, customer name). Online: every
// 120 s, and at once after a write through the hub.
extern const tanim::ElOkumasi OPEN_TABS;
// One row {n}: the number of open bills of every channel (none while there are none).
extern const tanim::ElOkumasi ACIK_TAB_SAYISI;
// Argument 0, the bill id: its free customer texts, online flag and bound
// customer record, at most one row.
extern const tanim::ElOkumasi TAB_MUSTERI;
// Argument 0, the bill id: its refund bills with the amount given back, by
// close time.
extern const tanim::ElOkumasi IADELER;
// Argument 0, the bill id: per refunded line (`iade_of`) the refunded
// quantity `adet`.
extern const tanim::ElOkumasi IADE_EDILEN_ADETLER;
// Active members who can take over a bill (not kitchen or panel; one
// without a role can), by name.
extern const tanim::ElOkumasi DEVIR_PERSONELI;

// Every declared read of the domain (the twin-equality test walks both).
const std::vector<const tanim::OkumaTanimi*>& okumalar();
const std::vector<const tanim::ElOkumasi*>& elOkumalari();

SorguSonucu useTables(ui::Ctx& c);
SorguSonucu useAreaList(ui::Ctx& c);
SorguSonucu useSalonDekor(ui::Ctx& c);
SorguSonucu useOpenTabForTable(ui::Ctx& c, const std::string& masaId);
SorguSonucu useTab(ui::Ctx& c, const std::string& tabId);
TabKalemleri useTabItems(ui::Ctx& c, const std::string& tabId);

SorguSonucu useOpenTabs(ui::Ctx& c);
int64_t useAcikTabvelaSayisi(ui::Ctx& c);  // 0 while loading
SorguSonucu useTabMusteri(ui::Ctx& c, const std::string& tabId);
SorguSonucu useIadeler(ui::Ctx& c, const std::string& tabId);
SorguSonucu useIadeEdilenAdetler(ui::Ctx& c, const std::string& tabId);
SorguSonucu useDevirPersoneli(ui::Ctx& c);

// Local only: a page without a local database gets no rows.
// The bill's lines that are not cancelled, for a refund breakdown.
SorguSonucu useIadeDokumu(ui::Ctx& c, const std::string& tabId);
// Lines of open bills that continue a course, grouped by bill, name, course,
// centre, station and product group.
SorguSonucu useServisDevamKalemleri(ui::Ctx& c);
// Combo head line id → trimmed production name, for open bills.
std::map<std::string, std::string> useKomboUretimAdlari(ui::Ctx& c);
// Open bills whose payments sum above zero, with the table name.
SorguSonucu useOdemeliAcikTabvelalar(ui::Ctx& c);

}  // namespace tabvela::data::adisyon
