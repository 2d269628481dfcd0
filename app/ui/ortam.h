// The page's surroundings that components may depend on: window size,
// visibility, network, the preferred colour scheme, pixel ratio and browser. The host keeps it
// current from the page's events; useOrtam re-renders on each change.
#pragma once

#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::ui {

struct Ortam {
  int genislik = 1280, yukseklik = 800;  // the window's inner size
  bool gorunur = true;                   // document.visibilityState == "visible"
  bool cevrimici = true;                 // navigator.onLine
  bool koyuTercih = false;               // prefers-color-scheme: dark
  double pikselOrani = 1;                // devicePixelRatio
  std::string ua;                        // navigator.userAgent
  bool operator==(const Ortam&) const = default;
};

inline const Baglam<Ortam> OrtamBaglami{Ortam{}};

inline const Ortam& useOrtam(Ctx& c) { return c.useContext(OrtamBaglami); }

}  // namespace tabvela::ui
