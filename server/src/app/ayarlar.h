// Server settings: read from the environment, so no address, key or password
// is built into the binary.
#pragma once

#include <cstdint>
#include <string>

namespace tabvela::sunucu {

struct Ayarlar {
  std::string dinlemeAdresi = "127.0.0.1";  // TABVELA_LISTEN
  uint16_t port = 8080;                      // TABVELA_PORT (0: any free port)
  std::string veritabaniUrl;                 // TABVELA_DATABASE_URL (libpq conninfo)
  std::string webKok;                        // TABVELA_WEB_ROOT: the web app build
  std::string gocKlasoru;                    // TABVELA_MIGRATIONS: numbered SQL files
  int isParcacigi = 4;                       // TABVELA_THREADS
};

// Reads the settings; throws std::invalid_argument with a readable message
// for a value that cannot be used (a port out of range, a missing URL).
Ayarlar ayarlariOku();

}  // namespace tabvela::sunucu
