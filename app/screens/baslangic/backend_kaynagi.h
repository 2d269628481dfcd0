// The root's session source over the page's backend client and its sync
// connection; also points the sync connection and the device heartbeat at
// that client. Every call reaches backend() only when made, so the page may
// install the client after this is set up.
#pragma once

#include "app/screens/baslangic/oturum.h"

namespace tabvela::screens::baslangic {

// The page's one source (built on first use).
const OturumKaynagi& backendKaynagi();

// Sync over the backend client: the stream and uploads through its
// transport, its session's user and token. Call once at start-up.
void backendSenkronuKur();

}  // namespace tabvela::screens::baslangic
