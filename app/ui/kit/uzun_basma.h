// Telling a tap from a long press on one element: a press held past the
// limit without dragging runs its action on release, and the click that
// release causes is then not also a tap. One UzunBasma per element (or per
// group of which one is pressed at a time), kept for the component's life.
#pragma once

#include <functional>

#include "app/ui/bilesen.h"
#include "app/ui/dongu.h"
#include "app/ui/eleman.h"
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

// The parts, for elements that share one state (a grid of buttons):
// the element's "surukle" handler;
IsleyiciFn uzunBasmaIsleyicisi(UzunBasma* b, double ms, ui::Islev<void()> uzun);
// true, once, for the click that ends a long press: the tap handler skips it;
bool tiklamayiYut(UzunBasma* b);
// cancels a pending press (the component unmounts).
void uzunBasmaBirak(UzunBasma* b);

}  // namespace tabvela::ui::kit
