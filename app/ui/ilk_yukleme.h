// The page's first-load counter: how many polled reads still wait for their
// first answer. Empty states show a blank area while it is above zero, so
// "nothing here" never shows before the first results have arrived. Each
// count lasts at most ILK_YUKLEME_SINIR_MS, so a read that never answers
// cannot keep a screen blank.
#pragma once

#include <functional>

#include "app/ui/bilesen.h"

namespace tabvela::ui {

inline constexpr double ILK_YUKLEME_SINIR_MS = 8000;

// Adds one; the function returned takes it away again exactly once: when
// called, or after ILK_YUKLEME_SINIR_MS, whichever comes first.
ui::Islev<void()> ilkYuklemeBasladi();

// True while the counter is above zero (read at the moment of the call).
bool ilkYuklemeSuruyorMu();

// The same for a component, which renders again whenever the answer changes.
bool useIlkYuklemeSuruyor(Ctx& c);

}  // namespace tabvela::ui
