// The icon set as inline SVG markup. Outline icons draw on a 24-unit view box
// with round caps and joins (stroke 1.7, 1.8 for KalemIkon); filled icons
// (names beginning Dolu) fill a 960-unit view box. `renk` is any CSS colour;
// it is escaped, so a value can never leave its attribute.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tabvela::ui::tema {

struct IkonTanimi {
  std::string_view ad;
  bool dolu;              // filled, 960-unit view box
  int varsayilanBoyut;    // px
  std::string_view govde; // the drawing inside <svg>
};

// Every icon of the set, in catalogue order.
std::span<const IkonTanimi> ikonlar();
const IkonTanimi* ikonBul(std::string_view ad);

struct IkonSecenek {
  std::string renk = "currentColor";
  std::optional<int> boyut;            // the icon's own default when empty
  std::optional<std::string> yon;      // ChevronIkon: 'asagi' (default), 'yukari', 'sol', 'sag';
                                       // DoluChevronIkon: 'sag' (default), 'asagi';
                                       // SiralaIkon: 'artan', 'azalan', else both arrows
  bool capraz = false;                 // SinyalIkon crossed out
};

// The SVG markup of an icon; an unknown name gives an empty string.
std::string ikonSvg(std::string_view ad, const IkonSecenek& s = {});

}  // namespace tabvela::ui::tema
