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

// Edit, delete and restore choose the same way as the add, so an expense
// added offline and changed offline goes up once, changed. Each refuses an
// expense that is not there instead of changing nothing.
ui::Soz<> updateExpense(const std::string& id, const GiderDegisikligi& g, const std::string& businessId,
                        const std::optional<std::string>& userId, int64_t eskiTutar);
ui::Soz<> deleteExpense(const std::string& id, const std::string& businessId, const std::optional<std::string>& userId,
                        int64_t tutar);
ui::Soz<> restoreExpense(const std::string& id, const std::string& businessId, const std::optional<std::string>& userId,
                         int64_t tutar);
ui::Soz<> updateExpenseCevrimici(std::string id, GiderDegisikligi g, std::string businessId,
                                 std::optional<std::string> userId, int64_t eskiTutar);
ui::Soz<> expenseSilinmisCevrimici(std::string id, bool sil, std::string businessId, std::optional<std::string> userId,
                                   int64_t tutar);

// A drawer movement to be turned into an expense, as the form needs it.
struct KasaCikisi {
  std::string id, tip;
  int64_t tutar = 0;
  std::optional<std::string> sebepKod, aciklama, iptalOf;
  std::string createdAt;  // stored UTC text
  bool iptalEdildi = false, gidereIslendi = false;
};
// The movement with its reversal and its live linked expense, from the local
// database when the page has one, else from the backend; none when missing.
ui::Soz<std::optional<KasaCikisi>> kasaCikisiOku(std::string businessId, std::string id);
// Why it cannot become an expense, in the form's words; none when it can.
std::optional<std::string> kasaCikisiReddi(const std::optional<KasaCikisi>& h);

// Expense types: REST writes of `gider_tipleri` (the groups are the backend's).
ui::Soz<> addGiderTipi(std::string id, std::string businessId, std::string grupId, std::string ad, int64_t sira);
ui::Soz<> updateGiderTipi(std::string id, std::string ad);
ui::Soz<> softDeleteGiderTipi(std::string id);

}  // namespace tabvela::data::kasa
