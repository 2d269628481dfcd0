// The back-office kits' shared look: inline style text built from the active
// palette and the back-office scales, so both themes draw from the same
// tokens. Screens that draw their own rows take the same styles (useKStil).
#pragma once

#include <string>
#include <string_view>

#include "app/ui/bilesen.h"
#include "app/ui/kit/durumlar.h"
#include "app/ui/kit/stil.h"
#include "app/ui/tema/olcu.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::kkit {

inline constexpr int K_SAYFA_BOYU = 25;

using kit::px;  // "14.5px", "60px"
// "font-size:14.5px;font-weight:700;line-height:18px;"
inline std::string yazi(const tema::YaziStili& y) { return kit::Stil().yazi(y); }

struct KStil {
  const tema::Renkler* r = nullptr;
  std::string sayfa{};        // scrolling page
  std::string sayfaBaslik{};  // page title
  std::string altBaslik{};    // muted subtitle
  std::string kart{};         // the card holding the rows
  std::string bant{};         // table header band
  std::string kolonBaslik{};  // header cell text
  std::string satir{};        // table row
  std::string hucre{};        // one-line cell text
  std::string adLink{};       // name cell in link style
  std::string soluk{};        // muted text colour
  std::string menu{};         // floating menu panel
  std::string menuOge{};      // one menu entry
};
KStil kStil(const tema::Renkler& r);
// The kit's styles for the active theme.
KStil useKStil(Ctx& c);

// An inline icon of the theme's set in a colour of the palette.
Node ikon(std::string_view ad, std::string_view renk, int boyut = 0, std::string_view yon = "");

}  // namespace tabvela::ui::kkit
