// The product side of the bill screen: the button menu in force for this
// device (menu_izgarasi.h), else the category layout with the tabs "Sık",
// "Tümü" and the categories; the search box, and the product grid with each
// button's state and the units already on the bill. A tap on an available
// product goes to onSec; one on an unavailable product explains why.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/screens/adisyon/menu_izgarasi.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

struct UrunPaneliProps {
  int izgaraGenisligi = 0;  // 0: the pane's full width (phone)
  bool genis = true;
  std::map<std::string, double> adisyondakiAdet{};  // product → units on the bill
  ui::Islev<void(const std::string& urunId)> onSec{};
  bool aramaAcik = false;
  std::string arama{};
  ui::Islev<void(const std::string&)> onArama{};
  // Enter in the search field: the typed text as a code (a discount's).
  ui::Islev<void()> onAramaGonder{};
  bool menuYonet = false;  // may open manager screens and buttons of the menu
  // A long press (450 ms) on a product that counts against a sale limit.
  ui::Islev<void(const std::string& urunId)> onUzunBas{};
  // The menu's discount, instruction, order-profile and transfer buttons.
  IslemIsleyicileri isleyiciler{};
  // The bill's order profile: the products it prices otherwise (product →
  // price) and its price-list banner ("" for none).
  std::map<std::string, int64_t> profilFiyatlari{};
  std::string fiyatBandi{};
  bool operator==(const UrunPaneliProps& o) const {
    return izgaraGenisligi == o.izgaraGenisligi && genis == o.genis && adisyondakiAdet == o.adisyondakiAdet &&
           aramaAcik == o.aramaAcik && arama == o.arama && menuYonet == o.menuYonet &&
           profilFiyatlari == o.profilFiyatlari && fiyatBandi == o.fiyatBandi;
  }
};
ui::Node UrunPaneli(ui::Ctx& c, const UrunPaneliProps& p);

}  // namespace tabvela::screens::adisyon
