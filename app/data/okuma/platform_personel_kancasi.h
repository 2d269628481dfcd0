// Reactive reads of delivery platforms, business switches, staff presence
// and the rejected-writes inbox. (`useKdsKullan` is with the configuration
// hooks.)
#pragma once

#include <optional>
#include <string>

#include "app/data/okuma/kapsam_kancasi.h"
#include "app/data/okuma/platform_personel_okuma.h"

namespace tabvela::data {

// Platform orders whose bill is open, with the connection's preparation
// time, the bill's line count and the order's newest command.
SorguSonucu usePlatformSiparisleri(ui::Ctx& c);
// Platform connections with their newest store open/close command, by name.
SorguSonucu usePlatformBaglantilari(ui::Ctx& c);
// The business's licence type resolved, ready once read.
okuma::RuhsatTuru useRuhsatTuru(ui::Ctx& c);
// Whether the user's newest clock event is a clock-in of the last 16 hours;
// ready once read and a user given.
okuma::MesaiDurumu useMesaideMi(ui::Ctx& c, const std::optional<std::string>& userId);
// Every rejected write on this device, newest first (not scoped).
SorguSonucu useSenkronReddi(ui::Ctx& c);

}  // namespace tabvela::data
