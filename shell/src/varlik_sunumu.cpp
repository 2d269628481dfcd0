/*
 * Resolves a request path to decompressed bytes and a content type. varlikSun cleans the path,
 * then walks a fixed list of candidate keys through ac until one is found and decompresses,
 * logging each move to the next. istekYolu cuts a suitable path out of a full address, and
 * glibGunlugu fits as the logger.
 */
#include "shell/src/varlik_sunumu.h"

#include <glib.h>

#include "shell/src/brotli_acma.h"
#include "shell/src/icerik_turu.h"
#include "shell/src/utf8.h"

namespace tabvela::kasa {
namespace {

// An absent key and a stream that does not decompress both come back as nullopt, so varlikSun
// moves on to the next candidate either way.
std::optional<std::string> ac(const VarlikKumesi& kume, const std::string& anahtar) {
  const VarlikGirdisi* g = kume.bul(anahtar);
  if (!g) return std::nullopt;
  return brotliAc({reinterpret_cast<const char*>(g->veri), g->boyut});
}

}  // namespace

std::optional<SunulanVarlik> varlikSun(const VarlikKumesi& kume, std::string_view ham, const Gunluk& gunluk) {
  // Done before decoding, so an encoded slash at the end ("%2F") is kept.
  if (ham.ends_with('/')) ham.remove_suffix(1);
  std::string yol = yuzdeCoz(ham);
  if (yol.empty())
    yol = "index.html";
  else if (yol.front() == '/')
    yol.erase(0, 1);

  // The leading slash was cut above, so paths with and without one give the same keys.
  const std::string adaylar[] = {"/" + yol, "/" + yol + ".html", "/" + yol + "/index.html", "/index.html"};
  for (size_t i = 0; i < std::size(adaylar); ++i) {
    std::optional<std::string> icerik = ac(kume, adaylar[i]);
    if (!icerik) {
      // The last candidate has no successor to name; its miss is reported by the error after the
      // loop.
      if (i + 1 < std::size(adaylar))
        gunluk(GunlukDuzeyi::hata_ayiklama, "varlık yok: " + adaylar[i] + "; " + adaylar[i + 1] + " deneniyor");
      continue;
    }
    // No content security policy is configured, so pages go out as stored,
    // only made valid UTF-8.
    if (adaylar[i].ends_with(".html")) *icerik = utf8Onar(*icerik);
    const std::string_view tur = icerikTuru(yol, *icerik);
    // tur views a literal, not icerik, so moving the bytes out leaves it valid.
    return SunulanVarlik{std::move(*icerik), tur};
  }
  gunluk(GunlukDuzeyi::hata, "varlık bulunamadı: " + std::string(ham) + " (index.html dahil)");
  return std::nullopt;
}

std::string_view istekYolu(std::string_view adres) {
  if (const size_t sema = adres.find("://"); sema != std::string_view::npos) {
    const size_t yol = adres.find('/', sema + 3);
    adres = yol == std::string_view::npos ? std::string_view{} : adres.substr(yol);
  }
  return adres.substr(0, adres.find_first_of("?#"));
}

// GLib's error level aborts the process, so errors go out as warnings.
void glibGunlugu(GunlukDuzeyi d, const std::string& ileti) {
  // The fixed "%s" keeps percent signs in a requested path from being read as format directives.
  g_log("tabvela-kasa", d == GunlukDuzeyi::hata ? G_LOG_LEVEL_WARNING : G_LOG_LEVEL_DEBUG, "%s", ileti.c_str());
}

}  // namespace tabvela::kasa
