// Backend requests as the hub's reads and writes use them: every failure is
// thrown unchanged as SunucuHatasi (so the screen can word it), and every
// successful write re-runs all mounted polled queries at once (veriDegisti).
// Writes that correct a sale then add an audit row with sunucuLogYaz.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/data/hub/hata.h"
#include "app/data/sunucu/backend.h"
#include "app/ui/soz.h"

namespace tabvela::data::hub {

// Awaits a backend read: its rows (an empty array when there are none, the
// object itself for a one-row request); throws its error.
ui::Soz<nlohmann::json> sorguSonucu(ui::Soz<sunucu::Cevap> istek);
inline ui::Soz<nlohmann::json> sorguSonucu(const sunucu::TabloSorgusu& q) { return sorguSonucu(q.calistir()); }

// Awaits a backend write; throws its error; then veriDegisti().
ui::Soz<> yazVeYenile(ui::Soz<sunucu::Cevap> istek);
inline ui::Soz<> yazVeYenile(const sunucu::TabloSorgusu& q) { return yazVeYenile(q.calistir()); }

// Calls a remote procedure with its p_ parameters; throws its error; then
// veriDegisti(); resolves with the procedure's result.
ui::Soz<nlohmann::json> rpcVeYenile(std::string ad, nlohmann::json parametreler);

// The failure of a server-function call as an error to throw: the function's
// own {"error"} text in plain words (hamHataCevir), else a general text.
[[noreturn]] void fonksiyonHatasiAt(const sunucu::Cevap& cevap);
inline constexpr const char* ISLEM_TAMAMLANAMADI_METNI =
    "İşlem tamamlanamadı. Bağlantınızı kontrol edip tekrar deneyin.";

// Who and what an audit row belongs to.
struct LogBaglami {
  std::string businessId;
  std::optional<std::string> actorUser;  // the acting staff member's user
  std::optional<std::string> tabId;      // the bill concerned
  std::optional<std::string> sebep;      // the reason given
};
struct LogAyrinti {
  std::optional<std::string> hedef_tip, hedef_id;
  std::optional<int64_t> tutar;  // kuruş
  std::optional<std::string> eski, yeni;
};
// One `islem_log` row for a backend write that corrected a sale (id and time
// are the backend's). Never fails: the operation has already succeeded, so
// a refused insert is only written to the console.
ui::Soz<> sunucuLogYaz(std::string islemTipi, LogBaglami baglam, LogAyrinti ayrinti);

}  // namespace tabvela::data::hub
