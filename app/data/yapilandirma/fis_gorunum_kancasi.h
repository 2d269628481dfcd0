// The customer-receipt view of this device's POS configuration profile,
// always read from the backend (polled), so a receipt printed right after an
// edit elsewhere already follows it; the defaults while there is no row.
#pragma once

#include "app/data/yapilandirma/ayarlar.h"
#include "app/ui/bilesen.h"

namespace tabvela::data {

FisGorunum useFisGorunum(ui::Ctx& c);

}  // namespace tabvela::data
