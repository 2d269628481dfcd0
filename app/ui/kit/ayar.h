// Settings screens: a titled card with explanation lines, a hairline between
// groups, and a pair laid side by side once the content is 900 wide (the
// width rules live in app.css as container queries).
#pragma once

#include <string>
#include <vector>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

struct AyarBolumuProps {
  std::string baslik{};
  std::vector<std::string> aciklama{};  // lines
  Node cocuk{};
};
Node AyarBolumu(Ctx& c, const AyarBolumuProps& p);

Node AyarAyrac(Ctx& c);

struct AyarIkiliProps {
  std::vector<Node> cocuklar{};
};
Node AyarIkili(Ctx& c, const AyarIkiliProps& p);

}  // namespace tabvela::ui::kit
