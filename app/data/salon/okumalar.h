// The floor's own reads, declared once; areas and tables are the bill
// domain's (app/data/adisyon), which the table overview shares.
#pragma once

#include <vector>

#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::salon {

// Print profiles, by name (`aktif` 1 when missing).
extern const tanim::OkumaTanimi YAZDIRMA_PROFILLERI;

const std::vector<const tanim::OkumaTanimi*>& okumalar();

SorguSonucu useYazdirmaProfilleri(ui::Ctx& c);

}  // namespace tabvela::data::salon
