// The POS configuration profile a device (or a bill) runs with, as a
// hand-written pair: the local statements and the backend's procedures, which
// give the same whole row. A fetch throws the backend's error; without a
// business id it asks nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/data/yerel/deger.h"
#include "app/data/yerel/sorgu.h"
#include "app/ui/soz.h"

namespace tabvela::data {

// The device's own profile, else the business's default (at most one row).
Sorgu cihazYapSatiriSorgusu(std::string_view isletmeId, std::string_view cihazId);
ui::Soz<Satirlar> cihazYapSatiriGetir(std::string isletmeId, std::string cihazId);
// A bill's profile columns of the service flow: its own undeleted profile,
// else the default; no row without the bill.
Sorgu tabServisAkisiSorgusu(const std::optional<std::string>& tabId);
// With a bill id: the bill's profile (or the default), else the device's; one
// procedure decides, in one request.
ui::Soz<Satirlar> servisAkisiSatiriGetir(std::string isletmeId, std::string cihazId, std::optional<std::string> tabId);
// The business's kitchen-display switch (`kds_kullan`).
Sorgu kdsKullanSorgusu(std::string_view isletmeId);
// On when 1 or when the row or its value is missing.
bool kdsKullanCoz(const Satirlar& satirlar);
ui::Soz<Satirlar> kdsKullanGetir(std::string isletmeId);

}  // namespace tabvela::data
