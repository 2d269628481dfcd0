// Backend-only edits of a bill made on this device: they first wait until the
// rows they touch have been uploaded, and fail in words when the backend
// changed nothing, so an edit never reports success for a row the server has
// not got yet.
#pragma once

#include <string>
#include <vector>

#include "app/ui/soz.h"

namespace tabvela::data::adisyon {

inline constexpr const char* SUNUCUYA_ULASMADI_METNI =
    "Tabvela henüz sunucuya ulaşmadı — bağlantıyı kontrol edip tekrar deneyin.";
inline constexpr const char* SUNUCU_DEGISTIRMEDI_METNI =
    "Sunucu hiçbir kaydı değiştirmedi; değişiklik kaydedilmedi. Sayfayı yenileyip tekrar deneyin.";
inline constexpr double SUNUCU_BEKLEME_ARALIK_MS = 400;

// Reads the bill row, and every listed line, on the backend every 400 ms
// until all are there; after `limitMs` it fails with SUNUCUYA_ULASMADI_METNI.
// A failed read (offline) counts as not there yet.
ui::Soz<> tabvelaSunucudaBekle(std::string tabId, std::vector<std::string> kalemIdleri = {},
                               double limitMs = 10000);

// A backend-only change of bill lines (`degisiklikJson` an object of
// columns): it waits for the bill and those lines first (a line added a
// moment ago may still be on its way up, on an old bill too); then it
// updates them and fails with
// SUNUCU_DEGISTIRMEDI_METNI when the backend updated none. Re-runs the polled
// queries after a change.
// With `yalnizGonderilmemis` only the listed lines not yet sent change.
ui::Soz<> kalemleriSunucudaDuzelt(std::string tabId, std::vector<std::string> kalemIdleri,
                                  std::string degisiklikJson, bool yalnizGonderilmemis = false);

}  // namespace tabvela::data::adisyon
