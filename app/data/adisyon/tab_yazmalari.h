// The bill writes that have an online twin, as screens call them: the local
// write (tab_islemleri.h) when the page reads its local database, settled at
// once; else the same change over REST as the signed-in member, settled once
// the backend has taken it (then every polled read of the page runs again).
// Either way a refusal is the rejection of the promise, and the audit row of
// an online write follows the change and never undoes it.
#pragma once

#include <string>

#include "app/data/denetim/denetim.h"
#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

// New opener of the bill; audit 'sahip_devri' (target the bill, the new user).
ui::Soz<> transferTab(const std::string& tabId, const std::string& userId, const IslemBaglami& b);
// Binds a customer when it differs from the bound one; audit 'musteri_bagla'.
ui::Soz<> tabMusteriBagla(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b);
// Clears the bound customer when there is one; audit 'musteri_kopar'.
ui::Soz<> tabMusteriKopar(const std::string& tabId, const IslemBaglami& b);

// The online forms alone, whatever the page chose.
ui::Soz<> transferTabCevrimici(std::string tabId, std::string userId, IslemBaglami b);
ui::Soz<> tabMusteriBaglaCevrimici(std::string tabId, std::string musteriId, IslemBaglami b);
ui::Soz<> tabMusteriKoparCevrimici(std::string tabId, IslemBaglami b);

}  // namespace tabvela::data::adisyon
