// The window layer on GTK 3 + WebKitGTK 4.1. Its web views share one web
// context whose data (local storage, IndexedDB, caches, service worker) lives
// in a folder of its own under the user's data folder ("tabvela-kasa"), kept
// across runs and shared with no browser. The "tabvela" scheme serves the
// asset set as a secure, CORS-enabled origin.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "shell/src/pencere_katmani.h"

namespace tabvela::kasa {

struct GtkPencere {
  GtkWidget* pencere;
  WebKitWebView* gorunum;
};

class GtkKatmani final : public PencereKatmani {
 public:
  GtkKatmani() = default;
  ~GtkKatmani() override;
  GtkKatmani(const GtkKatmani&) = delete;
  GtkKatmani& operator=(const GtkKatmani&) = delete;

  int calistir(const UygulamaBaglami& baglam) override;

  // Opens one window and starts loading its address. GTK must be initialised
  // and `baglam` must outlive the window.
  GtkPencere ac(const UygulamaBaglami& baglam, const PencereAyari& ayar);

 private:
  WebKitWebContext* webBaglami(const UygulamaBaglami& baglam);
  WebKitWebContext* web_ = nullptr;
};

}  // namespace tabvela::kasa
