// The fiscal register's server function family under /functions/v1/okc/:
// esitle, sorgula, parametre-oku and the virtual register's cashier actions
// sanal/kasiyer/{sepetler, kilitle, vazgec, ode, fis-iptal, z-al}. A failing
// call answers {error, hata} with the same text.
#pragma once

#include <string>

#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::okc {

http::Yanit okcIslevi(const functions::IslevCagrisi& c, const std::string& eylem);

}  // namespace tabvela::sunucu::okc
