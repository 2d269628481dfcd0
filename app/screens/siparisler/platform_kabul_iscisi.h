// Writes the lines of every accepted platform order of the active business
// into its open bill, once all products it names are on this device. Draws
// nothing; the root mounts it once.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/satis_cozum.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::siparisler {

// The orders the worker imports now: accepted, not cancelled on the
// platform, the bill still without lines, not started on this page
// (`baslanan`), and every product id of the items and options among
// `urunler` (the business's products, deleted ones too). An order naming no
// product at all waits for staff to move it on the board.
std::vector<data::Satir> aktarilacakSiparisler(const data::Satirlar& siparisler, const std::set<std::string>& baslanan,
                                         const std::map<std::string, data::CozumUrun>& urunler);

ui::Node PlatformKabulIscisi(ui::Ctx& c);

}  // namespace tabvela::screens::siparisler
