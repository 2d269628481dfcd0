// Request limits of the auth service: requests of one kind are logged and
// counted per e-mail (or, for failed sign-ins, per e-mail from one client
// address) and per client address within a window; at the limit the request
// is refused with 429 and the auth error body {code, message}, whose English
// message the screens recognise by "rate limit".
#pragma once

#include <optional>
#include <string>

#include "server/src/db/pg.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::auth {

struct Sinir {
  const char* tur;       // the kind of request logged
  int epostaBasina;      // requests per e-mail within the window (per e-mail and address when adresleBirlikte)
  int adresBasina;       // requests per client address within the window
  int pencereDk;         // window in minutes
  const char* mesaj;
  bool adresleBirlikte = false;
};

// Wrong passwords slow down the client that sends them, not the account: a
// guesser elsewhere cannot lock the owner out of their own till.
inline constexpr Sinir HATALI_GIRIS{"giris", 5, 30, 15,
                                    "Too many failed sign-in attempts: rate limit exceeded, try again in 15 minutes.",
                                    true};
inline constexpr Sinir KAYIT{"kayit", 5, 20, 60, "Too many sign-up requests: rate limit exceeded, try again later."};
inline constexpr Sinir KURTARMA{"kurtarma", 5, 20, 60,
                                "Too many password recovery requests: rate limit exceeded, try again later."};

// The 429 answer when the e-mail or the address has reached the limit, else nullopt.
std::optional<http::Yanit> sinirDolu(db::Baglanti& c, const Sinir& s, const std::string& eposta,
                                     const std::string& adres);
// Logs one request of the kind (and drops entries older than any window).
void sinirSay(db::Baglanti& c, const Sinir& s, const std::string& eposta, const std::string& adres);
// Forgets the e-mail's requests of the kind from the address (a successful
// sign-in clears that client's failures, not a guesser's elsewhere).
void sinirSifirla(db::Baglanti& c, const Sinir& s, const std::string& eposta, const std::string& adres);

}  // namespace tabvela::sunucu::auth
