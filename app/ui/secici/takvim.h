// A month calendar: weeks from Monday, "‹" / "›" between months, days after
// the limit disabled. Days are local midnights (base::ZamanMs).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/base/saat.h"
#include "app/ui/bilesen.h"

namespace tabvela::ui::secici {

// Day numbers of a month laid out in weeks from Monday; 0 marks a blank cell
// before the 1st or after the last day (the grid is whole weeks).
std::vector<int> ayIzgarasi(int yil, int ay);

struct TakvimProps {
  std::optional<base::ZamanMs> secili{};
  std::optional<base::ZamanMs> ikinci{};  // the other end of a range
  ui::Islev<void(base::ZamanMs)> onSec;  // the day's local midnight
  std::optional<base::ZamanMs> enCok{};        // latest selectable day
};
// Opens on the month of the selected day, else of today.
Node Takvim(Ctx& c, const TakvimProps& p);

}  // namespace tabvela::ui::secici
