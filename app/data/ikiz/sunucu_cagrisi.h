// The twins' two ways to the backend: a table request or a remote procedure,
// answered with its JSON text, or the backend's error object thrown as it is.
#pragma once

#include <string>

#include "app/data/sunucu/tablo_sorgusu.h"
#include "app/ui/soz.h"

namespace tabvela::data::ikiz {

ui::Soz<std::string> tabloVerisi(sunucu::TabloSorgusu q);
ui::Soz<std::string> rpcVerisi(std::string ad, std::string parametrelerJson);

}  // namespace tabvela::data::ikiz
