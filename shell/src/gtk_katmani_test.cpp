// Opens the real window under a display (its own Xvfb when none is set):
// the window, the rendered app, a screenshot, and the web view profile
// keeping IndexedDB data across a restart of the shell.
#include "shell/src/gtk_katmani.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Last, and trimmed: Xlib's macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef None
#undef Bool
#undef Status

namespace tabvela::kasa {
namespace {

namespace fs = std::filesystem;

struct Bekleyen {
  std::string sonuc, hata;
  bool bitti = false;
};

void jsBitti(GObject* kaynak, GAsyncResult* s, gpointer veri) {
  auto* b = static_cast<Bekleyen*>(veri);
  GError* hata = nullptr;
  JSCValue* d = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(kaynak), s, &hata);
  if (d) {
    gchar* m = jsc_value_to_string(d);
    b->sonuc = m;
    g_free(m);
    g_object_unref(d);
  } else if (hata) {
    b->hata = hata->message;
    g_error_free(hata);
  }
  b->bitti = true;
}

// Runs an async function body in the page and waits for its promise;
// `deger` is passed to it as the argument `deger`.
std::string js(WebKitWebView* g, const char* govde, const char* deger = "") {
  Bekleyen b;
  GVariantDict arg;
  g_variant_dict_init(&arg, nullptr);
  g_variant_dict_insert(&arg, "deger", "s", deger);
  webkit_web_view_call_async_javascript_function(g, govde, -1, g_variant_dict_end(&arg), nullptr, nullptr, nullptr,
                                                 jsBitti, &b);
  while (!b.bitti) g_main_context_iteration(nullptr, TRUE);
  return b.hata.empty() ? b.sonuc : "hata: " + b.hata;
}

void bekle(int ms) {
  bool bitti = false;
  g_timeout_add(
      ms,
      [](gpointer v) {
        *static_cast<bool*>(v) = true;
        return G_SOURCE_REMOVE;
      },
      &bitti);
  while (!bitti) g_main_context_iteration(nullptr, TRUE);
}

// Polls `kosul` for up to 30 s while the main loop runs.
bool olana(const std::function<bool()>& kosul) {
  for (int i = 0; i < 300; ++i) {
    if (kosul()) return true;
    bekle(100);
  }
  return kosul();
}

// The heading of the sign-in screen, where a signed-out app lands.
std::string acilisMetni(WebKitWebView* g) {
  return js(g, "const e = document.querySelector('[data-ekran=\"login\"] h1'); return e ? e.textContent : '';");
}

pid_t baslatSureci(const char* program, std::initializer_list<const char*> argumanlar, int ek = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* a : argumanlar) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    if (ek < 0) {
      const int bos = open("/dev/null", O_WRONLY);
      dup2(bos, 1);
      dup2(bos, 2);
    }
    execvp(program, argv.data());
    _exit(127);
  }
  return pid;
}

// Maximising needs a window manager: waits up to 10 s for one to announce
// itself on the root window.
bool pencereYoneticisiHazir() {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return false;
  const Atom denetim = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  bool hazir = false;
  for (int i = 0; i < 100 && !hazir; ++i) {
    Atom tur;
    int bicim;
    unsigned long n, kalan;
    unsigned char* veri = nullptr;
    if (XGetWindowProperty(x, DefaultRootWindow(x), denetim, 0, 1, False, XA_WINDOW, &tur, &bicim, &n, &kalan, &veri) ==
            Success &&
        n == 1)
      hazir = true;
    if (veri) XFree(veri);
    if (!hazir) usleep(100'000);
  }
  XCloseDisplay(x);
  return hazir;
}

// Without a display, the test brings its own Xvfb and window manager and
// stops them at the end.
class KendiEkrani {
 public:
  KendiEkrani() {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return;
    int boru[2];
    if (pipe(boru) != 0) return;
    const std::string fd = std::to_string(boru[1]);
    xvfb_ = baslatSureci("Xvfb", {"-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, 0);
    close(boru[1]);
    // Xvfb writes the display number and a newline once it accepts clients.
    std::string numara;
    char c;
    while (read(boru[0], &c, 1) == 1 && c != '\n') numara += c;
    close(boru[0]);
    if (numara.empty()) return;
    setenv("DISPLAY", (":" + numara).c_str(), 1);
    yonetici_ = baslatSureci("openbox", {"--sm-disable"});
  }
  ~KendiEkrani() {
    for (pid_t p : {yonetici_, xvfb_})
      if (p > 0) {
        kill(p, SIGTERM);
        waitpid(p, nullptr, 0);
      }
  }

 private:
  pid_t xvfb_ = -1, yonetici_ = -1;
};

// A throwaway home for the web view profile, so no test touches a real one.
class GeciciProfil {
 public:
  GeciciProfil() : kok_(fs::temp_directory_path() / ("tabvela-kasa-test-" + std::to_string(::getpid()))) {
    fs::create_directories(kok_ / "cache");
    setenv("XDG_DATA_HOME", kok_.c_str(), 1);
    setenv("XDG_CACHE_HOME", (kok_ / "cache").c_str(), 1);
  }
  // The web process may still be writing its shader cache as the folder
  // goes: what it leaves behind stays, rather than ending the test run.
  ~GeciciProfil() {
    std::error_code e;
    fs::remove_all(kok_, e);
  }
  const fs::path& kok() const { return kok_; }

 private:
  fs::path kok_;
};

TEST(KasaPenceresi, OpensMaximisedWithTheAppRendered) {
  KendiEkrani ekran;
  GeciciProfil profil;
  ASSERT_TRUE(pencereYoneticisiHazir()) << "pencere yöneticisi yok (openbox kurulu mu?)";
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "ekran açılamadı (Xvfb kurulu mu?)";
  const UygulamaBaglami baglam = baglamOlustur(gomuluVarliklar());
  GtkKatmani katman;
  const GtkPencere p = katman.ac(baglam, baglam.pencereler.at(0));
  GtkWindow* w = GTK_WINDOW(p.pencere);
  int gen = 0, yuk = 0;

  EXPECT_TRUE(olana([&] { return acilisMetni(p.gorunum) == "Tekrar hoş geldin"; })) << acilisMetni(p.gorunum);
  EXPECT_EQ(std::string(gtk_window_get_title(w)), "VuzoruDER Kasa");
  // Signed out, the route gate moved the page from index.html to the sign-in.
  EXPECT_EQ(std::string(webkit_web_view_get_uri(p.gorunum)), "tabvela://localhost/login");
  // Maximised for real: the window manager gave it the whole screen.
  EXPECT_TRUE(olana([&] {
    gtk_window_get_size(w, &gen, &yuk);
    return gtk_window_is_maximized(w) && gen > 1280 && yuk > 800;
  })) << gen
      << "x" << yuk;
  EXPECT_NE(gtk_window_get_icon(w), nullptr);
  EXPECT_FALSE(webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(p.gorunum)));
  // The origin is secure, so the page gets the storage and workers it needs.
  EXPECT_EQ(js(p.gorunum, "return [isSecureContext, typeof indexedDB, typeof Worker].join(' ');"),
            "true object function");
  // Requests reach the asset set still percent-encoded, and fallbacks keep
  // the type of the requested path.
  EXPECT_EQ(js(p.gorunum, R"(
    const tur = async (yol) => {
      const r = await fetch(yol);
      await r.text();
      return r.status + ' ' + r.headers.get('content-type');
    };
    return [await tur('/index%2Ehtml'), await tur('/masalar/?masa=4'), await tur('/yok-3f9a.js')].join(', ');)"),
            "200 text/html, 200 text/html, 200 text/javascript");

  const char* yer = std::getenv("TABVELA_TEST_CIKTI");
  const std::string png = std::string(yer ? yer : ".") + "/kasa-penceresi.png";
  bool bitti = false;
  struct Ek {
    bool* bitti;
    std::string png;
  } ek{&bitti, png};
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
  EXPECT_TRUE(fs::exists(png)) << png;

  // The app runtime works in the shell as in a browser: taps change the
  // sign-in screen's state and the page follows.
  auto metin = [&](const char* secici) {
    return js(p.gorunum, "const e = document.querySelector(deger); return e ? e.textContent : '';", secici);
  };
  auto tikla = [&](const char* secici) { js(p.gorunum, "document.querySelector(deger).click(); return '';", secici); };
  tikla(".giris-kayda");
  EXPECT_TRUE(olana([&] { return metin(".giris-form h1") == "Hemen kaydol, ücretsiz dene"; })) << metin(".giris-form h1");
  tikla(".giris-girise");
  EXPECT_TRUE(olana([&] { return metin(".giris-form h1") == "Tekrar hoş geldin"; })) << metin(".giris-form h1");

  // Restored, the window takes its inner size; it never goes below the minimum.
  gtk_window_unmaximize(w);
  EXPECT_TRUE(olana([&] {
    gtk_window_get_size(w, &gen, &yuk);
    return !gtk_window_is_maximized(w) && gen == 1280 && yuk == 800;
  })) << gen
      << "x" << yuk;
  gtk_window_resize(w, 600, 400);
  bekle(500);
  gtk_window_get_size(w, &gen, &yuk);
  EXPECT_GE(gen, 1024);
  EXPECT_GE(yuk, 700);
  gtk_widget_destroy(p.pencere);
}

// One run of the shell in a child process: open the main window, wait for
// the app, run `govde` in the page and exit 0 if it returned `beklenen`.
int kabukCalistir(const char* govde, const char* deger, const std::string& beklenen) {
  const pid_t cocuk = fork();
  if (cocuk != 0) {
    int durum = 0;
    waitpid(cocuk, &durum, 0);
    return WIFEXITED(durum) ? WEXITSTATUS(durum) : 128;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "ekran açılamadı: %s\n", std::getenv("DISPLAY"));
    _exit(2);
  }
  const UygulamaBaglami baglam = baglamOlustur(gomuluVarliklar());
  GtkKatmani katman;
  const GtkPencere p = katman.ac(baglam, baglam.pencereler.at(0));
  if (!olana([&] { return acilisMetni(p.gorunum) == "Tekrar hoş geldin"; })) _exit(3);
  const std::string sonuc = js(p.gorunum, govde, deger);
  if (sonuc != beklenen) std::fprintf(stderr, "sayfa yanıtı: %s\n", sonuc.c_str());
  gtk_widget_destroy(p.pencere);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  _exit(sonuc == beklenen ? 0 : 4);
}

constexpr const char* AC = R"(
  const db = await new Promise((ok, hata) => {
    const r = indexedDB.open('kabuk-deneme', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('kayit');
    r.onsuccess = () => ok(r.result);
    r.onerror = () => hata(r.error);
  });)";

TEST(KasaPenceresi, IndexedDbSurvivesARestart) {
  KendiEkrani ekran;
  GeciciProfil profil;
  const std::string deger = "adisyon-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::string yaz = std::string(AC) + R"(
    await new Promise((ok, hata) => {
      const tx = db.transaction('kayit', 'readwrite');
      tx.objectStore('kayit').put(deger, 'son');
      tx.oncomplete = ok;
      tx.onerror = () => hata(tx.error);
    });
    db.close();
    return 'yazıldı';)";
  const std::string oku = std::string(AC) + R"(
    const v = await new Promise((ok, hata) => {
      const r = db.transaction('kayit').objectStore('kayit').get('son');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => hata(r.error);
    });
    db.close();
    return String(v);)";
  ASSERT_EQ(kabukCalistir(yaz.c_str(), deger.c_str(), "yazıldı"), 0);
  EXPECT_TRUE(fs::exists(profil.kok() / "tabvela-kasa"));
  EXPECT_EQ(kabukCalistir(oku.c_str(), "", deger), 0);
}

}  // namespace
}  // namespace tabvela::kasa
