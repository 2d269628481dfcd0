// The bill screen's product side in menu mode: the menu's main screens as a
// bar of tabs (filled with a screen's colour when it uses the background
// style, a lock before a manager screen), "‹ {screen}" back to the parent on a
// sub-screen, and the chosen screen's buttons by order, painted by their
// colour. Product buttons are drawn by the panel (their state and units);
// the others by their kind (menu_butonu.h). Kinds whose feature the bill
// screen does not offer yet (no handler given) are drawn disabled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/menu/menu_agaci.h"
#include "app/screens/adisyon/menu_butonu.h"
#include "app/screens/adisyon/urun_dugmesi.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/ui/eleman.h"

namespace tabvela::screens::adisyon {

// The screen shown: the user's choice while it is in the menu, else the
// first main screen; its main screen is the root above it.
const data::menu::MenuEkrani* secilenEkran(const data::menu::GecerliMenu& m, const std::optional<std::string>& secim);
const data::menu::MenuEkrani& anaEkrani(const data::menu::GecerliMenu& m, const data::menu::MenuEkrani& e);

// What the bill screen does with the kinds that call other features; an
// empty one leaves its buttons disabled.
struct IslemIsleyicileri {
  ui::Islev<void(const std::string& indirimId)> onIndirim{};
  ui::Islev<void(const std::string& talimatId)> onTalimat{};
  ui::Islev<void(const std::string& profilId)> onProfil{};
  ui::Islev<void(const std::string& transferId)> onTransfer{};
};

struct MenuIzgarasiGirdisi {
  const data::menu::GecerliMenu& menu;
  std::optional<std::string> secim;  // the screen the user opened
  ui::Islev<void(const std::string& ekranId)> ekranSec;
  bool menuYonet = false;
  const IslemHedefleri& hedefler;
  IslemIsleyicileri isleyiciler{};
  // A product button's card; none when the product is missing or sold only inside others.
  ui::Islev<const UrunKarti*(const std::string& urunId)> urunBul;
  // Draws a product button with its face and painting; `sonra` runs after a tap that went on.
  ui::Islev<ui::Node(const UrunKarti&, std::string etiket, UrunBoyamasi, ui::Islev<void()> sonra)> urunDugmesi;
  std::string_view aksan;  // the strip when neither the button, the product nor the screen has a colour
};

struct MenuCizimi {
  ui::Node ekranBari;
  ui::Node geri;  // on a sub-screen; else empty
  std::string baslik;
  std::vector<ui::Node> dugmeler;
};
MenuCizimi menuCiz(const ui::tema::Renkler& r, const UrunIzgarasi& iz, const MenuIzgarasiGirdisi& g);

}  // namespace tabvela::screens::adisyon
