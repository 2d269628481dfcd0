// A password field whose text stays hidden until the eye button at its right
// end is pressed (40 × 40 with an 8 px touch margin); the eye is crossed out
// while the text is hidden.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::giris {

struct SifreInputProps {
  std::string deger{};
  ui::Islev<void(const std::string&)> onDegisim{};
  std::string placeholder{};
  ui::kit::Eylem onGonder{};  // Enter
};
ui::Node SifreInput(ui::Ctx& c, const SifreInputProps& p);

}  // namespace tabvela::screens::giris
