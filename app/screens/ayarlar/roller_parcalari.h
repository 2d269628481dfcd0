// The group editor's fields shared by the new-group page and the group page:
// name, type (the owner alone may pick 'yonetici'; 'stajyer' is not offered
// yet) and the duty on the till.
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::screens::ayarlar {

struct GrupAlanlariProps {
  std::string ad, tip, gorev;
  bool sahip = false;     // the viewer owns the business
  bool kapali = false;    // read-only
  ui::Islev<void(const std::string&)> onAd, onTip, onGorev;
};
ui::Node GrupAlanlari(ui::Ctx& c, const GrupAlanlariProps& p);

// Whether a type has a duty on the till.
bool gorevliTip(std::string_view tip);

}  // namespace tabvela::screens::ayarlar
