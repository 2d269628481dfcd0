// The auth service under /auth/v1: sign-up (with user metadata; an e-mail that
// already has an account gets a user without identities and no session),
// password sign-in, refresh-token rotation with reuse detection, sign-out,
// reading and updating the signed-in user, and the recovery link's sign-in
// (the link itself is requested through the "sifre-sifirla" server function).
#pragma once

#include <optional>
#include <string>

#include "server/src/app/baglam.h"
#include "server/src/auth/jeton.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::auth {

// Answers a request whose path starts with /auth/v1/.
http::Yanit kimlikIstegi(const Baglam& b, const http::Istek& i);

// The caller of a request from its bearer token: a valid signature and an
// unexpired token whose session has not ended. nullopt otherwise.
std::optional<JetonIcerigi> cagiran(const Baglam& b, db::Baglanti& c, const http::Istek& i);

// Mails a single-use recovery link to the account of the e-mail, when there is
// one; the link target must start with an allowed prefix, and a target in the
// till's own scheme becomes the panel's reset page. Returns the error message
// for bad input, nullopt otherwise (also for an unknown e-mail).
std::optional<std::string> kurtarmaBaslat(const Baglam& b, const std::string& eposta, std::string hedef);

// Rules every account shares, wherever the account is made or changed.
inline constexpr int EN_KISA_PAROLA = 6;
bool epostaGecerli(const std::string& eposta);
std::string kirp(std::string s);  // without surrounding blanks

// Starts a session for a user: its JSON (tokens, expiry, user) as text. A
// recovery session may set a new password without the old one for a while.
std::string oturumAc(const Baglam& b, db::Baglanti& c, const std::string& kullanici, bool kurtarma = false);

}  // namespace tabvela::sunucu::auth
