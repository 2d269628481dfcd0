// The seam between the shell and a desktop web-view toolkit (WebKitGTK here;
// a WebView2 layer would implement the same): given the context, open its
// windows with their web views, serve the asset set on the app's own scheme
// and run the event loop on the calling thread.
#pragma once

#include "shell/src/baglam.h"

namespace tabvela::kasa {

class PencereKatmani {
 public:
  virtual ~PencereKatmani() = default;
  // Returns the event loop's exit code once the last window has closed;
  // throws std::runtime_error when the run cannot start (no display, no web view).
  virtual int calistir(const UygulamaBaglami& baglam) = 0;
};

}  // namespace tabvela::kasa
