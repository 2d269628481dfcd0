// The till's one window: a web view on its own persistent profile, showing
// the embedded web app through the "tabvela" URI scheme.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace tabvela::kasa {

struct Pencere {
  GtkWidget* pencere;
  WebKitWebView* gorunum;
};

// Registers the scheme on a web context whose stored data lives under the
// user's data folder ("tabvela-kasa"), creates the window and starts loading
// "tabvela://localhost/index.html". Call after gtk_init.
Pencere pencereAc();

}  // namespace tabvela::kasa
