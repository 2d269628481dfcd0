// HTML text and attribute escaping: every value that reaches the page goes
// through here, so user data can never become markup.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::base {

// Escapes &, <, >, " and ' so the result is safe both as element text and as
// a double- or single-quoted attribute value.
std::string htmlKacis(std::string_view metin);

// What htmlKacis writes for one character: its entity, or empty when the
// character stands for itself (for writers that escape in place).
constexpr std::string_view htmlKacisi(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
  }
}

}  // namespace tabvela::base
