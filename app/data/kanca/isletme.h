// The active business as the screens read it. The session layer provides it
// above every screen; outside a provider it is unknown ("").
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::data {

inline const ui::Baglam<std::string> IsletmeBaglami{std::string()};

// The active business's id; "" while it is not known (scoped reads then
// match nothing).
inline std::string useIsletmeId(ui::Ctx& c) { return c.useContext(IsletmeBaglami); }

}  // namespace tabvela::data
