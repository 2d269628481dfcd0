#include "server/src/auth/jeton.h"
#include "server/src/auth/kimlik.h"
#include "server/src/auth/sinir.h"
#include "server/src/functions/dogrulama.h"
#include "server/src/functions/islev_ortak.h"

namespace tabvela::sunucu::functions {

// {email, token, redirectTo}: mails a password-reset link. The token is a
// bot-check challenge, spent here; requests are limited per e-mail and per
// client address. The same answer whether or not the account exists.
http::Yanit sifreSifirla(const IslevCagrisi& c) {
  const auto g = govdeNesnesi(c.i);
  if (!g) return islevHatasi(400, "İstek gövdesi bir JSON nesnesi olmalı.");
  const std::string eposta = govdeMetni(*g, "email");
  auto& vt = c.b.vt;
  if (auto dolu = auth::sinirDolu(*vt, auth::KURTARMA, eposta, c.i.istemciAdresi)) {
    // The function's {error} beside the auth service's {code, message}.
    auto j = nlohmann::json::parse(dolu->govde);
    j["error"] = j["message"];
    dolu->govde = j.dump();
    return *dolu;
  }
  auth::sinirSay(*vt, auth::KURTARMA, eposta, c.i.istemciAdresi);
  const auto d = dogrulamaHarca(*vt, c.b.ayarlar.dogrulamaAnahtari, govdeMetni(*g, "token"), auth::simdiSn());
  if (d != Dogrulama::gecerli) return islevHatasi(400, dogrulamaHatasi(d));
  const auto hata = auth::kurtarmaBaslat(c.b, eposta, govdeMetni(*g, "redirectTo"));
  if (hata) return islevHatasi(400, *hata);
  return http::jsonYaniti(200, "{\"ok\":true}");
}

}  // namespace tabvela::sunucu::functions
