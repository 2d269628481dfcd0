// The banner of a device store that keeps failing: shown at once (it never
// waits for the render hold, which the failure has released) for as long as
// local writes are refused, gone once the store takes writes again.
#pragma once

#include "app/ui/bilesen.h"

namespace tabvela::screens {

ui::Node DepoArizaUyarisi(ui::Ctx& c);

}  // namespace tabvela::screens
