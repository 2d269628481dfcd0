// The app's root tree: the theme, the session-side provider stack with the
// route gate and the screen stack, and beside it the dialog layer and (in
// the till build) the keep-awake and the device heartbeat.
#pragma once

#include <string>

#include "app/screens/baslangic/oturum.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens {

struct KokProps {
  const baslangic::OturumKaynagi* kaynak = nullptr;  // the page's: baslangic::backendKaynagi()
  std::string adres = "/";  // the address the page was loaded at
  int sira = 0;             // its history position
  bool operator==(const KokProps&) const = default;
};
// The root of each target, compiled from one file with that target's build
// switches: the till's (the default name) and the management panel's.
inline namespace hedef_pos {
ui::Node UygulamaKoku(ui::Ctx& c, const KokProps& p);
}
namespace hedef_panel {
ui::Node UygulamaKoku(ui::Ctx& c, const KokProps& p);
}

}  // namespace tabvela::screens
