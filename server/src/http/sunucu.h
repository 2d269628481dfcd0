// The HTTP server of tabvela-sunucu: accepts connections on its own threads,
// answers the API and the web app's files, and keeps the sync streams open.
#pragma once

#include <cstdint>
#include <memory>

#include "server/src/app/ayarlar.h"

namespace tabvela::sunucu::http {

class Sunucu {
 public:
  // Binds the listening socket at once, so a port in use fails here with
  // std::system_error rather than later on a worker thread. The database is
  // reached lazily: the server starts (and says so on /health) without it.
  explicit Sunucu(Ayarlar ayarlar);
  ~Sunucu();

  uint16_t port() const;  // the bound port (useful with port 0)
  void calistir();        // serves until durdur(); blocks the caller
  void durdur();          // safe from any thread or a signal watcher

  // Rows per sync line and the heartbeat period (tests make them small).
  void senkronAyarla(int partiSatir, int nabizMs);

  struct Ic;  // opaque: the server's state, shared with its connections

 private:
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::http
