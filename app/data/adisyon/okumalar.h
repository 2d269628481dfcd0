// The floor's and the bills' table reads, each declared once (the local
// statement, the backend request and the hook all come from the
// declaration), and their hooks for the active business. While the business
// is not known the hooks give no rows. The reads with sums or joins keep a
// hand-written pair (app/data/okuma/adisyon_okuma.h).
#pragma once

#include <string>
#include <vector>

#include "app/data/okuma/adisyon_okuma.h"
#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data {

// The bill's lines with their choices parsed, and the state of the read.
using TabKalemleri = TuretilmisSonuc<std::vector<okuma::TabKalemi>>;

}  // namespace tabvela::data

namespace tabvela::data::adisyon {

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

// Every declared read of the domain (the twin-equality test walks it).
const std::vector<const tanim::OkumaTanimi*>& okumalar();

SorguSonucu useTables(ui::Ctx& c);
SorguSonucu useAreaList(ui::Ctx& c);
SorguSonucu useSalonDekor(ui::Ctx& c);
SorguSonucu useOpenTabForTable(ui::Ctx& c, const std::string& masaId);
SorguSonucu useTab(ui::Ctx& c, const std::string& tabId);
TabKalemleri useTabItems(ui::Ctx& c, const std::string& tabId);

}  // namespace tabvela::data::adisyon
