// Our stand-in for the outside bot-check service: GET /functions/v1/dogrulama
// hands out a challenge token, {"token": ..., "sure": 120}; a server function
// that needs a human behind the request spends one. A token is
// "<random id>.<expiry, Unix seconds>.<HMAC-SHA-256 signature>" (base64url),
// signed with the challenge key of the settings, valid 120 s and spent once.
#pragma once

#include <cstdint>
#include <string>

#include "server/src/db/pg.h"
#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::functions {

inline constexpr int DOGRULAMA_SURESI_SN = 120;

enum class Dogrulama { gecerli, eksik, bozuk, suresiDoldu, kullanilmis };

std::string dogrulamaJetonu(const std::string& anahtar, const std::string& id, int64_t bitis);
// Checks form, signature and expiry only (no database).
Dogrulama dogrulamaDenetle(const std::string& anahtar, const std::string& jeton, int64_t simdi);
// Checks the token and spends it: `gecerli` once, `kullanilmis` afterwards.
// Spent tokens are kept until their expiry and purged after it.
Dogrulama dogrulamaHarca(db::Baglanti& c, const std::string& anahtar, const std::string& jeton, int64_t simdi);
// The text the caller gets for a refused token.
const char* dogrulamaHatasi(Dogrulama d);

http::Yanit dogrulamaVer(const IslevCagrisi& c);

}  // namespace tabvela::sunucu::functions
