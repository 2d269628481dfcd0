// REST on tables under /rest/v1/<table>: GET/HEAD read, POST insert or upsert
// on id, PATCH update, DELETE delete, each in one transaction as the caller.
// Preferences come in the Prefer header: count=exact, return=representation,
// resolution=merge-duplicates | ignore-duplicates, satir=tek (exactly one row,
// answered as an object) | satir=en-fazla-bir (an object or null).
// A count is answered in Content-Range ("0-9/42", "*/0").
#pragma once

#include "server/src/app/baglam.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::rest {

http::Yanit tabloIstegi(const Baglam& b, const http::Istek& i, const std::string& tablo);

}  // namespace tabvela::sunucu::rest
