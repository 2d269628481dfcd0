// The bill screen's backend-only chips: a direct sale's group order (join a
// table's group, leave it, and the join of a sale opened for a group) and a
// table bill's order-ready message to the guest.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::adisyon {

struct GrupCipiProps {
  std::string businessId, tabId;
  bool grupta = false;
  bool gonderimKapisi = false;         // without it the held lines go to production on leaving
  ui::Islev<ui::Soz<>()> hazirla;  // the bill is written and on the backend
};
// "Grup siparişi": not in a group, the sheet of tables to join; in a group,
// the confirmation to leave it.
ui::Node GrupCipi(ui::Ctx& c, const GrupCipiProps& p);

// A sale opened for a table's group joins it once the bill is stored. When
// that fails it is no longer held for the group: its lines go to production
// (without the send gate) and the route drops the group.
struct GrupaKatilma {
  std::string businessId, tabId;
  std::optional<std::string> hedefMasa;
  bool kayitli = false, grupta = false, gonderimKapisi = false;
  ui::Islev<ui::Soz<>()> hazirla;
};
void useGrupaKatilma(ui::Ctx& c, const GrupaKatilma& g);

// "Hazır bildir" on a table bill with a stored phone while guest messages
// are on; nothing otherwise.
struct HazirBildirCipiProps {
  std::string businessId, tabId;
  bool gorunur = false;  // a stored table bill with a phone
};
ui::Node HazirBildirCipi(ui::Ctx& c, const HazirBildirCipiProps& p);

}  // namespace tabvela::screens::adisyon
