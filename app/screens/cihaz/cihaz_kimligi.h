// This device's identity: a random UUID kept in local storage under
// "tabvela.cihaz.id", made on first use and the same for the profile's life.
#pragma once

#include <string>

#include "app/ui/soz.h"

namespace tabvela::screens::cihaz {

inline constexpr const char* CIHAZ_ANAHTARI = "tabvela.cihaz.id";

// The device id. The first call of a page reads or creates it and every later
// call gets that same result; a failure is passed on and the next call tries
// again. Also makes the id known to the data layer (data::cihazKimligi).
ui::Soz<std::string> cihazId();

// "Tarayıcı (" + the id's first four characters + ")" on the till,
// "Yönetim (…)" in the management-panel build.
std::string cihazAdi(const std::string& id);

void cihazIdUnut();  // tests: the next call reads storage again

}  // namespace tabvela::screens::cihaz
