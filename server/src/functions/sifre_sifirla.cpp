#include "server/src/auth/kimlik.h"
#include "server/src/functions/islev_ortak.h"

namespace tabvela::sunucu::functions {

// {email, token, redirectTo}: mails a password-reset link. The bot-check token
// must be present; the same answer whether or not the account exists.
http::Yanit sifreSifirla(const IslevCagrisi& c) {
  const auto g = govdeNesnesi(c.i);
  if (!g) return islevHatasi(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  if (govdeMetni(*g, "token").empty()) return islevHatasi(400, "Güvenlik doğrulaması eksik.");
  const auto hata = auth::kurtarmaBaslat(c.b, govdeMetni(*g, "email"), govdeMetni(*g, "redirectTo"));
  if (hata) return islevHatasi(400, *hata);
  return http::jsonYaniti(200, "{\"ok\":true}");
}

}  // namespace tabvela::sunucu::functions
