// Which handler answers a request: /health, /auth/v1, /rest/v1 (tables and
// rpc), /functions/v1, /storage/v1, else the web app's files. Adds the CORS
// headers for allowed origins and checks the client key when one is set.
// The sync stream is not here: the server drives it itself.
#pragma once

#include <functional>

#include "server/src/app/baglam.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::http {

// semaAl gives the catalogue, loading it on first use; it throws when the
// database is not reachable.
Yanit yonlendir(const Ayarlar& a, db::Havuz& h, const std::function<const db::Sema&()>& semaAl, const Istek& i);

// CORS headers for the request's origin, when it is allowed.
void corsEkle(const Ayarlar& a, const Istek& i, Yanit& y);
// An API path that needs the client key ("" when it passes).
bool istemciAnahtariGecerli(const Ayarlar& a, const Istek& i);

}  // namespace tabvela::sunucu::http
