// Content type of a served asset: by the requested path's extension, else by
// the bytes' signature, else by a short list of extensions.
#pragma once

#include <string_view>

namespace tabvela::kasa {

// `yol` is the requested path (not the key that matched), `icerik` the
// decompressed bytes.
std::string_view icerikTuru(std::string_view yol, std::string_view icerik);

}  // namespace tabvela::kasa
