// The list kit's floating menus (filters, KSecim, the row menu): a panel over
// a transparent backdrop that closes on tap; an entry closes the menu before
// its action runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/bilesen.h"
#include "app/ui/secici/acilir.h"

namespace tabvela::ui::kkit {

struct MenuYeri {
  double sol{}, ust{}, genislik{}, yukseklik{};
  bool yukari{};
};
// A menu of n entries, w wide (enAzDugme: at least the button's width), below
// the button 4 apart or above it when it would pass the window's bottom;
// aligned with the button's left (solHiza) or right edge, 8 from the sides.
MenuYeri menuYeri(const secici::Kutu& dugme, int n, double w, bool solHiza, bool enAzDugme, double W, double H);

struct MenuOgesi {
  std::string etiket{};
  ui::Islev<void()> onPress;
  bool tehlikeli = false;
  std::optional<bool> secili{};  // set for choice menus: "✓  " or five spaces before the label
};

struct KMenuProps {
  secici::Kutu dugme{};
  std::vector<MenuOgesi> ogeler{};
  double genislik = 228;
  bool solHiza = false;
  bool enAzDugme = false;
  ui::Islev<void()> onKapat;
};
Node KMenu(Ctx& c, const KMenuProps& p);

}  // namespace tabvela::ui::kkit
