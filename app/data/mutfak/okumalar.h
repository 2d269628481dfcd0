// The printing and device reads, each declared once (the local statement,
// the backend request and the hook all come from the declaration), and
// their hooks for the active business. The centres' and the receipt
// template's reads are declared beside their types (uretim_merkezleri.h,
// fis_sablonu.h) and listed here too.
#pragma once

#include <vector>

#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::mutfak {

// Printers by order then name; `aktif` 1 and `durum_kontrolu_kapali` 0 when missing.
extern const tanim::OkumaTanimi YAZICILAR;
// Print profiles by name; one copy, no backup header and active when missing.
extern const tanim::OkumaTanimi YAZDIRMA_PROFILLERI;
// The printers of every profile, by position (rows are replaced, never soft-deleted).
extern const tanim::OkumaTanimi PROFIL_YAZICILARI;
// The newest 100 unarchived print jobs.
extern const tanim::OkumaTanimi BASKI_ISLERI;
// The send batches of every job.
extern const tanim::OkumaTanimi BASKI_PARTILERI;
// Devices: active first, then the latest report first, then name.
extern const tanim::OkumaTanimi CIHAZLAR;
// The receipt print profile of every POS configuration profile.
extern const tanim::OkumaTanimi POS_FIS_PROFILLERI;

const std::vector<const tanim::OkumaTanimi*>& okumalar();

SorguSonucu useYazicilar(ui::Ctx& c);
SorguSonucu useYazdirmaProfilleri(ui::Ctx& c);
SorguSonucu useProfilYazicilari(ui::Ctx& c);
SorguSonucu useBaskiIsleri(ui::Ctx& c);
SorguSonucu useBaskiPartileri(ui::Ctx& c);
SorguSonucu useCihazlar(ui::Ctx& c);
SorguSonucu usePosFisProfilleri(ui::Ctx& c);

}  // namespace tabvela::data::mutfak
