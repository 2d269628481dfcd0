// Which button menu this device's order screen draws now: the timed event
// in force for the device's POS configuration profile, else the profile's
// own menu, read from its snapshot or draft rows (gecerliMenu). The moment
// is refreshed every minute, so an event that starts or ends switches the
// menu without a tap.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/base/saat.h"
#include "app/data/menu/menu_agaci.h"
#include "app/data/menu/zamanli_olay.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::menu {

// The moment a list or view judges its events by, refreshed every minute.
base::ZamanMs useDakikalikAn(ui::Ctx& c);

// The menu of the event in force among the profile's events at `an`; none
// when no event is in force.
std::optional<std::string> olayMenusu(const std::vector<ZamanliOlay>& olaylar, const ProfilKimligi& profil,
                                      base::ZamanMs an);

// What the choice rests on: the business's events, the device's profile and
// its own menu, the undeleted menus, their snapshots and draft rows.
struct CihazMenuGirdisi {
  const std::vector<ZamanliOlay>& olaylar;
  ProfilKimligi profil;
  std::optional<std::string> profilMenuId;
  const std::vector<MenuKaydi>& menuler;
  const std::map<std::string, std::string>& yayinlar;  // menu id → snapshot text
  const std::vector<MenuEkrani>& ekranlar;
  const std::vector<MenuButonu>& butonlar;
};
GecerliMenu cihazinMenusu(const CihazMenuGirdisi& g, base::ZamanMs an);

struct GecerliMenuDurumu {
  GecerliMenu menu;
  bool okunuyor = false;  // some of the reads it rests on are still loading
};
GecerliMenuDurumu useGecerliMenu(ui::Ctx& c);

}  // namespace tabvela::data::menu
