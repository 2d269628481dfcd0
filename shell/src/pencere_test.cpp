// Opens the real window under a display (Xvfb in the test run), waits for the
// embedded app to render its first screen and saves a screenshot.
#include "shell/src/pencere.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tabvela::kasa {
namespace {

// Shared by an asynchronous evaluation and the loop waiting for it. It sits on the waiter's stack,
// so the waiter must not return before bitti is set.
struct Bekleyen {
  std::string sonuc;
  bool bitti = false;
};

// Makes the asynchronous call synchronous by running the default main context until the callback
// fires. A script that fails yields an empty string, since sonuc is then left untouched.
std::string jsDegerlendir(WebKitWebView* g, const char* betik) {
  Bekleyen b;
  webkit_web_view_evaluate_javascript(
      g, betik, -1, nullptr, nullptr, nullptr,
      [](GObject* kaynak, GAsyncResult* s, gpointer veri) {
        auto* b = static_cast<Bekleyen*>(veri);
        GError* hata = nullptr;
        JSCValue* d = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(kaynak), s, &hata);
        if (d) {
          gchar* m = jsc_value_to_string(d);
          b->sonuc = m;
          g_free(m);
          g_object_unref(d);
        } else if (hata) {
          g_error_free(hata);
        }
        b->bitti = true;
      },
      &b);
  while (!b.bitti) g_main_context_iteration(nullptr, TRUE);
  return b.sonuc;
}

// Waits by running the main loop instead of sleeping, so the web view keeps loading meanwhile.
// G_SOURCE_REMOVE makes the timer fire once, so it cannot write to bitti after the return.
void bekle(int ms) {
  bool bitti = false;
  g_timeout_add(ms, [](gpointer v) { *static_cast<bool*>(v) = true; return G_SOURCE_REMOVE; }, &bitti);
  while (!bitti) g_main_context_iteration(nullptr, TRUE);
}

// Without a display, the test brings its own Xvfb and stops it at the end.
class KendiEkrani {
 public:
  // Leaves pid_ at -1 when DISPLAY is already set, so the destructor stops only a server started
  // here. Otherwise Xvfb picks a free display and reports its number through the pipe.
  KendiEkrani() {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return;
    int boru[2];
    if (pipe(boru) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(boru[0]);
      const std::string fd = std::to_string(boru[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // _exit skips the exit handlers and buffered output that fork copied from the parent.
      _exit(127);
    }
    // With the parent's write end closed, read returns 0 if Xvfb cannot be started, instead of
    // blocking.
    close(boru[1]);
    char tampon[16] = {};
    const ssize_t n = read(boru[0], tampon, sizeof tampon - 1);
    close(boru[0]);
    // The number ends in a newline: "99" plus the newline is read as n = 3 and becomes ":99".
    if (n > 0) setenv("DISPLAY", (":" + std::string(tampon, static_cast<size_t>(n) - 1)).c_str(), 1);
  }
  ~KendiEkrani() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

TEST(KasaPenceresi, ShowsTheEmbeddedAppsFirstScreen) {
  KendiEkrani ekran;
  const auto profil = std::filesystem::temp_directory_path() / ("tabvela-kasa-test-" + std::to_string(::getpid()));
  // Both folders must be set before pencereAc asks GLib for them, or the test would work in the
  // user's own profile.
  setenv("XDG_DATA_HOME", profil.c_str(), 1);
  std::filesystem::create_directories(profil / "cache");
  setenv("XDG_CACHE_HOME", (profil / "cache").c_str(), 1);
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "ekran açılamadı (Xvfb kurulu mu?)";
  auto p = pencereAc();

  std::string metin;
  // Up to 300 rounds of 100 ms, about 30 s, ending early once the text appears.
  for (int i = 0; i < 300 && metin != "Kasa hazır"; ++i) {
    bekle(100);
    // The empty object stands in for a missing element, so an unrendered page gives an empty text
    // and the loop goes on.
    metin = jsDegerlendir(p.gorunum, "(document.querySelector('.acilis-durum')||{}).textContent||''");
  }
  EXPECT_EQ(metin, "Kasa hazır");
  EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(p.pencere))), "Tabvela Kasa");

  const char* yer = std::getenv("TABVELA_TEST_CIKTI");
  const std::string png = std::string(yer ? yer : ".") + "/kasa-penceresi.png";
  bool bitti = false;
  // The callback is a C function pointer and cannot capture, so its two inputs travel in one
  // struct.
  struct Ek { bool* bitti; std::string png; } ek{&bitti, png};
  webkit_web_view_get_snapshot(
      p.gorunum, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* k, GAsyncResult* s, gpointer v) {
        auto* e = static_cast<Ek*>(v);
        if (cairo_surface_t* y = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(k), s, nullptr)) {
          cairo_surface_write_to_png(y, e->png.c_str());
          cairo_surface_destroy(y);
        }
        *e->bitti = true;
      },
      &ek);
  while (!bitti) g_main_context_iteration(nullptr, TRUE);
  EXPECT_TRUE(std::filesystem::exists(png)) << png;
  gtk_widget_destroy(p.pencere);
  std::filesystem::remove_all(profil);
}

}  // namespace
}  // namespace tabvela::kasa
