// The bill screen's notice of its rejected writes: shown at once when the
// backend refuses a line, a payment or any write of the open bill (or a bill
// of its table), saying that it was taken back on this device, why, and that
// the refused data waits in the inbox. Nothing without such rows.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens {

struct HesapRedleriProps {
  std::string tabId{};
  std::string masaId{};  // "" for other channels
  bool operator==(const HesapRedleriProps&) const = default;
};
ui::Node HesapRedleri(ui::Ctx& c, const HesapRedleriProps& p);

}  // namespace tabvela::screens
