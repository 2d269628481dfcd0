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
  // and `baglam` must outlive the window. `otomasyonlu`: its web view is one
  // a WebDriver session controls.
  GtkPencere ac(const UygulamaBaglami& baglam, const PencereAyari& ayar, bool otomasyonlu = false);

  // Test builds only (TABVELA_KASA_OTOMASYON): the run opens no window by
  // itself; a WebDriver session (WebKitWebDriver) opens the "main" window
  // when it asks for one, and drives it like a user.
  void otomasyonAc() { otomasyon_ = true; }

 private:
  WebKitWebContext* webBaglami(const UygulamaBaglami& baglam);
  GtkPencere izlenenAc(const UygulamaBaglami& baglam, const PencereAyari& ayar, bool otomasyonlu);
  WebKitWebContext* web_ = nullptr;
  bool otomasyon_ = false;
  int acik_ = 0;  // open windows; the loop ends with the last
  const UygulamaBaglami* baglam_ = nullptr;
};

}  // namespace tabvela::kasa
