// How a menu's buttons look, shared by the layout editor's preview and the
// order screen: the colour palette and its older names, the text colour on a
// filled button, a button's painting, sizes by column count, labels and
// icons. Pure functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tabvela::data::menu {

inline constexpr std::array<std::string_view, 14> MENU_RENKLERI = {
    "#c9a227", "#4caf7d", "#7fb3e8", "#e0b040", "#e8894a", "#e88ba0", "#6e6e6e",
    "#e05a4f", "#8f8ce0", "#9aa89a", "#3b6fe0", "#b8332b", "#3c4650", "#d8dcf0"};

// A stored colour: "#…" as it is, 'sari', 'mavi', 'yesil' by the palette,
// anything else (or none) the fallback.
std::string menuRenkCoz(const std::optional<std::string>& deger, std::string_view yedek = "");
// Relative luminance (WCAG 2.x) of "#rrggbb"; 0 for anything else.
double bagilParlaklik(std::string_view hex);
// Text on a filled button: "#111318" on light fills, else "#ffffff".
std::string zeminUstuYazi(std::string_view hex);

struct ButonBoyama {
  std::optional<std::string> serit;  // strip colour (strip style)
  std::optional<std::string> zemin, yazi, fiyatYazi;  // background style
  bool operator==(const ButonBoyama&) const = default;
};
ButonBoyama butonBoyamaCoz(const std::optional<std::string>& renk, bool arkaPlan);
// The strip of a product button: none on a filled one, else its own strip,
// else the screen's colour, else the accent.
std::string urunSeritRengi(const ButonBoyama& b, const std::optional<std::string>& ekranRengi, std::string_view aksan);

struct KutuOlcu {
  int yukseklik, adBoyu, yanBosluk, aralik;
  bool operator==(const KutuOlcu&) const = default;
};
KutuOlcu urunKutuOlcu(int sutun);
// floor((width − gap × (columns − 1)) / columns).
int hucreGenisligi(int izgaraGenisligi, int sutun);

// The mark of an action button by kind: an icon of the theme's set by name
// (lock for a manager's button, kitchen for an instruction, pop-out for a
// web page) or a glyph every font has ("›", "%", "⇄", "₺"); kit::isaret draws
// either.
std::string_view islemButonIkonu(std::string_view tip, bool yoneticiOnly);
// The kind's label ("Ürün", "Alt ekran", …); the kind itself when unknown.
std::string_view butonTipEtiketi(std::string_view tip);

// The face of a product button: the button's name when not blank, else the
// product's POS name, else its name.
std::string posUrunEtiketi(const std::optional<std::string>& butonAdi, const std::optional<std::string>& posAd,
                           std::string_view ad);
// "Satışta sorulur" for an open price, "Seçim" for a choice product at 0,
// else the price without kuruş.
std::string posFiyatMetni(std::string_view fiyatTipi, std::string_view tip, int64_t fiyat);

}  // namespace tabvela::data::menu
