// What every request handler shares: the settings, the connection pool and
// the schema catalogue. Built once at start, read-only afterwards.
#pragma once

#include "server/src/app/ayarlar.h"
#include "server/src/db/havuz.h"
#include "server/src/db/sema.h"

namespace tabvela::sunucu {

struct Baglam {
  const Ayarlar& ayarlar;
  db::Havuz& havuz;
  const db::Sema& sema;
};

}  // namespace tabvela::sunucu
