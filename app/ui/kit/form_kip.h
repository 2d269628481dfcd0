// Form density: the till's large touch fields with floating labels ('pos',
// the default) or the back office's dense fields ('yonetim'). The frame wraps
// back-office routes in FormYogunluk; components read it with useFormKip.
#pragma once

#include <utility>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

enum class FormKip { pos, yonetim };

inline const Baglam<FormKip> FormKipBaglami{FormKip::pos};

inline Node FormYogunluk(FormKip kip, Node cocuk) { return saglayici(FormKipBaglami, kip, std::move(cocuk)); }
inline FormKip useFormKip(Ctx& c) { return c.useContext(FormKipBaglami); }

}  // namespace tabvela::ui::kit
