// UTF-8 repair: every ill-formed sequence (each maximal invalid subpart)
// becomes one U+FFFD, as browsers decode it.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::kasa {

std::string utf8Onar(std::string_view bayt);

// Percent-decodes a URL path, then repairs the bytes as UTF-8. A "%" not
// followed by two hex digits stays as it is.
std::string yuzdeCoz(std::string_view yol);

}  // namespace tabvela::kasa
