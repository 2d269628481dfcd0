// Surface card: bordered, radius md, padding lg; raised: radius lg, more
// padding, the card shadow and no border.
#pragma once

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

struct KartProps {
  bool yukselti = false;
  bool sifirPadding = false;
  Node cocuk{};
};
Node Kart(Ctx& c, const KartProps& p);

}  // namespace tabvela::ui::kit
