// The delivery-platform writes as screens call them: the local write
// (platform_islemleri.h) when the page reads its local database, settled at
// once; else the same rows over REST as the signed-in member, settled once
// the backend has taken them (then every polled read of the page runs
// again). Either way a refusal is the rejection of the promise.
#pragma once

#include "app/data/platform/platform_islemleri.h"
#include "app/ui/soz.h"

namespace tabvela::data::platform {

// The order's lines written into its bill, when the bill has none; resolves
// with the number of built lines either way.
ui::Soz<int> platformKalemleriniYaz(const Satir& platformSiparisi, const SatisCozumKaynagi& kaynak, bool kdsKullan);
// A command for the backend to carry out.
ui::Soz<> platformKomutYaz(const PlatformKomutu& k);

// The online forms alone, whatever the page chose. The lines go in one
// upsert that leaves lines already there untouched; a command's state,
// attempts and time are the backend's defaults.
ui::Soz<int> platformKalemleriniYazCevrimici(Satir platformSiparisi, SatisCozumKaynagi kaynak, bool kdsKullan);
ui::Soz<> platformKomutYazCevrimici(PlatformKomutu k);

}  // namespace tabvela::data::platform
