/*
 * Requests the wake lock in an effect and releases it in the cleanup, so the component itself
 * draws nothing.
 */
#include "app/screens/cihaz/ekran_uyanik.h"

#include <algorithm>

#include "app/ui/hizmetler.h"

namespace tabvela::screens::cihaz {

ui::Node EkranUyanik(ui::Ctx& c) {
  c.useEffect([]() -> ui::Islev<void()> {
    ui::ekranUyanik(true);
    return [] { ui::ekranUyanik(false); };
  });
  return ui::bos();
}

void yonuKilitle() {}

// Exactly TABLET_KISA_KENAR is not a phone.
bool telefonMu(int genislik, int yukseklik) { return std::min(genislik, yukseklik) < TABLET_KISA_KENAR; }

}  // namespace tabvela::screens::cihaz
