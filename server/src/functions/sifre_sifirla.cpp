#include <nlohmann/json.hpp>

#include "server/src/auth/kimlik.h"
#include "server/src/functions/islevler.h"

namespace tabvela::sunucu::functions {

// {email, token, redirectTo}: mails a password-reset link. The bot-check token
// must be present; the same answer whether or not the account exists.
http::Yanit sifreSifirla(const IslevCagrisi& c) {
  const auto g = nlohmann::json::parse(c.i.govde.empty() ? "{}" : c.i.govde, nullptr, false);
  if (!g.is_object()) return islevHatasi(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  auto metin = [&](const char* ad) { return g.contains(ad) && g[ad].is_string() ? g[ad].get<std::string>() : ""; };
  if (metin("token").empty()) return islevHatasi(400, "Güvenlik doğrulaması eksik.");
  const auto hata = auth::kurtarmaBaslat(c.b, metin("email"), metin("redirectTo"));
  if (hata) return islevHatasi(400, *hata);
  return http::jsonYaniti(200, "{\"ok\":true}");
}

}  // namespace tabvela::sunucu::functions
