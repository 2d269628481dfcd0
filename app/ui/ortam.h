// The page's surroundings that components may depend on: window size,
// visibility, network and the preferred colour scheme. The host keeps it
// current from the page's events; useOrtam re-renders on each change.
#pragma once

#include "app/ui/bilesen.h"

namespace tabvela::ui {

struct Ortam {
  int genislik = 1280, yukseklik = 800;  // the window's inner size
  bool gorunur = true;                   // document.visibilityState == "visible"
  bool cevrimici = true;                 // navigator.onLine
  bool koyuTercih = false;               // prefers-color-scheme: dark
  bool operator==(const Ortam&) const = default;
};

inline const Baglam<Ortam> OrtamBaglami{Ortam{}};

inline const Ortam& useOrtam(Ctx& c) { return c.useContext(OrtamBaglami); }

}  // namespace tabvela::ui
