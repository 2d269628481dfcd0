/*
 * Hashes the exact bytes of a text and quotes the Base64 digest, so even a whitespace change gives
 * another result.
 */
#include "shell/tools/csp_ozeti.h"

#include <openssl/sha.h>

namespace tabvela::kasa {
namespace {

std::string base64(const unsigned char* b, size_t n) {
  static constexpr char A[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  for (size_t i = 0; i < n; i += 3) {
    // Bytes past the end count as zero and show as '='; a 32-byte digest leaves two over, giving
    // 44 characters with one '='.
    const uint32_t v = (uint32_t{b[i]} << 16) | (i + 1 < n ? uint32_t{b[i + 1]} << 8 : 0) | (i + 2 < n ? b[i + 2] : 0);
    s += A[(v >> 18) & 63];
    s += A[(v >> 12) & 63];
    s += i + 1 < n ? A[(v >> 6) & 63] : '=';
    s += i + 2 < n ? A[v & 63] : '=';
  }
  return s;
}

}  // namespace

std::string cspOzeti(std::string_view icerik) {
  unsigned char ozet[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(icerik.data()), icerik.size(), ozet);
  return "'sha256-" + base64(ozet, sizeof ozet) + "'";
}

}  // namespace tabvela::kasa
