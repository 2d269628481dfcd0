// The online twins of the six local writes that have one: the same change
// made over REST as the signed-in member. Each resolves once the backend has
// taken it (then every polled read of the page runs again) and throws the
// backend's error object when it refuses; the audit row of a correcting
// write follows the change and never undoes it.
#pragma once

#include <optional>
#include <string>

#include "app/data/islemler/denetim.h"
#include "app/data/islemler/kasa.h"
#include "app/data/islemler/platform.h"
#include "app/ui/soz.h"

namespace tabvela::data::ikiz {

// New opener of the bill; audit 'sahip_devri' (target the bill, the new user).
ui::Soz<> transferTab(std::string tabId, std::string userId, IslemBaglami b);
// Binds a customer when it differs from the bound one; audit 'musteri_bagla'.
ui::Soz<> tabMusteriBagla(std::string tabId, std::string musteriId, IslemBaglami b);
// Clears the bound customer when there is one; audit 'musteri_kopar'.
ui::Soz<> tabMusteriKopar(std::string tabId, IslemBaglami b);
// The expense (its time sent in ISO form), then audit 'gider_ekle'.
ui::Soz<> addExpense(std::string businessId, Gider g, std::optional<std::string> userId);
// The order's lines, built as the local writer builds them, in one upsert
// that leaves lines already there untouched; the number of built lines.
ui::Soz<int> platformKalemleriniYaz(Satir platformSiparisi, SatisCozumKaynagi kaynak, bool kdsKullan);
// A command for the backend to carry out (state, attempts and time are the
// backend's defaults).
ui::Soz<> platformKomutYaz(PlatformKomutu k);

}  // namespace tabvela::data::ikiz
