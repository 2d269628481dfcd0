// A number stepped by "−" and "+": its label before it (pushed to the left
// edge), the value's text between the two buttons; each button is disabled at
// its bound, and a step never goes past one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::kit {

struct SayiAdimiProps {
  std::string etiket{};  // shown before the stepper; also the value's accessible name
  std::string deger{};   // the text shown
  int64_t simdiki = 0;   // the number stepped from
  std::optional<int64_t> enAz{}, enCok{};
  ui::Islev<void(int64_t)> onDegis{};
  bool buyuk = false;             // a sheet's main figure: a large value
  std::string veriAdi{}, veri{};  // a data attribute on the value
};
// A plain function, not a component: it can come and go beside other
// children without shifting them.
Node sayiAdimi(const tema::Renkler& r, const SayiAdimiProps& p);

}  // namespace tabvela::ui::kit
