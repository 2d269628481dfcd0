// The product's badge and its logo with the word mark. Both are drawn as SVG
// elements of the element tree, so every computed size and colour passes the
// runtime's escaping. Both read as one image labelled "VuzoruDER".
#pragma once

#include <optional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::ui::tema {

struct LogoMarkProps {
  int boyut = 40;     // px, square
  bool ters = false;  // for dark or brand-coloured backgrounds
  bool operator==(const LogoMarkProps&) const = default;
};
// Up to 48 px a flat rounded square; above that the detailed badge.
Node LogoMark(Ctx& c, const LogoMarkProps& p);

struct LogoProps {
  int boyut = 40;
  bool ters = false;
  bool yatay = true;                  // word mark beside the badge, else below it
  std::optional<int> adBoyut;         // word mark height; round(0.78 × boyut)
  std::optional<std::string> adRenk;  // brand word; the palette's text colour
  std::optional<std::string> posRenk; // second word; the brand colour
  bool operator==(const LogoProps&) const = default;
};
Node Logo(Ctx& c, const LogoProps& p);

}  // namespace tabvela::ui::tema
