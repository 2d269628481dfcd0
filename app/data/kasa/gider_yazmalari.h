// An expense as screens write it: the local write (kasa_islemleri.h) when the
// page reads its local database, settled at once; else the same row over
// REST as the signed-in member, settled once the backend has taken it (then
// every polled read of the page runs again). Either way a refusal is the
// rejection of the promise; the online audit row follows the expense and
// never undoes it.
#pragma once

#include <optional>
#include <string>

#include "app/data/kasa/kasa_islemleri.h"
#include "app/ui/soz.h"

namespace tabvela::data::kasa {

// The expense `id`, then audit 'gider_ekle'. The form keeps `id` for every
// attempt of one expense (ui::useIstekKimligi): online, a repeat after a lost
// answer books nothing more.
ui::Soz<> addExpense(const std::string& id, const std::string& businessId, const Gider& g,
                     const std::optional<std::string>& userId);
// The online form alone (its time sent in ISO form), whatever the page chose.
ui::Soz<> addExpenseCevrimici(std::string id, std::string businessId, Gider g, std::optional<std::string> userId);

}  // namespace tabvela::data::kasa
