// Version-4 UUIDs, made on the device so records can be created offline.
#pragma once

#include <string>
#include <string_view>

namespace tabvela::base {

// 36 lower-case characters in groups 8-4-4-4-12, from the platform's
// cryptographic random source (the browser's in the wasm build).
std::string uuid();

// The id of part `anahtar` of one write attempt `kok`: the same for the same
// pair, different for another, in the same form as uuid(). A write that makes
// several rows under one attempt id gives each the id of its part, so a retry
// sends the rows under the ids of the first try.
std::string uuidTuret(std::string_view kok, std::string_view anahtar);

}  // namespace tabvela::base
