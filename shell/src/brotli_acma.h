// Decompresses one complete Brotli stream; nullopt if it is damaged or cut short.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvela::kasa {

std::optional<std::string> brotliAc(std::string_view akis);

}  // namespace tabvela::kasa
