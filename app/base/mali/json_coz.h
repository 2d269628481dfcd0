// Stored fiscal JSON (a bill's payment plan and invoice request, a
// document's event data, a version's scope and basket, a register's
// departments) is read only through here, on the tills and on the backend.
// Devices and older rows store it as JSON or as a JSON string holding the
// text again; each of the two texts is scanned flat before any tree is built,
// so a value nested deeper than MALI_JSON_EN_DERIN never reaches a recursive
// copy, print or compare.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tabvela::mali {

inline constexpr int MALI_JSON_EN_DERIN = 64;
inline constexpr size_t MALI_JSON_EN_UZUN_METIN = 1u << 20;

// The value, decoded once more when it is a string holding JSON; nullopt when
// unreadable, with *asim (when given) saying why when a text is over a limit.
std::optional<nlohmann::json> maliJsonOku(std::string_view metin, std::string* asim = nullptr);
// The same when it is an object; nullopt otherwise.
std::optional<nlohmann::json> jsonCoz(std::string_view metin);

}  // namespace tabvela::mali
