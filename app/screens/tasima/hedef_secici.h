// HedefSecici: the one target chooser of moves, merges and line moves, with
// three views: a table-number pad, a grid by floor area and a sortable list.
// A pick of a free table means a move, of an open bill a merge; the caller
// decides what follows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/tasima/hedefler.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::tasima {

enum class SeciciGorunum { Liste, Izgara, Numara };

struct HedefSeciciProps {
  std::vector<Hedef> hedefler;
  std::vector<AlanBilgisi> alanlar;  // the floor's areas, for the grid's order
  std::string bosMetin = "Taşınacak masa yok.";
  bool numaraIzinli = true;
  bool busy = false;
  SeciciGorunum gorunum = SeciciGorunum::Izgara;
  ui::Islev<void(SeciciGorunum)> gorunumAyarla;
  std::optional<std::string> varsayilanBolge;
  bool telefon = false;
  int pencereGenisligi = 1280;
  ui::Islev<void(const Hedef&)> onSec;
};
ui::Node HedefSecici(ui::Ctx& c, const HedefSeciciProps& p);

// The buttons that switch between the views not shown (wide), or the
// two-part switch and the "Masa no ile seç" link (phone).
struct GorunumSecimiProps {
  SeciciGorunum gorunum = SeciciGorunum::Izgara;
  ui::Islev<void(SeciciGorunum)> gorunumAyarla;
  bool numaraIzinli = true;
  bool telefon = false;
};
ui::Node GorunumSecimi(ui::Ctx& c, const GorunumSecimiProps& p);

}  // namespace tabvela::screens::tasima
