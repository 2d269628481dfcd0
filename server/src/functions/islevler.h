// Server functions under /functions/v1/<name>: C++ handlers taking a JSON body
// (POST; the bot-check challenge is fetched with GET).
// A failure answers {"error": "<text the caller shows>"} with a non-2xx status.
// Later areas add their functions to the table in islevler.cpp.
#pragma once

#include <functional>
#include <string>

#include "server/src/app/baglam.h"
#include "server/src/auth/jeton.h"
#include "server/src/http/mesaj.h"

namespace tabvela::sunucu::functions {

struct IslevCagrisi {
  const Baglam& b;
  const http::Istek& i;
  const auth::JetonIcerigi* kim;  // null when the request carries no valid session
};

using Islev = std::function<http::Yanit(const IslevCagrisi&)>;

http::Yanit islevHatasi(int durum, const std::string& metin);
http::Yanit islevIstegi(const Baglam& b, const http::Istek& i, const std::string& ad);

// Functions of the start-up screens.
http::Yanit sifreSifirla(const IslevCagrisi& c);

// Staff accounts: adding a person, changing a person's login details.
http::Yanit kullaniciEkle(const IslevCagrisi& c);
http::Yanit personelKimlik(const IslevCagrisi& c);

}  // namespace tabvela::sunucu::functions
