// The sheet with which this device changes its own POS configuration
// profile: the business's profiles as radio rows with the current one
// chosen; a new choice is bound to this device and the page loads again, so
// every hook starts from the new profile.
#pragma once

#include <functional>

#include "app/ui/bilesen.h"

namespace tabvela::screens::ayarlar {

struct PosAyariDegistirProps {
  ui::Islev<void()> onKapat;
};
ui::Node PosAyariDegistir(ui::Ctx& c, const PosAyariDegistirProps& p);

}  // namespace tabvela::screens::ayarlar
