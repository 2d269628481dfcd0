// The polled backend read behind every twin hook, answered in the local
// hooks' result form: rows, loading until the first answer, the error text
// of a failed fetch (with the last good rows kept).
#pragma once

#include <functional>
#include <string>

#include "app/data/cevrimici/sunucu_cagrisi.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::cevrimici {

inline constexpr int SIK_ARALIK_MS = 5'000;     // ordinary reads
inline constexpr int RAPOR_ARALIK_MS = 20'000;  // reports and long lists
inline constexpr int AYAR_ARALIK_MS = 120'000;  // settings lists

// `bagimlilik` names what the fetch reads (business, bill, …): a change runs
// it afresh.
SorguSonucu ikizSorgu(ui::Ctx& c, std::function<SatirSozu()> getir, const std::string& bagimlilik,
                      int aralikMs = SIK_ARALIK_MS);

}  // namespace tabvela::data::cevrimici
