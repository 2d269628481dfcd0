// Stock on hand of the stock-tracked products, from the backend (procedure
// `web_stok_durum`, polled): product id → quantity. Empty while unknown or
// offline; a product without an entry is not known, not zero.
#pragma once

#include <map>
#include <string>

#include "app/ui/bilesen.h"

namespace tabvela::data::katalog {

std::map<std::string, double> useStokDurum(ui::Ctx& c);

}  // namespace tabvela::data::katalog
