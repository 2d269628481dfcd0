/*
 * Turns stored button and screen values into colours, sizes and texts ready to draw, keeping no
 * state between calls. Colour text first goes through menuRenkCoz; for a filled button the result
 * then reaches zeminUstuYazi, which measures it with bagilParlaklik and picks dark or light text.
 * urunSeritRengi works on the painting that butonBoyamaCoz returned. The other functions are
 * ordered checks in which the first match wins.
 */
#include "app/data/menu/izgara.h"

#include <cmath>

#include "app/base/metin.h"
#include "app/base/para.h"

namespace tabvela::data::menu {
namespace {

// -1 marks a character that is no hex digit; altiHaneHex relies on the negative sign.
int hexDeger(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool altiHaneHex(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (hexDeger(s[i]) < 0) return false;
  return true;
}
// Reads two digits at i unchecked, so altiHaneHex must have accepted the text first. "80" is 128 /
// 255 = 0.502, which the sRGB curve turns into about 0.216.
double kanal(std::string_view s, size_t i) {
  const double c = (hexDeger(s[i]) * 16 + hexDeger(s[i + 1])) / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string menuRenkCoz(const std::optional<std::string>& deger, std::string_view yedek) {
  if (!deger || deger->empty()) return std::string(yedek);
  // Text after '#' is not checked here, so "#fff" comes back as it is and later measures as
  // luminance 0.
  if ((*deger)[0] == '#') return *deger;
  if (*deger == "sari") return "#e0b040";
  if (*deger == "mavi") return "#3b6fe0";
  if (*deger == "yesil") return "#4caf7d";
  return std::string(yedek);
}

double bagilParlaklik(std::string_view hex) {
  if (!altiHaneHex(hex)) return 0;
  return 0.2126 * kanal(hex, 1) + 0.7152 * kanal(hex, 3) + 0.0722 * kanal(hex, 5);
}

// Near 0.18 black and white text contrast about equally with the fill. A malformed colour measures
// 0 and so gets white text.
std::string zeminUstuYazi(std::string_view hex) { return bagilParlaklik(hex) > 0.18 ? "#111318" : "#ffffff"; }

ButonBoyama butonBoyamaCoz(const std::optional<std::string>& renk, bool arkaPlan) {
  const std::string r = menuRenkCoz(renk);
  if (r.empty()) return {};
  if (!arkaPlan) return {.serit = r};
  const std::string yazi = zeminUstuYazi(r);
  // The price colour is chosen by comparing with the dark literal of zeminUstuYazi, so the two
  // must change together.
  return {.zemin = r,
          .yazi = yazi,
          .fiyatYazi = yazi == "#111318" ? "rgba(18,18,26,0.82)" : "rgba(255,255,255,0.86)"};
}

std::string urunSeritRengi(const ButonBoyama& b, const std::optional<std::string>& ekranRengi, std::string_view aksan) {
  if (b.zemin) return "";
  if (b.serit) return *b.serit;
  const std::string e = menuRenkCoz(ekranRengi);
  return e.empty() ? std::string(aksan) : e;
}

KutuOlcu urunKutuOlcu(int sutun) {
  if (sutun >= 4) return {92, 14, 6, 8};
  if (sutun == 3) return {112, 17, 12, 8};
  return {150, 19, 12, 8};
}

int hucreGenisligi(int izgaraGenisligi, int sutun) {
  // Keeps the divisor at 1 or more. For 400 wide and 3 columns: (400 - 16) / 3 = 128; the 8 equals
  // the aralik of urunKutuOlcu.
  if (sutun < 1) sutun = 1;
  return (izgaraGenisligi - 8 * (sutun - 1)) / sutun;
}

std::string_view islemButonIkonu(std::string_view tip, bool yoneticiOnly) {
  // Must come before the kinds, so that the lock replaces whatever mark the kind has.
  if (yoneticiOnly) return "KilitIkon";
  if (tip == "alt_ekran") return "›";
  if (tip == "indirim") return "%";
  if (tip == "talimat") return "MutfakIkon";
  if (tip == "web") return "PopOutIkon";
  if (tip == "transfer") return "⇄";
  return "₺";
}

std::string_view butonTipEtiketi(std::string_view tip) {
  if (tip == "urun") return "Ürün";
  if (tip == "alt_ekran") return "Alt ekran";
  if (tip == "indirim") return "İndirim";
  if (tip == "talimat") return "Üretim talimatı";
  if (tip == "siparis_profili") return "Sipariş profili";
  if (tip == "transfer") return "Transfer işlemi";
  if (tip == "web") return "Web bağlantısı";
  return tip;
}

std::string posUrunEtiketi(const std::optional<std::string>& butonAdi, const std::optional<std::string>& posAd,
                           std::string_view ad) {
  // Trimming serves the blank test alone; the name is returned with its own spaces.
  if (butonAdi && !base::kirp(*butonAdi).empty()) return *butonAdi;
  if (posAd && !base::kirp(*posAd).empty()) return *posAd;
  return std::string(ad);
}

std::string posFiyatMetni(std::string_view fiyatTipi, std::string_view tip, int64_t fiyat) {
  if (fiyatTipi == "acik") return "Satışta sorulur";
  if (tip == "grup" && fiyat == 0) return "Seçim";
  return base::formatKurus(fiyat, {.kurussuz = true});
}

}  // namespace tabvela::data::menu
