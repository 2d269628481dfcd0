// Outgoing mail: each message is written as one file into the spool folder
// (a relay, when one is configured, picks the folder up); the log names the
// recipient and subject only, never the body, which may hold a one-time link.
#pragma once

#include <string>

#include "server/src/app/ayarlar.h"

namespace tabvela::sunucu::auth {

// Returns the spool file's path; throws std::runtime_error when it cannot be written.
std::string postaGonder(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde);

}  // namespace tabvela::sunucu::auth
