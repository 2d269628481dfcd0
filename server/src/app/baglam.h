// What a request handler gets: the settings and the schema catalogue (built
// once at start, read-only afterwards) and the request's one database
// connection, which every step of the request uses.
#pragma once

#include "server/src/app/ayarlar.h"
#include "server/src/db/havuz.h"
#include "server/src/db/sema.h"

namespace tabvela::sunucu {

struct Baglam {
  const Ayarlar& ayarlar;
  db::IstekBaglantisi& vt;
  const db::Sema& sema;
};

}  // namespace tabvela::sunucu
