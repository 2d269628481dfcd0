/*
 * Makes and checks signed access tokens, and makes random tokens and their digests, on top of
 * OpenSSL and an unpadded base64url codec. Signing and checking both run the HMAC over the encoded
 * "header.payload" text, so the check never has to rebuild the JSON byte for byte. The checker
 * takes the current time as an argument, and nothing is kept between calls.
 */
#include "server/src/auth/jeton.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tabvela::sunucu::auth {
namespace {

// A character's position is its six-bit value, so the order must not change.
constexpr char ALFABE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

std::string hmacSha256(const std::string& anahtar, const std::string& veri) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  HMAC(EVP_sha256(), anahtar.data(), static_cast<int>(anahtar.size()),
       reinterpret_cast<const unsigned char*>(veri.data()), veri.size(), mac, &n);
  return std::string(reinterpret_cast<char*>(mac), n);
}

// Three bytes become four characters; a rest of one byte gives two and a rest of two gives three,
// without "=". The single byte 0x4D gives 19 and 16, which is "TQ".
std::string base64url(const std::string& v) {
  std::string o;
  size_t i = 0;
  for (; i + 2 < v.size(); i += 3) {
    // The casts matter: a negative char would spread its sign bit over the other two bytes.
    const uint32_t n = (uint8_t(v[i]) << 16) | (uint8_t(v[i + 1]) << 8) | uint8_t(v[i + 2]);
    o += ALFABE[n >> 18 & 63]; o += ALFABE[n >> 12 & 63]; o += ALFABE[n >> 6 & 63]; o += ALFABE[n & 63];
  }
  if (i + 1 == v.size()) {
    const uint32_t n = uint8_t(v[i]) << 16;
    o += ALFABE[n >> 18 & 63]; o += ALFABE[n >> 12 & 63];
  } else if (i + 2 == v.size()) {
    const uint32_t n = (uint8_t(v[i]) << 16) | (uint8_t(v[i + 1]) << 8);
    o += ALFABE[n >> 18 & 63]; o += ALFABE[n >> 12 & 63]; o += ALFABE[n >> 6 & 63];
  }
  return o;
}

std::optional<std::string> base64urlCoz(const std::string& m) {
  std::string o;
  uint32_t tampon = 0;
  int bit = 0;
  for (char c : m) {
    const char* p = std::char_traits<char>::find(ALFABE, 64, c);
    if (!p) return std::nullopt;
    // Old bits fall off the top of the unsigned buffer harmlessly, as at most 12 bits are waiting
    // at a time.
    tampon = (tampon << 6) | uint32_t(p - ALFABE);
    bit += 6;
    if (bit >= 8) {
      bit -= 8;
      o += static_cast<char>((tampon >> bit) & 0xff);
    }
  }
  // One character left over after groups of four holds six bits, too few for a byte.
  if (m.size() % 4 == 1) return std::nullopt;
  return o;
}

int64_t simdiSn() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string erisimJetonuYap(const std::string& anahtar, const JetonIcerigi& i) {
  const std::string bas = base64url(R"({"alg":"HS256","typ":"JWT"})");
  const std::string govde = base64url(nlohmann::json{{"sub", i.kullanici}, {"email", i.eposta},
                                                      {"session_id", i.oturum}, {"exp", i.bitis},
                                                      {"role", "authenticated"}}
                                          .dump());
  const std::string imzali = bas + "." + govde;
  return imzali + "." + base64url(hmacSha256(anahtar, imzali));
}

std::optional<JetonIcerigi> erisimJetonuCoz(const std::string& anahtar, const std::string& j, int64_t simdi) {
  const auto n1 = j.find('.');
  const auto n2 = n1 == std::string::npos ? n1 : j.find('.', n1 + 1);
  // Exactly two dots are accepted.
  if (n2 == std::string::npos || j.find('.', n2 + 1) != std::string::npos) return std::nullopt;
  const auto gelen = base64urlCoz(j.substr(n2 + 1));
  const auto beklenen = hmacSha256(anahtar, j.substr(0, n2));
  // The sizes are compared first because CRYPTO_memcmp reads that many bytes from both sides; its
  // time does not show where they differ. Nothing of the token is parsed as JSON before this
  // passes.
  if (!gelen || gelen->size() != beklenen.size() ||
      CRYPTO_memcmp(gelen->data(), beklenen.data(), beklenen.size()) != 0)
    return std::nullopt;
  const auto bas = base64urlCoz(j.substr(0, n1));
  const auto govde = base64urlCoz(j.substr(n1 + 1, n2 - n1 - 1));
  if (!bas || !govde) return std::nullopt;
  try {
    const auto b = nlohmann::json::parse(*bas);
    if (b.value("alg", "") != "HS256") return std::nullopt;
    const auto g = nlohmann::json::parse(*govde);
    // A missing sub, session_id or exp throws and ends as nullopt below; only the e-mail may be
    // absent.
    JetonIcerigi i{g.at("sub").get<std::string>(), g.value("email", ""), g.at("session_id").get<std::string>(),
                   g.at("exp").get<int64_t>()};
    // The expiry second itself is too late: exp 2000 is refused at 2000.
    if (i.bitis <= simdi) return std::nullopt;
    return i;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string rastgeleJeton() {
  unsigned char b[32];
  if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("rastgele sayı üretilemedi");
  return base64url(std::string(reinterpret_cast<char*>(b), sizeof b));
}

// Unsalted, so the same token gives the same digest and can be looked up by it. That suits long
// random tokens, not passwords.
std::string ozet(const std::string& jeton) {
  unsigned char h[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(jeton.data()), jeton.size(), h);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string o;
  for (unsigned char c : h) { o += HEX[c >> 4]; o += HEX[c & 15]; }
  return o;
}

}  // namespace tabvela::sunucu::auth
