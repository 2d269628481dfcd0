// Clock events on the backend: clock-in and clock-out over REST (the server
// stamps their time), and the manager's corrections through procedures.
// Every call throws on failure and re-runs the page's polled reads after
// success. Times are instants (ms); ids of new rows are made by the caller
// once per attempt (ui::useIstekKimligi), so a retry books nothing more.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/base/saat.h"
#include "app/ui/soz.h"

namespace tabvela::data::mesai {

// A refused correction in the screens' words.
class MesaiHatasi : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The backend's message by its fragments ("Bilinmeyen hata" when empty).
std::string mesaiHataMetni(const std::string& sunucuMesaji);

// Throws the backend's error unchanged.
ui::Soz<std::string> clockIn(std::string id, std::string businessId, std::string userId, std::string actingUserId,
                             std::string kaynak = "kendi");
ui::Soz<std::string> clockOut(std::string id, std::string businessId, std::string userId, std::string actingUserId,
                              std::string girisId, std::string kaynak = "kendi",
                              std::optional<int64_t> beyanBahsis = std::nullopt);

// The next five throw MesaiHatasi.
ui::Soz<> mesaiOlaySil(std::string olayId, std::string sebep);
// `eskiId` none: adds a missing event. Returns the new event's id (`yeniId`).
ui::Soz<std::string> mesaiOlayDuzelt(std::optional<std::string> eskiId, std::string businessId, std::string userId,
                                     std::string tip, base::ZamanMs at, std::string yeniId, std::string sebep);
ui::Soz<> mesaiOturumEkle(std::string businessId, std::string userId, base::ZamanMs basla, base::ZamanMs bitir,
                          std::string girisId, std::string cikisId);
// `bitir` none keeps the shift open (then `yeniCikisId` is not sent).
ui::Soz<> mesaiOturumDuzelt(std::string businessId, std::string userId, std::string girisId,
                            std::optional<std::string> cikisId, base::ZamanMs basla, std::optional<base::ZamanMs> bitir,
                            std::string yeniGirisId, std::string yeniCikisId);
ui::Soz<> mesaiOturumSil(std::string girisId, std::optional<std::string> cikisId);

}  // namespace tabvela::data::mesai
