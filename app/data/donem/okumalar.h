// The sales period's declared read: the open period of the active business
// (the local statement, the backend request and the hook all come from the
// declaration). While the business is not known it gives no rows.
#pragma once

#include <vector>

#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::donem {

// The period not closed yet: at most one row.
extern const tanim::OkumaTanimi ACIK_DONEM;

// Every declared read of the domain (the twin-equality test walks it).
const std::vector<const tanim::OkumaTanimi*>& okumalar();

// Online: every 20 s.
SorguSonucu useAcikDonem(ui::Ctx& c);

}  // namespace tabvela::data::donem
