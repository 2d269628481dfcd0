// Content-security-policy source form of a script's SHA-256:
// "'sha256-" + Base64(digest) + "'" (53 characters).
#pragma once

#include <string>
#include <string_view>

namespace tabvela::kasa {

std::string cspOzeti(std::string_view icerik);

}  // namespace tabvela::kasa
