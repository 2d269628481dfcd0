// The back-office kits' shared look: inline style text built from the active
// palette and the back-office scales, so both themes draw from the same
// tokens. Screens that draw their own rows take the same styles (useKStil).
#pragma once

#include <string>
#include <string_view>

#include "app/ui/bilesen.h"
#include "app/ui/tema/olcu.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::ui::kkit {

inline constexpr int K_SAYFA_BOYU = 25;

// "font-size:14.5px;font-weight:700;line-height:18px;"
std::string yazi(const tema::YaziStili& y);
std::string px(double v);  // "14.5px", "60px"

struct KStil {
  const tema::Renkler* r;
  std::string sayfa;        // scrolling page
  std::string sayfaBaslik;  // page title
  std::string altBaslik;    // muted subtitle
  std::string kart;         // the card holding the rows
  std::string bant;         // table header band
  std::string kolonBaslik;  // header cell text
  std::string satir;        // table row
  std::string hucre;        // one-line cell text
  std::string adLink;       // name cell in link style
  std::string soluk;        // muted text colour
  std::string menu;         // floating menu panel
  std::string menuOge;      // one menu entry
};
KStil kStil(const tema::Renkler& r);
// The kit's styles for the active theme.
KStil useKStil(Ctx& c);

// An inline icon of the theme's set in a colour of the palette.
Node ikon(std::string_view ad, std::string_view renk, int boyut = 0, std::string_view yon = "");

// The kits' own buttons: a filled accent action or an outlined secondary one.
enum class KDugmeTuru { birincil, ikincil };
Node kDugme(const tema::Renkler& r, std::string etiket, IsleyiciFn onPress, KDugmeTuru tur = KDugmeTuru::birincil,
            bool pasif = false);

// True while the page's first data load runs: empty states stay blank so no
// "nothing here" flashes before the rows arrive. The data layer provides it.
inline const Baglam<bool> IlkYuklemeBaglami{false};

}  // namespace tabvela::ui::kkit
