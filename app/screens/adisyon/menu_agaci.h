// The button menu the bill screen draws; its reader lives with the menus'
// data (app/data/menu), shared with the menu editor that writes it.
#pragma once

#include "app/data/menu/menu_agaci.h"

namespace tabvela::screens::adisyon {
using data::menu::GecerliMenu;
using data::menu::gecerliMenu;
using data::menu::MenuAgaci;
using data::menu::menuAgaciCoz;
using data::menu::MenuButonu;
using data::menu::MenuEkrani;
using data::menu::MenuKaydi;
using data::menu::MenuKaynagi;
using data::menu::urunSonrasiEkran;
}  // namespace tabvela::screens::adisyon
