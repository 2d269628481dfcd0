// Cancelling a take-away or delivery order from the bill screen ("Siparişi
// iptal et"): refused while money is taken on it, else a reason is asked
// ("Paket iptal") and every live line is cancelled, the order closed as
// cancelled, and the screen leaves.
#pragma once

#include <functional>
#include <string>

#include "app/screens/adisyon/kapanis.h"

namespace tabvela::screens::adisyon {

// A stored order on the delivery axis, for a member who may cancel lines.
bool paketIptalGorunur(const KapanisGirdisi& g);
// The refusal with payments, else `sebepAc` opens the reason sheet.
void paketIptalBaslat(const KapanisBaglami& b, ui::Islev<void()> sebepAc);
// The reason sheet's choice: cancels and leaves (back, else the orders board).
void paketIptalEt(const KapanisBaglami& b, const std::string& sebep);

}  // namespace tabvela::screens::adisyon
