/*
 * Assembles the context from built-in constants, the embedded icon and the asset set passed in.
 * baglamOlustur drives the rest: it vets the window's start path, parses the version and dev
 * address, decodes the icon and turns the command list into grants. baslangicAdresi later joins
 * the vetted start path to the dev server or to the app scheme, without checking it again.
 */
#include "shell/src/baglam.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

#include "app/base/surum.h"

// The application icon embedded in the executable (simge.S).
extern "C" const unsigned char tv_uygulama_simgesi[], tv_uygulama_simgesi_son[];

namespace tabvela::kasa {
namespace {

// Window managers here report no icon metric, so the fallback size applies.
constexpr int SIMGE_BOYUTU = 32;

PencereAyari anaPencere() {
  PencereAyari p{};
  p.etiket = "main";
  p.baslangic = "index.html";
  p.baslik = "VuzoruDER Kasa";
  p.genislik = 1280;
  p.yukseklik = 800;
  p.enAzGenislik = 1024;
  p.enAzYukseklik = 700;
  p.buyutulmus = true;
  return p;
}

// The start address must stay inside the assets: relative, no "..".
std::string varlikYolu(std::string_view yol) {
  // Any ".." is refused, even inside a name such as "a..b".
  if (yol.empty() || yol.front() == '/' || yol.find("://") != std::string_view::npos ||
      yol.find("..") != std::string_view::npos)
    throw std::invalid_argument("başlangıç adresi varlıkların dışında: \"" + std::string(yol) + "\"");
  return std::string(yol);
}

}  // namespace

bool gelistirmeYapisi() {
#ifdef TABVELA_KASA_GELISTIRME
  return true;
#else
  return false;
#endif
}

std::string baslangicAdresi(const UygulamaBaglami& b, const PencereAyari& p) {
  if (gelistirmeYapisi()) {
    const Adres& a = b.gelistirmeKaynagi;
    // Adds the slash a path may lack: "/app" with "index.html" becomes "/app/index.html", not
    // "/appindex.html".
    const std::string yol = a.yol.ends_with('/') ? a.yol : a.yol + "/";
    return a.sema + "://" + a.konak + ":" + std::to_string(a.port) + yol + p.baslangic;
  }
  return std::string(UYGULAMA_SEMASI) + "://localhost/" + p.baslangic;
}

std::optional<Simge> simgeYukle(std::string_view png, int boyut) {
  GdkPixbufLoader* y = gdk_pixbuf_loader_new();
  // Must come before the first write, since the loader ignores a size request once it has settled
  // the image's size.
  gdk_pixbuf_loader_set_size(y, boyut, boyut);
  GError* hata = nullptr;
  const bool yazildi = gdk_pixbuf_loader_write(y, reinterpret_cast<const guchar*>(png.data()), png.size(), &hata);
  // A loader has to be closed before its last reference goes, even after a failed write. In that
  // case hata is already set and must not be overwritten, so close gets no place for an error.
  const bool kapandi = gdk_pixbuf_loader_close(y, yazildi ? &hata : nullptr);
  std::optional<Simge> s;
  GdkPixbuf* p = yazildi && kapandi ? gdk_pixbuf_loader_get_pixbuf(y) : nullptr;
  if (p) {
    // The loader owns p. Both branches give a reference of our own, so the one unref below fits
    // either.
    GdkPixbuf* rgba = gdk_pixbuf_get_has_alpha(p) ? g_object_ref(p) : gdk_pixbuf_add_alpha(p, FALSE, 0, 0, 0);
    const int w = gdk_pixbuf_get_width(rgba), h = gdk_pixbuf_get_height(rgba), satir = gdk_pixbuf_get_rowstride(rgba);
    const guchar* b = gdk_pixbuf_read_pixels(rgba);
    s = Simge{w, h, {}};
    // Rows may be padded up to the rowstride, so each is copied without its tail: at width 32 that
    // is 128 bytes a row.
    for (int i = 0; i < h; ++i) s->rgba.insert(s->rgba.end(), b + i * satir, b + i * satir + w * 4);
    g_object_unref(rgba);
  } else {
    g_log("tabvela-kasa", G_LOG_LEVEL_WARNING,
          "failed to load the default window icon from the application icon resource: %s",
          hata ? hata->message : "görüntü yok");
  }
  if (hata) g_error_free(hata);
  g_object_unref(y);
  return s;
}

UygulamaBaglami baglamOlustur(VarlikKumesi varliklar) {
  UygulamaBaglami b;
  b.kimlik = "com.vuzoruder.kasa";
  b.urunAdi = "VuzoruDER Kasa";
  b.pencereler.push_back(anaPencere());
  b.pencereler.back().baslangic = varlikYolu(b.pencereler.back().baslangic);
  b.gelistirmeKaynagi = adresAyristir("http://localhost:8081/");
  b.yayinKaynagi = TABVELA_KASA_YAYIN_KAYNAGI;
  b.paketSimgeleri = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                      "icons/icon.ico"};
  b.paketAdi = "tabvela-kasa";
  b.aciklama = "Tabvela — Windows kasa kabugu";
  b.yazarlar = {"VuzoruDER"};
  b.surum = surumAyristir(SURUM);
  // The icon has no stored length; it is the distance between the two embedded symbols.
  b.varsayilanSimge = simgeYukle({reinterpret_cast<const char*>(tv_uygulama_simgesi),
                                  static_cast<size_t>(tv_uygulama_simgesi_son - tv_uygulama_simgesi)},
                                 SIMGE_BOYUTU);
  // Keys take the form "plugin:app|name", the same text kopruCagrisi is asked about.
  for (const Komut& k : izinliKomutlar())
    b.izinler.push_back(
        {"plugin:" + std::string(k.alan) + "|" + std::string(k.ad), true, PencereDeseni::derle("main")});
  b.varliklar = varliklar;
  return b;
}

}  // namespace tabvela::kasa
