// The writes a screen calls that have an online twin: the local ones when
// the page has a local database, the twins when it has none. The choice is
// made once per page, at its first use (or when the start-up fixes it), so a
// screen cannot tell which it got.
#pragma once

#include <optional>
#include <string>

#include "app/data/hub/kaynak.h"
#include "app/data/islemler/denetim.h"
#include "app/data/islemler/kasa.h"
#include "app/data/islemler/platform.h"
#include "app/ui/soz.h"

namespace tabvela::data::hub {

// The writes that have an online twin. The local ones settle at once; the
// online ones once the backend has taken the change. Either way a refusal is
// the rejection of the promise.
ui::Soz<> transferTab(const std::string& tabId, const std::string& userId, const IslemBaglami& b);
ui::Soz<> tabMusteriBagla(const std::string& tabId, const std::string& musteriId, const IslemBaglami& b);
ui::Soz<> tabMusteriKopar(const std::string& tabId, const IslemBaglami& b);
ui::Soz<> addExpense(const std::string& businessId, const Gider& g, const std::optional<std::string>& userId);
ui::Soz<int> platformKalemleriniYaz(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak, bool kdsKullan);
ui::Soz<> platformKomutYaz(const PlatformKomutu& k);

}  // namespace tabvela::data::hub
