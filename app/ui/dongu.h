// The worker's event loop as the runtime sees it: timers, "next turn" tasks
// and a monotonic clock. The wasm host backs it with the browser's timers, the
// native test host with a simulated clock that tests advance by hand.
#pragma once

#include <cstdint>
#include <functional>

#include "app/ui/islev.h"

namespace tabvela::ui {

using ZamanlayiciNo = std::uint64_t;  // 0 is never a live timer

class Dongu {
 public:
  virtual ~Dongu() = default;
  // Calls f after ms (and every ms after that when tekrar), like setTimeout /
  // setInterval; a negative or zero delay means "a later turn", never now.
  virtual ZamanlayiciNo zamanla(double ms, bool tekrar, ui::Islev<void()> f) = 0;
  // Stops a timer; an unknown or finished one is ignored.
  virtual void iptal(ZamanlayiciNo no) = 0;
  // Milliseconds on a monotonic clock.
  virtual double simdi() const = 0;
};

// The loop of the running host; set once by the host before anything renders.
Dongu& dongu();
void donguAyarla(Dongu* d);

// setTimeout / setInterval / clear for code outside components (components
// use useInterval / useTimeout, which stop on unmount).
ZamanlayiciNo setTimeout(double ms, ui::Islev<void()> f);
ZamanlayiciNo setInterval(double ms, ui::Islev<void()> f);
void clearTimer(ZamanlayiciNo no);

}  // namespace tabvela::ui
