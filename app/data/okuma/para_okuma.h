// Reads of money on bills and around them with joins or sums: payments
// waiting for a fiscal document, the open sales period and expenses. The
// table reads of payments, tips and methods are declared in app/data/odeme.
#pragma once

#include <string_view>

#include "app/data/yerel/sorgu.h"

namespace tabvela::data::okuma {

// Payments still waiting for a fiscal document: no void, not voided, not
// closed without collection.
Sorgu useBelgesizOdemelerSorgusu(std::string_view isletmeId, std::string_view tabId);
Sorgu useBelgeOdemeleriSorgusu(std::string_view isletmeId, std::string_view belgeId);
Sorgu useAcikDonemSorgusu(std::string_view isletmeId);
// Expenses with `gider_at` in [baslangic, bitis), compared as instants.
Sorgu useExpensesSorgusu(std::string_view isletmeId, std::string_view baslangic, std::string_view bitis);

}  // namespace tabvela::data::okuma
