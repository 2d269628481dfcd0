// Password hashes: argon2id in libsodium's string form.
#pragma once

#include <string>

namespace tabvela::sunucu::auth {

std::string parolaOzeti(const std::string& parola);
bool parolaDogrula(const std::string& ozet, const std::string& parola);

}  // namespace tabvela::sunucu::auth
