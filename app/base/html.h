// HTML text and attribute escaping: every value that reaches the page goes
// through here, so user data can never become markup.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::base {

// Escapes &, <, >, " and ' so the result is safe both as element text and as
// a double- or single-quoted attribute value.
std::string htmlKacis(std::string_view metin);

}  // namespace tabvela::base
