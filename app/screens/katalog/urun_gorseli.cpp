/*
 * Prepares product images along two paths. kucultBlob has the page decode the bytes, computes the
 * smaller size, has the page encode a JPEG and returns it both as bytes and as a data address.
 * gorselReddi only judges a file by type and size and leaves its content alone.
 */
#include "app/screens/katalog/urun_gorseli.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/screens/geri_bildirim/geri_bildirim_gonder.h"
#include "app/screens/geri_bildirim/yakalama.h"
#include "app/base/metin.h"
#include "app/ui/sayfa.h"

namespace tabvela::screens::katalog {

// 1600×1200 is scaled by 0.5 to 800×600. For 4000×2 the factor is 0.2 and the short side rounds to
// 0, which the lower bound lifts to 1. An image within the limit keeps its size.
std::pair<int, int> kucultmeBoyu(int w, int h) {
  const int uzun = std::max(w, h);
  const double olcek = uzun > GORSEL_EN_COK ? static_cast<double>(GORSEL_EN_COK) / uzun : 1.0;
  return {std::max(1, static_cast<int>(std::lround(w * olcek))), std::max(1, static_cast<int>(std::lround(h * olcek)))};
}

namespace {
// The length is compared first, because the unsigned subtraction would wrap for a name shorter
// than the ending.
bool bitisi(const std::string& s, const std::string& son) {
  return s.size() >= son.size() && s.compare(s.size() - son.size(), son.size(), son) == 0;
}

// All fields travel as text, numbers included. The list of lines is empty, so the request carries
// nothing to draw.
ui::SayfaIstegi sikistirmaIstegi(const std::string& veri, std::pair<int, int> boy) {
  ui::SayfaIstegi i;
  i.ad = "duzlestir";
  i.alanlar = {{"veri", veri},        {"w", std::to_string(boy.first)}, {"h", std::to_string(boy.second)},
               {"cizgiler", "[]"},    {"kalinlik", "0"},                {"yaricap", "0"},
               {"tur", "image/jpeg"}, {"kalite", "0.7"}};
  return i;
}
}  // namespace

ui::Soz<KucukGorsel> kucultBlob(std::string bayt, std::string tur) {
  geri_bildirim::Resim r;
  // Whatever goes wrong while decoding is turned into one message for the user.
  try {
    auto acilis = geri_bildirim::resimAc(bayt, tur);
    r = co_await acilis;
  } catch (...) {
    throw std::runtime_error("Görsel okunamadı");
  }
  if (r.w <= 0 || r.h <= 0) throw std::runtime_error("Görsel okunamadı");
  auto istek = sikistirmaIstegi(r.veri, kucultmeBoyu(r.w, r.h));
  const ui::Yanit y = co_await ui::sayfayaSor(std::move(istek));
  const std::string veri = y.tamam ? y.al("veri") : std::string();
  // A failed answer leaves the text empty and is caught here too. The prefix also rejects an image
  // that came back in another format.
  if (veri.rfind("data:image/jpeg", 0) != 0) throw std::runtime_error("Görsel sıkıştırılamadı");
  KucukGorsel g;
  g.jpeg = geri_bildirim::veriAdresiCoz(veri).bayt;
  g.veriAdresi = veri;
  co_return g;
}

// The ending counts only when the MIME type is empty. Any other stated type, "image/jpg" included,
// gives an empty result even if the name ends in .jpg.
std::string gorselTuru(const ui::SecilenDosya& d) {
  if (d.tur == "image/png" || d.tur == "image/jpeg") return d.tur;
  if (!d.tur.empty()) return "";
  const std::string ad = base::trKucuk(d.ad);
  if (bitisi(ad, ".png")) return "image/png";
  if (bitisi(ad, ".jpg") || bitisi(ad, ".jpeg")) return "image/jpeg";
  return "";
}

// The type is judged before the size, so a GIF that is also too large is refused for its type.
// Exactly 10,485,760 bytes still pass.
std::optional<std::string> gorselReddi(const ui::SecilenDosya& d) {
  if (gorselTuru(d).empty()) return "Yalnız JPG ya da PNG yüklenebilir.";
  if (d.icerik.size() > GORSEL_EN_BUYUK_BAYT) return "Görsel 10 MB’ı aşamaz.";
  return std::nullopt;
}

}  // namespace tabvela::screens::katalog
