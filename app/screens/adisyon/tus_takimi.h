// The bill screen's quantity keypad: at most two digits that apply to the
// next product only, and whether the keypad is collapsed, a device setting
// per keypad kind ('masa', 'dogrudan') that every open screen sees at once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/ui/bilesen.h"

namespace tabvela::screens::adisyon {

// A key typed ("0"–"9" or "00"): its digits appended to at most two, leading
// zeros dropped (so "0" and "00" count only behind a digit already typed).
std::string tusRakam(const std::string& rakamlar, std::string_view tus);
// The quantity the digits give the next product: min(99, number); 0 for none.
int tusMiktari(const std::string& rakamlar);
// The keypad's header line.
std::string tusBasligi(bool kapali, const std::string& rakamlar);

// The stored flag under "tabvela.tus-takimi-kapali.<tur>" ("1" or "0");
// unset: collapsed for 'masa', open for 'dogrudan'. A change is kept for the
// process even when the page cannot store it (the failure goes to the
// background error sink as "tus-takimi").
bool tusTakimiKapali(std::string_view tur);
void tusTakimiKapaliAyarla(std::string_view tur, bool kapali);

// Forgets the values read in this process (tests start clean).
void tusTakimiUnut();

// The flag of `tur`, re-rendering when any screen changes it.
struct TusTakimiDurumu {
  bool kapali = false;
  ui::Islev<void(bool)> ayarla;
};
TusTakimiDurumu useTusTakimiKapali(ui::Ctx& c, const std::string& tur);

}  // namespace tabvela::screens::adisyon
