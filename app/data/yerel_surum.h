// The local database engine as linked into this build (native or wasm).
#pragma once

#include <string>

namespace tabvela::data {

// Opens an in-memory database and asks the engine for its version, which
// proves the engine links and runs in this build. Throws std::runtime_error
// when the engine cannot start.
std::string yerelMotorSurumu();

}  // namespace tabvela::data
