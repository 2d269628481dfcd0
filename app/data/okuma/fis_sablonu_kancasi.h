// Reactive read of the receipt template: its text rows and the business's
// identity that fills its placeholders.
#pragma once

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/fis_sablonu_okuma.h"

namespace tabvela::data {

// Text rows by mode, region and order, the business's identity (none without
// a business row) and whether either read is still loading.
okuma::FisSablonu useFisSablonu(ui::Ctx& c);

}  // namespace tabvela::data
