// The fiscal settings' backend calls: the business's fiscal mode (a REST
// update of `businesses`.`okc_kipi`) and the reading of a register's
// parameters through the register's server function ("okc/parametre-oku"),
// which stores the departments in `mali_parametreler` (they come back by
// sync). The register side of that function is the register's own.
#pragma once

#include <cstdint>
#include <string>

#include "app/ui/soz.h"

namespace tabvela::data::odeme {

// Mode 'kapali', 'sanal' or 'canli'; no row back (no right) is refused.
ui::Soz<> okcKipiDegistir(std::string businessId, std::string kip);
// Resolves with the number of departments the register reported.
ui::Soz<int64_t> okcParametreOku(std::string okcCihazId);

}  // namespace tabvela::data::odeme
