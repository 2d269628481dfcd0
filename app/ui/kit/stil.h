// Inline style text built from theme tokens. Kit components colour and size
// themselves through the style attribute, so both palettes render from the
// same markup; app.css carries only what inline styles cannot say (focus,
// placeholder, animation, container width).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/ui/tema/olcu.h"

namespace tabvela::ui::kit {

// "16px", "14.5px".
inline std::string px(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return std::string(b) + "px";
}

class Stil {
 public:
  Stil& ek(std::string_view ad, std::string_view deger) {
    s_.append(ad).append(":").append(deger).append(";");
    return *this;
  }
  Stil& ek(std::string_view ad, double pikselDeger) { return ek(ad, px(pikselDeger)); }
  Stil& ekIf(bool kosul, std::string_view ad, std::string_view deger) {
    if (kosul) ek(ad, deger);
    return *this;
  }
  Stil& ekIf(bool kosul, std::string_view ad, double pikselDeger) {
    if (kosul) ek(ad, pikselDeger);
    return *this;
  }
  // Size, weight and (when the scale gives one) line height.
  Stil& yazi(const tema::YaziStili& y) {
    ek("font-size", y.boyut);
    if (y.kalinlik) ek("font-weight", std::to_string(y.kalinlik));
    if (y.satirYuksekligi > 0) ek("line-height", y.satirYuksekligi);
    return *this;
  }
  // A custom property the stylesheet reads for states (":focus" and the like).
  Stil& degisken(std::string_view ad, std::string_view deger) { return ek(std::string("--") + std::string(ad), deger); }
  const std::string& str() const { return s_; }
  operator std::string() const { return s_; }

 private:
  std::string s_{};
};

// "1px solid #2a2a38".
inline std::string kenarlik(std::string_view renk, double kalinlik = 1) {
  return px(kalinlik) + " solid " + std::string(renk);
}

}  // namespace tabvela::ui::kit
