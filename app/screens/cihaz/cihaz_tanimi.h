// What a device reports about itself: browser model and system read from the
// user-agent text, and the platform's time zone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvela::screens::cihaz {

struct CihazTanimi {
  std::optional<std::string> model;   // "Edge 120", "Chrome 131", "Safari 17.2", "Firefox 133"
  std::optional<std::string> sistem;  // "Windows 10.0", "macOS 14.2", "Android 14", "iOS 17.2", "Linux"
  bool operator==(const CihazTanimi&) const = default;
};

// First match wins, in the order the fields' comments list them.
CihazTanimi cihazTanimi(std::string_view userAgent);

// The running platform's user-agent text and resolved time zone (nullopt
// when the platform has none); the native build returns what tests set.
std::string platformUserAgent();
std::optional<std::string> platformSaatDilimi();
void platformAyarla(std::string userAgent, std::optional<std::string> saatDilimi);  // native tests

}  // namespace tabvela::screens::cihaz
