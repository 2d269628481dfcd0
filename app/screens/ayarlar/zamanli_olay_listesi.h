// The timed events as a list (all, or one profile's): the event in force,
// the events that are off or finished today, a row opens the editor and the
// bin deletes. The events page and the profile editor show it.
#pragma once

#include <optional>

#include "app/data/menu/gecerli_menu.h"
#include "app/data/menu/zamanli_olay.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::ayarlar {

using data::menu::useDakikalikAn;

struct ZamanliOlayListesiProps {
  std::optional<data::menu::ProfilKimligi> profil;  // none: every event
  bool kartsiz = false;
  bool operator==(const ZamanliOlayListesiProps&) const = default;
};
ui::Node ZamanliOlayListesi(ui::Ctx& c, const ZamanliOlayListesiProps& p);

}  // namespace tabvela::screens::ayarlar
