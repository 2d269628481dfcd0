// The keyboard-wedge barcode reader as a hook: a key listener on the whole
// page (the scanner types wherever the focus is) that hands each code it
// reads to a callback, by the reader's rule (adisyon/barkod_okuyucu.h).
#pragma once

#include <functional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/eleman.h"

namespace tabvela::screens::katalog {

struct BarkodOkuyucuSecenekleri {
  bool aktif = true;          // no listener while false
  bool alanaIzinVer = false;  // keys typed in a field count too
};

// Returns the hidden element that carries the listener: place it anywhere
// in the screen's tree (nothing while not active).
ui::Node useBarkodOkuyucu(ui::Ctx& c, ui::Islev<void(const std::string&)> okundu, BarkodOkuyucuSecenekleri s = {});

}  // namespace tabvela::screens::katalog
