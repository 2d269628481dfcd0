/*
 * Turns passwords into libsodium's hash strings and checks them; the string carries its own salt
 * and cost, so verifying needs no other data.
 */
#include "server/src/auth/parola.h"

#include <sodium.h>

#include <stdexcept>

namespace tabvela::sunucu::auth {
namespace {
// sodium_init may be called repeatedly: it returns 1 when already initialised, so only a negative
// result is a failure.
void sodyumHazirla() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium başlatılamadı");
}
}  // namespace

std::string parolaOzeti(const std::string& parola) {
  sodyumHazirla();
  char o[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(o, parola.data(), parola.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("parola özeti için bellek yetersiz");
  return o;
}

bool parolaDogrula(const std::string& o, const std::string& parola) {
  sodyumHazirla();
  return crypto_pwhash_str_verify(o.c_str(), parola.data(), parola.size()) == 0;
}

}  // namespace tabvela::sunucu::auth
