// Opening the business's sales period on the backend (needs the network):
// the procedure keeps one open period per business and numbers them, so
// many tills may call it at once.
#pragma once

#include <string>

#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// Opens the period, or finds the one already open; throws the backend's error.
ui::Soz<> vardiyaAc(std::string businessId);

}  // namespace tabvela::data::adisyon
