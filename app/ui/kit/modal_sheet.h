// A sheet over the screen: a bottom sheet by default (at most 88 % of the
// height), a centred card with genis (at most 92 %), full screen with
// tamEkran (or darTamEkran while not genis), or a full-height side panel
// with yanPanel. The dimmed backdrop, the close control and Escape (the
// glue sends it to the top sheet as "kapat") call onKapat. It
// carries its own inner dialog layer, so dialogs opened from inside it show
// above it, and a register for fields reporting errors (useHataOdak).
#pragma once

#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::ui::kit {

struct ModalSheetProps {
  std::string baslik{};
  std::string alt{};
  bool genis = false;
  int enGenis = 520;
  Eylem onKapat{};
  Node altAksiyon{};            // footer bar
  Node ustSabit{};              // fixed block under the header
  std::string kaydirmaAnahtari{};  // a change scrolls the body back to the top
  bool sayfaKip = false;      // page background
  std::string kapatEtiketi{};   // a text close link at the left, title centred
  bool kapatKirmizi = false;
  std::string sagEtiket{};      // right header action
  Eylem onSag{};
  bool sagPasif = false;
  Node sagDugmeler{};           // a row of toggle buttons at the right
  bool tamEkran = false;
  bool yanPanel = false;
  std::string ustEtiket{};      // small caption above the title
  bool darTamEkran = false;
  Node cocuk{};                 // the body
};
Node ModalSheet(Ctx& c, const ModalSheetProps& p);

}  // namespace tabvela::ui::kit
