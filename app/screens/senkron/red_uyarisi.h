// The rejected-writes banner and the connection badge built on it: a red row
// that counts refused writes and opens their inbox; nothing without rows or
// without a local database.
#pragma once

#include "app/ui/bilesen.h"

namespace tabvela::screens {

ui::Node SenkronRedUyarisi(ui::Ctx& c);
// The banner, plus "Bağlantı yok" while the page is offline.
ui::Node SyncBadge(ui::Ctx& c);

}  // namespace tabvela::screens
