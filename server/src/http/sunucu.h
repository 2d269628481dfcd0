// The HTTP server of tabvela-sunucu: accepts connections on its own threads
// and answers the health check and the web app's files.
#pragma once

#include <cstdint>
#include <memory>

#include "server/src/app/ayarlar.h"

namespace tabvela::sunucu::http {

class Sunucu {
 public:
  // Binds the listening socket at once, so a port in use fails here with
  // std::system_error rather than later on a worker thread.
  explicit Sunucu(Ayarlar ayarlar);
  ~Sunucu();

  uint16_t port() const;  // the bound port (useful with port 0)
  void calistir();        // serves until durdur(); blocks the caller
  void durdur();          // safe from any thread or a signal watcher

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::http
