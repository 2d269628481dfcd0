// What the server functions share: their JSON body, and running a caller's
// work in one transaction with the caller's id set, so the database's
// permission checks judge the caller; a refused check becomes the error answer.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/src/db/pg.h"
#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::functions {

// The body as a JSON object; nullopt when it is not one (an empty body is {}).
std::optional<nlohmann::json> govdeNesnesi(const http::Istek& i);
// A text member, or empty when it is missing or not a text.
std::string govdeMetni(const nlohmann::json& g, const char* ad);

// 401 without a session. 42501 → 403, P0001 and class 22 → 400, with the check's message.
http::Yanit cagiranAdina(const IslevCagrisi& c, const std::function<http::Yanit(db::Baglanti&)>& is);

}  // namespace tabvela::sunucu::functions
