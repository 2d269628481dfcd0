#include "server/src/functions/dogrulama.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "server/src/auth/jeton.h"

namespace tabvela::sunucu::functions {
namespace {

std::string imza(const std::string& anahtar, const std::string& id, const std::string& bitis,
                 const std::string& zorluk) {
  return auth::base64url(auth::hmacSha256(anahtar, "dogrulama|" + id + "|" + bitis + "|" + zorluk));
}

bool rakamlar(const std::string& s, size_t enCok) {
  if (s.empty() || s.size() > enCok) return false;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return true;
}

struct Parcalar {
  std::string id, bitis, zorluk, imza, nonce;
  std::string soru() const { return id + "." + bitis + "." + zorluk + "." + imza; }
};

bool ayir(const std::string& j, Parcalar& p) {
  if (j.size() > 256) return false;
  std::vector<std::string> v;
  size_t bas = 0;
  for (size_t n; (n = j.find('.', bas)) != std::string::npos; bas = n + 1) v.push_back(j.substr(bas, n - bas));
  v.push_back(j.substr(bas));
  if (v.size() != 5) return false;
  p = {v[0], v[1], v[2], v[3], v[4]};
  return !p.id.empty() && p.id.size() <= 64 && rakamlar(p.bitis, 12) && rakamlar(p.zorluk, 3) &&
         rakamlar(p.nonce, 20);
}

}  // namespace

int sha256SifirBiti(const std::string& veri) {
  unsigned char h[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(veri.data()), veri.size(), h);
  int z = 0;
  for (unsigned char b : h) {
    if (b == 0) {
      z += 8;
      continue;
    }
    for (int i = 7; i >= 0 && !(b >> i & 1); --i) ++z;
    break;
  }
  return z;
}

std::string dogrulamaSorusu(const std::string& anahtar, const std::string& id, int64_t bitis, int zorluk) {
  const std::string b = std::to_string(bitis), z = std::to_string(zorluk);
  return id + "." + b + "." + z + "." + imza(anahtar, id, b, z);
}

Dogrulama dogrulamaDenetle(const std::string& anahtar, const std::string& jeton, int64_t simdi) {
  if (jeton.empty()) return Dogrulama::eksik;
  Parcalar p;
  if (anahtar.empty() || !ayir(jeton, p)) return Dogrulama::bozuk;
  const std::string beklenen = imza(anahtar, p.id, p.bitis, p.zorluk);
  if (beklenen.size() != p.imza.size() || CRYPTO_memcmp(beklenen.data(), p.imza.data(), beklenen.size()) != 0)
    return Dogrulama::bozuk;
  if (std::stoll(p.bitis) <= simdi) return Dogrulama::suresiDoldu;
  return sha256SifirBiti(jeton) >= std::stoi(p.zorluk) ? Dogrulama::gecerli : Dogrulama::cozulmemis;
}

Dogrulama dogrulamaHarca(db::Baglanti& c, const std::string& anahtar, const std::string& jeton, int64_t simdi) {
  const auto d = dogrulamaDenetle(anahtar, jeton, simdi);
  if (d != Dogrulama::gecerli) return d;
  Parcalar p;
  ayir(jeton, p);
  c.calistir("DELETE FROM dogrulama_kullanimlari WHERE bitis_at < now() - interval '1 minute'");
  // The challenge's id is spent, not the token: another nonce for the same
  // challenge is the same work done twice.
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
    case Dogrulama::cozulmemis: return "Güvenlik doğrulaması tamamlanmamış. Tekrar dene.";
    case Dogrulama::kullanilmis: return "Bu güvenlik doğrulaması zaten kullanıldı. Tekrar dene.";
  }
  return "";
}

http::Yanit dogrulamaVer(const IslevCagrisi& c) {
  const auto& a = c.b.ayarlar;
  if (a.dogrulamaAnahtari.empty()) return islevHatasi(503, "Güvenlik doğrulaması bu sunucuda ayarlı değil.");
  const std::string id = auth::rastgeleJeton().substr(0, 22);
  const std::string s = dogrulamaSorusu(a.dogrulamaAnahtari, id, auth::simdiSn() + DOGRULAMA_SURESI_SN,
                                        a.dogrulamaZorlugu);
  return http::jsonYaniti(
      200, nlohmann::json{{"challenge", s}, {"zorluk", a.dogrulamaZorlugu}, {"sure", DOGRULAMA_SURESI_SN}}.dump());
}

}  // namespace tabvela::sunucu::functions
