// A long press on an element: a press held past a limit without dragging
// runs its action on release, and the click that release causes is then not
// a tap. One UzunBasma per element (or per group of which one is pressed at
// a time), kept for the component's life.
#pragma once

#include <functional>

#include "app/ui/dongu.h"
#include "app/ui/eleman.h"

namespace tabvela::ui::kit {

struct UzunBasma {
  ZamanlayiciNo zamanlayici = 0;
  bool uzun = false, yut = false;
};
// The element's "surukle" handler.
IsleyiciFn uzunBasmaIsleyicisi(UzunBasma* b, double ms, std::function<void()> uzun);
// True, once, for the click that ends a long press: the tap handler skips it.
bool tiklamayiYut(UzunBasma* b);
// Cancels a pending press (the component unmounts).
void uzunBasmaBirak(UzunBasma* b);

}  // namespace tabvela::ui::kit
