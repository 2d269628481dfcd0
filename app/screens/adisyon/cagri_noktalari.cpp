#include "app/screens/adisyon/cagri_noktalari.h"

namespace tabvela::screens::adisyon {

// Each opens a screen or sheet that lives in its own folder (the table
// chooser in app/screens/tasima, notes in app/screens/notlar, the actions
// and void in the line-operations screens); until that is linked here the
// call does nothing, so the bill is never changed half-way.
void tasimaAc(const CagriBaglami&) {}         // app/screens/tasima: target chooser, mode "tasi"
void birlestirmeAc(const CagriBaglami&) {}    // app/screens/tasima: target chooser, mode "birlestir"
void notlarAc(const CagriBaglami&) {}         // app/screens/notlar: bill notes and allergens
void aksiyonlarAc(const CagriBaglami&) {}     // the bill's actions sheet
void tabvelaTemizle(const CagriBaglami&) {}   // the void with its reason

}  // namespace tabvela::screens::adisyon
