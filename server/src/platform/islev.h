// The server function `platform`: "panel/sanal-hesap" opens a simulated
// seller account for the caller's business; "sanal/siparis", "sanal/iptal"
// and "sanal/hata" drive the simulated platform of a connection (a new
// order, a cancel, failing commands), for tests and the demo.
#pragma once

#include <string>

#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::platform {

http::Yanit platformIslevi(const functions::IslevCagrisi& c, const std::string& eylem);

}  // namespace tabvela::sunucu::platform
