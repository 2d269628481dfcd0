// A page's heading. Compact (default): title 26 bold on two lines at most,
// subtitle 14.5, actions at the right; nothing at all without title and
// actions. Full: a 56 x 56 accent icon square lifted above the title.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

struct SayfaBasligiProps {
  std::string baslik{};
  std::string alt{};
  std::string ikon{};  // an icon name of the theme's set
  bool ikonGoster = true;
  Node sag{};          // actions
  bool kompakt = true;
};
Node SayfaBasligi(Ctx& c, const SayfaBasligiProps& p);

}  // namespace tabvela::ui::kit
