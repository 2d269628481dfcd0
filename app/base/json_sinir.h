// The flat scan that keeps deep or huge JSON from ever becoming a tree:
// nlohmann::json copies, prints, compares and (in older versions) destroys a
// value recursively, so a text nested deep enough exhausts the stack of
// whoever touches it. Every reader of JSON from outside or from storage asks
// here first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabvela::base {

// Why the text is over the limits (a Turkish message), or nullopt when it
// nests at most enDerin levels and holds no string longer than enUzunMetin
// bytes. Only nesting and string length are judged, not the syntax.
std::optional<std::string> jsonSinirAsimi(std::string_view metin, int enDerin, size_t enUzunMetin);

}  // namespace tabvela::base
