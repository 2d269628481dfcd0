// A component's action property (onPress, onKapat...): any callable taking ()
// or (const Olay&), also a coroutine, kept alive until its task settles.
#pragma once

#include <type_traits>
#include <utility>

#include "app/ui/eleman.h"

namespace tabvela::ui::kit {

class Eylem {
 public:
  Eylem() = default;
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Eylem> &&
             (std::is_invocable_v<F&> || std::is_invocable_v<F&, const Olay&>))
  Eylem(F f) : fn_(isleyiciYap(std::move(f))) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const Olay& o = {}) const {
    if (fn_) fn_(o);
  }
  // The action as a click handler; none when empty.
  const IsleyiciFn& fn() const { return fn_; }

 private:
  IsleyiciFn fn_;
};

// A click handler for el(...) that runs e; nothing is attached when e is empty.
inline Isleyici tiklaninca(const Eylem& e) {
  if (!e) return {"click", {}};
  return {"click", [e](const Olay& o) { e(o); }};
}

}  // namespace tabvela::ui::kit
