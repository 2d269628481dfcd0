// A local write as a settled promise, so a write with an online twin gives
// its caller one promise whichever the page chose (hub::yerelVeri): done with
// the write's result, or rejected with the error it threw.
#pragma once

#include <exception>
#include <type_traits>

#include "app/ui/soz.h"

namespace tabvela::data::hub {

template <class F>
auto yerelde(F f) -> ui::Soz<std::invoke_result_t<F&>> {
  using T = std::invoke_result_t<F&>;
  try {
    if constexpr (std::is_void_v<T>) {
      f();
      return ui::Soz<>::hazir();
    } else {
      return ui::Soz<T>::hazir(f());
    }
  } catch (...) {
    return ui::Soz<T>::hatali(std::current_exception());
  }
}

}  // namespace tabvela::data::hub
