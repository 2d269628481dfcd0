// Visibility-bound timing: work that only matters while someone looks at the
// page (heartbeats, polling) runs while it is visible, and catches up at once
// when it becomes visible again.
#pragma once

#include <functional>

#include "app/ui/bilesen.h"

namespace tabvela::ui {

// True when there is no page (no mounted root) or the page is visible.
bool gorunurMu();

// Calls f every `aralik` ms while the page is visible, and once at once each
// time it becomes visible again (not at mount); aralik <= 0 stops it. Stops
// at unmount. Always calls the latest f.
void useGorunurAralik(Ctx& c, double aralik, ui::Islev<void()> f);

}  // namespace tabvela::ui
