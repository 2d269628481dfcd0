// Timers owned by a component: they start after the render that mounts it,
// always call the latest closure passed in, and stop at unmount (or when the
// period changes, when they restart with the new one).
#pragma once

#include <functional>

#include "app/ui/bilesen.h"
#include "app/ui/dongu.h"

namespace tabvela::ui {

// Calls f every ms while mounted; ms <= 0 pauses.
inline void useInterval(Ctx& c, double ms, ui::Islev<void()> f) {
  auto& son = c.useRef<ui::Islev<void()>>();
  son.current = std::move(f);
  auto* p = &son;
  c.useEffect(
      [p, ms]() -> ui::Islev<void()> {
        if (ms <= 0) return {};
        ZamanlayiciNo no = setInterval(ms, [p] {
          if (p->current) p->current();
        });
        return [no] { clearTimer(no); };
      },
      ms);
}

// Calls f once, ms after the render where deps last changed; cancelled by
// unmount or by a change of deps before it fires.
template <class... D>
void useTimeout(Ctx& c, double ms, ui::Islev<void()> f, const D&... deps) {
  auto& son = c.useRef<ui::Islev<void()>>();
  son.current = std::move(f);
  auto* p = &son;
  c.useEffect(
      [p, ms]() -> ui::Islev<void()> {
        ZamanlayiciNo no = setTimeout(ms, [p] {
          if (p->current) p->current();
        });
        return [no] { clearTimer(no); };
      },
      ms, deps...);
}

}  // namespace tabvela::ui
