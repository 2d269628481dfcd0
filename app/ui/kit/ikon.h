// An icon of the theme's set as an element of the tree.
#pragma once

#include <string_view>

#include "app/ui/eleman.h"
#include "app/ui/tema/ikonlar.h"

namespace tabvela::ui::kit {

// The set's markup is static and its colour attribute escaped, so it may go
// out unescaped; an unknown name gives nothing.
inline Node ikon(std::string_view ad, const tema::IkonSecenek& s = {}) {
  std::string svg = tema::ikonSvg(ad, s);
  if (svg.empty()) return bos();
  return guvenilirSvgHam(svg);
}

// In a colour, at a size (0: the icon's own).
inline Node ikon(std::string_view ad, std::string_view renk, int boyut = 0) {
  tema::IkonSecenek s;
  s.renk = std::string(renk);
  if (boyut) s.boyut = boyut;
  return ikon(ad, s);
}

}  // namespace tabvela::ui::kit
