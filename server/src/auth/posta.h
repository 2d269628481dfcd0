// Outgoing mail. Without a relay setting each message is written as one file
// into the spool folder; with one (TABVELA_SMTP_ADRES) it is handed to that
// relay, and kept in the spool only when the relay cannot take it, so no mail
// is lost. The log names the recipient and subject only, never the body,
// which may hold a one-time link.
#pragma once

#include <string>

#include "server/src/app/ayarlar.h"

namespace tabvela::sunucu::auth {

// Returns the spool file's path, or empty when the relay took the message;
// throws std::runtime_error when it can be neither relayed nor spooled.
std::string postaGonder(const Ayarlar& a, const std::string& alici, const std::string& konu, const std::string& govde);

// What a request calls, after its transaction: without a relay the message is
// written to the spool at once (a local file); with one it is handed to the
// mail worker thread, which relays it (or spools it) outside every request,
// so a slow or dead relay never holds a request or a database connection.
void postaKuyrugaAl(const Ayarlar& a, std::string alici, std::string konu, std::string govde);

}  // namespace tabvela::sunucu::auth
