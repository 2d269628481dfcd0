// Drag reordering of list rows and grid cells by a handle. The hook follows
// the pointer from the handle's press: in a list, every whole row height
// travelled moves the row one place; in a grid, the cell under the offset
// becomes the target. Moves are reported as they happen (onTasi), the drop
// once (onBirak).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

struct Izgara {
  double sutun = 1;     // columns (floored, at least 1)
  double hucreGen = 0;  // cell width
  double bosluk = 0;    // gap between rows
};

// The grid index a drag from baslangic by (dx, dy) points at.
int izgaraHedef(int baslangic, double dx, double dy, const Izgara& g, double satirYuksekligi, int sonIndex);

struct SuruklenebilirSecenek {
  int index = 0;
  int sonIndex = 0;
  ui::Islev<void(int, int)> onTasi{};  // (from, to)
  ui::Islev<void()> onBirak{};
  double varsayilanYukseklik = 72;
  std::optional<Izgara> izgara{};
  ui::Islev<void(int)> setSuruklu{};  // the dragged index, -1 at the drop
};

// Pointer moves up to this far in both directions are a tap, not a drag.
inline constexpr double SURUKLEME_ESIGI = 4;

struct Suruklenebilir {
  std::pair<Ozellik, Isleyici> tutamakProps;  // spread on the drag handle
  ui::Islev<void(double)> olc{};            // the measured row height
};

Suruklenebilir useSuruklenebilir(Ctx& c, SuruklenebilirSecenek s);

}  // namespace tabvela::ui::kit
