// Our stand-in for the outside bot-check service, made to cost the client
// work: GET /functions/v1/dogrulama hands out a challenge,
// {"challenge": ..., "zorluk": N, "sure": 120}, where a challenge is
// "<random id>.<expiry, Unix seconds>.<N>.<HMAC-SHA-256 signature>" (base64url)
// signed with the challenge key of the settings. The client turns it into a
// token "<challenge>.<nonce>" whose SHA-256 starts with N zero bits; a server
// function that needs a human behind the request spends the token, once,
// before the expiry.
#pragma once

#include <cstdint>
#include <string>

#include "server/src/db/pg.h"
#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::functions {

inline constexpr int DOGRULAMA_SURESI_SN = 120;

enum class Dogrulama { gecerli, eksik, bozuk, suresiDoldu, cozulmemis, kullanilmis };

std::string dogrulamaSorusu(const std::string& anahtar, const std::string& id, int64_t bitis, int zorluk);
// Checks form, signature, expiry and the work only (no database).
Dogrulama dogrulamaDenetle(const std::string& anahtar, const std::string& jeton, int64_t simdi);
// Checks the token and spends it: `gecerli` once, `kullanilmis` afterwards.
// Spent challenges are kept until their expiry and purged after it.
Dogrulama dogrulamaHarca(db::Baglanti& c, const std::string& anahtar, const std::string& jeton, int64_t simdi);
// Leading zero bits of SHA-256(veri): the work a token shows.
int sha256SifirBiti(const std::string& veri);
// The text the caller gets for a refused token.
const char* dogrulamaHatasi(Dogrulama d);

http::Yanit dogrulamaVer(const IslevCagrisi& c);

}  // namespace tabvela::sunucu::functions
