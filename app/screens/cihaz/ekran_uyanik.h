// Keeps the till's screen awake while mounted (once, at the root of the till
// build), through the page's screen wake lock. Failures are silent.
#pragma once

#include "app/ui/bilesen.h"

namespace tabvela::screens::cihaz {

inline constexpr const char* UYANIK_ETIKETI = "tabvela-pos";

ui::Node EkranUyanik(ui::Ctx& c);

// Device orientation lock: nothing to do in this build.
void yonuKilitle();

// A phone: the shorter side of the screen is below TABLET_KISA_KENAR.
inline constexpr int TABLET_KISA_KENAR = 600;
bool telefonMu(int genislik, int yukseklik);

}  // namespace tabvela::screens::cihaz
