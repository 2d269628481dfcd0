// The polled backend query behind every backend read of the hub. The backend
// has no push channel, so a read runs at once, again every interval while the
// page is visible, at once when the page becomes visible again, and at once
// after any backend write made through the hub (veriDegisti). It keeps the
// last good rows through failures and can start from a copy stored in local
// storage, so the last session's answer is there before the first fetch.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::hub {

// Polling intervals, ms.
inline constexpr double ARALIK_NORMAL = 5'000;   // ordinary reads
inline constexpr double ARALIK_RAPOR = 20'000;   // reports and long lists
inline constexpr double ARALIK_AYAR = 120'000;   // roles, memberships, permission groups, settings lists

// Stored copies live under this prefix followed by the query's cache key.
inline constexpr const char* SORGU_DEPO_ONEKI = "tabvela.sorgu.";

// A fetch: resolves with the rows (a JSON array of objects, as the backend
// returns them) or rejects with the backend's error.
using SorguGetirici = std::function<ui::Soz<nlohmann::json>()>;

struct SunucuSorgusu {
  // The rows: the last good result, else the stored copy, else an empty
  // array. Never null; a new pointer only when the rows changed.
  std::shared_ptr<const nlohmann::json> data;
  bool yuklendi = false;  // a fetch of the current dependencies has answered
  bool isLoading = true;  // = !yuklendi
  std::exception_ptr error;  // the last fetch's failure; cleared by a success
};

namespace detay {
SunucuSorgusu sunucuSorgusu(ui::Ctx& c, SorguGetirici getir, std::unique_ptr<ui::detay::BagimlilikTaban> bagimlilik,
                            double aralik, bool etkin, std::optional<std::string> onbellekAnahtari);
}  // namespace detay

// The fetch of the latest render is the one called. A change of the
// dependencies (compared with ==), of the enabled flag or of the cache key
// starts a new run: not loaded, the rows replaced by the new key's stored
// copy (with a key), the fetch at once. Answers of an earlier run, and any
// answer older than one already applied, are ignored. A disabled query does
// nothing and stays not loaded.
template <class... D>
SunucuSorgusu useSunucuSorgusu(ui::Ctx& c, SorguGetirici getir, const std::tuple<D...>& bagimliliklar,
                               double aralik = ARALIK_NORMAL, bool etkin = true,
                               std::optional<std::string> onbellekAnahtari = std::nullopt) {
  auto b = std::apply(
      [](const D&... d) { return std::make_unique<ui::detay::Bagimliliklar<std::decay_t<D>...>>(d...); },
      bagimliliklar);
  return detay::sunucuSorgusu(c, std::move(getir), std::move(b), aralik, etkin, std::move(onbellekAnahtari));
}

// Runs the fetch of every mounted polled query of the page at once. The
// write helpers call it; screens call it after backend writes of their own.
void veriDegisti();

}  // namespace tabvela::data::hub
