// What the four route shells share: the bill's header values read from its
// row, the loading and "not found" states, and the top bar of the table,
// bar and delivery routes.
#pragma once

#include <string>

#include "app/data/adisyon/tipli_satirlar.h"
#include "app/screens/adisyon/acik_tabvela.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

// The stored bill's discount, guests, customer, note, profile and group.
void tabvelaSatiriniAl(AcikTabvelaProps& p, const data::adisyon::Tab& tab);

// "İşletme yükleniyor…" until the active business is known.
ui::Node IsletmeYukleniyor(ui::Ctx& c);

// A message and, when given, one button that replaces the route.
struct BulunamadiProps {
  std::string mesaj{}, dugme{}, hedef{};
  bool operator==(const BulunamadiProps&) const = default;
};
ui::Node TabvelaBulunamadi(ui::Ctx& c, const BulunamadiProps& p);

// Left label "Kapat", title "Tabvela"; back, or replace by `yedekRota` when
// there is no history.
void useTabvelaUstBari(ui::Ctx& c, const std::string& yedekRota);

}  // namespace tabvela::screens::adisyon
