#include "server/src/functions/dogrulama.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include "server/src/auth/jeton.h"

namespace tabvela::sunucu::functions {
namespace {

std::string imza(const std::string& anahtar, const std::string& id, const std::string& bitis) {
  return auth::base64url(auth::hmacSha256(anahtar, "dogrulama|" + id + "|" + bitis));
}

struct Parcalar {
  std::string id, bitis, imza;
};

bool ayir(const std::string& j, Parcalar& p) {
  const auto n1 = j.find('.');
  const auto n2 = n1 == std::string::npos ? n1 : j.find('.', n1 + 1);
  if (n2 == std::string::npos || j.find('.', n2 + 1) != std::string::npos) return false;
  p = {j.substr(0, n1), j.substr(n1 + 1, n2 - n1 - 1), j.substr(n2 + 1)};
  if (p.id.empty() || p.id.size() > 64 || p.bitis.empty() || p.bitis.size() > 12) return false;
  for (unsigned char c : p.bitis)
    if (!std::isdigit(c)) return false;
  return true;
}

}  // namespace

std::string dogrulamaJetonu(const std::string& anahtar, const std::string& id, int64_t bitis) {
  const std::string b = std::to_string(bitis);
  return id + "." + b + "." + imza(anahtar, id, b);
}

Dogrulama dogrulamaDenetle(const std::string& anahtar, const std::string& jeton, int64_t simdi) {
  if (jeton.empty()) return Dogrulama::eksik;
  Parcalar p;
  if (anahtar.empty() || !ayir(jeton, p)) return Dogrulama::bozuk;
  const std::string beklenen = imza(anahtar, p.id, p.bitis);
  if (beklenen.size() != p.imza.size() || CRYPTO_memcmp(beklenen.data(), p.imza.data(), beklenen.size()) != 0)
    return Dogrulama::bozuk;
  return std::stoll(p.bitis) <= simdi ? Dogrulama::suresiDoldu : Dogrulama::gecerli;
}

Dogrulama dogrulamaHarca(db::Baglanti& c, const std::string& anahtar, const std::string& jeton, int64_t simdi) {
  const auto d = dogrulamaDenetle(anahtar, jeton, simdi);
  if (d != Dogrulama::gecerli) return d;
  Parcalar p;
  ayir(jeton, p);
  c.calistir("DELETE FROM dogrulama_kullanimlari WHERE bitis_at < now() - interval '1 minute'");
  const auto r = c.calistir(
      "INSERT INTO dogrulama_kullanimlari (id, bitis_at) VALUES ($1, to_timestamp($2::bigint))"
      " ON CONFLICT (id) DO NOTHING RETURNING id",
      {p.id, p.bitis});
  return r.satirSayisi() == 1 ? Dogrulama::gecerli : Dogrulama::kullanilmis;
}

const char* dogrulamaHatasi(Dogrulama d) {
  switch (d) {
    case Dogrulama::gecerli: return "";
    case Dogrulama::eksik: return "Güvenlik doğrulaması eksik.";
    case Dogrulama::bozuk: return "Güvenlik doğrulaması geçersiz.";
    case Dogrulama::suresiDoldu: return "Güvenlik doğrulamasının süresi doldu. Tekrar dene.";
    case Dogrulama::kullanilmis: return "Bu güvenlik doğrulaması zaten kullanıldı. Tekrar dene.";
  }
  return "";
}

http::Yanit dogrulamaVer(const IslevCagrisi& c) {
  if (c.b.ayarlar.dogrulamaAnahtari.empty())
    return islevHatasi(503, "Güvenlik doğrulaması bu sunucuda ayarlı değil.");
  const std::string id = auth::rastgeleJeton().substr(0, 22);
  const std::string j = dogrulamaJetonu(c.b.ayarlar.dogrulamaAnahtari, id, auth::simdiSn() + DOGRULAMA_SURESI_SN);
  return http::jsonYaniti(200, nlohmann::json{{"token", j}, {"sure", DOGRULAMA_SURESI_SN}}.dump());
}

}  // namespace tabvela::sunucu::functions
