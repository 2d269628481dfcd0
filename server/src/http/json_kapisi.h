// The one way JSON from outside becomes a tree: nesting deeper than
// JSON_EN_DERIN or a string longer than JSON_EN_UZUN_METIN is refused by a
// flat scan before any tree is built, so nothing later copies, prints or
// destroys a value deep enough to exhaust the stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tabvela::sunucu::http {

inline constexpr int JSON_EN_DERIN = 64;
inline constexpr size_t JSON_EN_UZUN_METIN = 4u << 20;

// Why the text is over a limit (a message for a 400), or nullopt when it is
// within them. Only nesting and string length are judged, not the syntax.
std::optional<std::string> jsonSinirAsimi(std::string_view metin);

// The parsed value, or nullopt with *hata (when given) saying why: over a
// limit or not JSON.
std::optional<nlohmann::json> jsonOku(std::string_view metin, std::string* hata = nullptr);

}  // namespace tabvela::sunucu::http
