// The feedback capture, mounted once inside the frame: a two-finger hold of
// 550 ms takes a screenshot of the screen and opens the markup overlay, where
// the user draws on it, adds photos and a note, and sends it all as one
// feedback entry of the active business.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::geri_bildirim {

struct GeriBildirimTetikProps {
  std::string isletmeId;  // empty: no business active, nothing can be sent
  std::string userId;
  bool operator==(const GeriBildirimTetikProps&) const = default;
};
ui::Node GeriBildirimTetik(ui::Ctx& c, const GeriBildirimTetikProps& p);

}  // namespace tabvela::screens::geri_bildirim
