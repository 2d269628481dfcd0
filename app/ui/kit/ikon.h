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

// An icon in a line of text (a lock after a name): the text's colour, on
// its baseline, a quarter space either side.
inline Node metinIkonu(std::string_view ad, int boyut = 15) {
  return span(attr("aria-hidden", "true"), style("display:inline-flex;vertical-align:-0.15em;margin:0 0.25em"),
              ikon(ad, "currentColor", boyut));
}

// A mark: the set's icon when `ad` names one, else `ad` as text (a glyph
// the app's own fonts draw, such as "›", "%" or "₺"). Emoji are never
// marks: without an emoji font they draw nothing.
inline Node isaret(std::string_view ad, std::string_view renk = "currentColor", int boyut = 0) {
  if (tema::ikonBul(ad)) return ikon(ad, renk, boyut);
  return span(std::string(ad));
}

}  // namespace tabvela::ui::kit
