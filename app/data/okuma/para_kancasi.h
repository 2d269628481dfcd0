// Reactive reads of money on bills and around them for the active business:
// payments, tips, payment methods, the open sales period and expenses.
#pragma once

#include <string>

#include "app/data/okuma/kapsam_kancasi.h"

namespace tabvela::data {

// The bill's payments still waiting for a fiscal document, by creation.
SorguSonucu useBelgesizOdemeler(ui::Ctx& c, const std::string& tabId);
// Payments of a fiscal document that are no void and not voided.
SorguSonucu useBelgeOdemeleri(ui::Ctx& c, const std::string& belgeId);
// The open sales period: at most one row.
SorguSonucu useAcikDonem(ui::Ctx& c);
// Expenses with `gider_at` in [baslangic, bitis) with their type and group,
// newest first.
SorguSonucu useExpenses(ui::Ctx& c, const std::string& baslangic, const std::string& bitis);

}  // namespace tabvela::data
