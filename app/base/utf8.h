// Minimal UTF-8 decoding and encoding; invalid bytes decode as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::base {

// Decodes the code point at s[i] and advances i past it.
char32_t utf8Oku(std::string_view s, size_t& i);
void utf8Yaz(std::string& hedef, char32_t kp);

}  // namespace tabvela::base
