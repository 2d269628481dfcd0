// The bill screen's actions that other screens carry out: one function each,
// called from the bill's header, row and bottom bars, so each is wired in
// one place when its screen lands.
#pragma once

#include <string>

namespace tabvela::screens::adisyon {

struct CagriBaglami {
  std::string businessId{}, tabId{}, tableId{};
};

// Opens the target chooser to move the bill to another table.
void tasimaAc(const CagriBaglami& b);
// Opens the target chooser to merge this bill into another.
void birlestirmeAc(const CagriBaglami& b);
// Opens the bill's notes and allergens.
void notlarAc(const CagriBaglami& b);
// Opens the actions sheet (discounts, guests, void, pre-bill).
void aksiyonlarAc(const CagriBaglami& b);
// "C" on an empty keypad: clears the whole bill after asking.
void tabvelaTemizle(const CagriBaglami& b);

}  // namespace tabvela::screens::adisyon
