// Version-4 UUIDs, made on the device so records can be created offline.
#pragma once

#include <string>

namespace tabvela::base {

// 36 lower-case characters in groups 8-4-4-4-12, from the platform's
// cryptographic random source (the browser's in the wasm build).
std::string uuid();

}  // namespace tabvela::base
