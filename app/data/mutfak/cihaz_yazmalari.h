// Devices: their labels, whether one is connected, and the writes of the
// device list and editor, on the backend.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/base/saat.h"
#include "app/ui/soz.h"

namespace tabvela::data::mutfak {

// A device is connected while its last report is younger than 35 minutes.
inline constexpr base::ZamanMs BAGLI_SURE_MS = 2'100'000;
bool cihazBagli(const std::optional<std::string>& sonGorulme, base::ZamanMs simdi);
// "POS", "Üretim ekranı", "Yönetim"; "iOS", "Android", "Tarayıcı"; none for an unknown code.
std::optional<std::string> cihazTipAdi(const std::optional<std::string>& tip);
std::optional<std::string> platformAdi(const std::optional<std::string>& platform);

struct CihazAlanlari {
  std::string ad;
  std::optional<std::string> yazdirmaProfiliId;  // none: no receipt profile
  std::optional<std::string> yapilandirmaId;     // written only when given: it cannot be cleared here
  std::optional<std::optional<std::string>> kasaCekmecesiId, okcCihazId;  // written only when given
  std::optional<bool> okcKullan, aktif;
};
// The update: the trimmed name and the print profile always, the rest only
// when given, and the change time.
nlohmann::json cihazGuncellemesi(const CihazAlanlari& a, const std::string& simdi);
ui::Soz<> updateCihaz(std::string id, CihazAlanlari alanlar);
ui::Soz<> softDeleteCihaz(std::string id);

}  // namespace tabvela::data::mutfak
