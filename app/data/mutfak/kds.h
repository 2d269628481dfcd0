// The kitchen display's data: the sent, not yet delivered lines of open
// bills read from the backend (every kitchen screen sees one state), the
// line steps written there, the station kept on this device, and the tickets
// built from the lines. The ticket building is pure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/base/saat.h"
#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/mutfak/kds_pano.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

inline constexpr const char* KDS_ISTASYON_ANAHTARI = "tabvela.kds.istasyon";

// One row of useKdsItems (choices parsed).
KdsKalemi kdsKalemiCevir(const Satir& s);
KdsNotu kdsNotuCevir(const Satir& s);
KdsDevamKalemi kdsDevamCevir(const Satir& s);

// Lines in 'yeni', 'hazirlaniyor' or 'hazir' of open bills, sent, undeleted,
// by sent time; with `tamam` the delivered ones of a station, latest change
// first. Joined with their product and bill; polled every 5 s.
SorguSonucu useKdsItems(ui::Ctx& c, bool tamam = false);
// Undeleted notes of open bills marked for the ticket, oldest first.
SorguSonucu useKdsNotlari(ui::Ctx& c);
// At most 12 lines delivered within the last 15 minutes, newest first.
SorguSonucu useSonTeslimler(ui::Ctx& c);
inline constexpr int64_t SON_TESLIM_MS = 900'000;

// 'yeni' → 'hazirlaniyor' → 'hazir' → 'teslim' ('teslim' stays; unknown →
// 'hazirlaniyor'); the step back, none from 'yeni' or an unknown state.
std::string sonrakiDurum(const std::string& durum);
std::optional<std::string> oncekiDurum(const std::string& durum);
// Writes the next state of the lines (computed from `durum`, the state this
// screen saw) and the first start and ready times while they are empty.
// Throws the backend's error.
ui::Soz<> advanceItem(std::vector<std::string> ids, std::string durum);
ui::Soz<> retreatItem(std::vector<std::string> ids, std::string durum);
// Puts the bill's undeleted lines in 'yeni', 'hazirlaniyor' or 'hazir' on
// hold (or resumes them). Throws the backend's error.
ui::Soz<> setTicketBeklemede(std::string tabId, bool acik);

// The stored station choice ('hepsi' when none) and its setter.
struct KdsIstasyon {
  std::string istasyon;
  std::function<void(const std::string&)> ayarla;
};
KdsIstasyon useKdsIstasyon(ui::Ctx& c);

}  // namespace tabvela::data::mutfak
