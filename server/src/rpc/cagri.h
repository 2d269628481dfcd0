// Remote procedures under /rest/v1/rpc/<name>: the SQL or PL/pgSQL functions
// of schema "rpc", called with one JSON object of p_ parameters (named
// notation, each checked against the function's own argument names), as the
// caller under row-level security. The answer is the rows (a JSON array) for
// a set-returning function, otherwise the value.
#pragma once

#include "server/src/app/baglam.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::rpc {

http::Yanit prosedurIstegi(const Baglam& b, const http::Istek& i, const std::string& ad);

}  // namespace tabvela::sunucu::rpc
