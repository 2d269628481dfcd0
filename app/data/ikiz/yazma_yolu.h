// Where the twins' writes meet the data-access hub: the write that makes
// every polled read run again, and the backend audit row of a correction.
#pragma once

#include "app/data/islemler/denetim.h"
#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/ui/soz.h"

namespace tabvela::data::ikiz {

// Sends the write; throws the backend's error object; then refreshes.
ui::Soz<> yazVeYenile(sunucu::TabloSorgusu q);
// The audit row of a correction; a failure only reaches the console.
ui::Soz<> sunucuLogYaz(LogKaydi kayit, IslemBaglami b);

}  // namespace tabvela::data::ikiz
