// Access tokens (HMAC-SHA-256 signed, "header.payload.signature" in base64url)
// and the random secrets behind refresh and recovery tokens, which are kept
// only as SHA-256 digests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tabvela::sunucu::auth {

struct JetonIcerigi {
  std::string kullanici;  // auth_users.id
  std::string eposta;
  std::string oturum;     // auth_oturumlar.id: ended by sign-out or reuse of a refresh token
  int64_t bitis = 0;      // expiry, Unix seconds
};

std::string erisimJetonuYap(const std::string& anahtar, const JetonIcerigi& i);
// The claims of a token signed with the key and not expired at simdi; nullopt
// for anything else (bad form, bad signature, expired).
std::optional<JetonIcerigi> erisimJetonuCoz(const std::string& anahtar, const std::string& jeton, int64_t simdi);

std::string rastgeleJeton();                   // 32 random bytes, base64url
std::string hmacSha256(const std::string& anahtar, const std::string& veri);  // raw 32 bytes
std::string ozet(const std::string& jeton);    // SHA-256, hex
int64_t simdiSn();

std::string base64url(const std::string& veri);
std::optional<std::string> base64urlCoz(const std::string& metin);

}  // namespace tabvela::sunucu::auth
