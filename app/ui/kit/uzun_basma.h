// Telling a tap from a long press on one element: a press held past the
// limit without dragging is a long press, and the click its release causes
// is then not also a tap.
#pragma once

#include "app/ui/bilesen.h"
#include "app/ui/dongu.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

struct UzunBasma {
  ZamanlayiciNo zamanlayici = 0;
  bool uzun = false, yut = false;
};
// The press state of the component, its timer stopped at unmount. Call it
// on every render, whether or not the element takes long presses.
UzunBasma* useUzunBasma(Ctx& c);
// Adds the click and press handlers to n: bas for a tap, uzun (when set)
// for a press held ms.
void uzunBasmaBagla(Node& n, UzunBasma* b, Eylem bas, Eylem uzun, double ms);

}  // namespace tabvela::ui::kit
