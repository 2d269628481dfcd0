// The backend's platform worker: pulls each connection's new and changed
// orders into platform orders with an open bill, and carries queued commands
// to the platform. A failed send is retried after a growing pause; a command
// of an order is sent once per kind, however often it was queued. Each
// connection and each command runs in its own transaction, so one bad row
// never stops another business's work, and several servers share the work
// without doing it twice.
#pragma once

#include <memory>
#include <string>

#include "server/src/db/pg.h"

namespace tabvela::sunucu {
class ArkaIs;
}

namespace tabvela::sunucu::platform {

// Pause before the next try after the n-th failed attempt: 5 s doubling, at most 10 minutes.
int beklemeSn(int deneme);

struct CekimSonucu {
  int yeni = 0, guncellenen = 0, hatali = 0;
};
// One pull of every live connection that has keys.
CekimSonucu siparisleriCek(db::Baglanti& b);

struct YurutmeSonucu {
  int gonderilen = 0, tekrar = 0, hatali = 0, reddedilen = 0;
};
// Every command that is due at `simdi` (a timestamptz text; empty: now).
YurutmeSonucu komutlariYurut(db::Baglanti& b, const std::string& simdi = "");

// The worker's thread: a pass on start, on every queued command and every 2 s.
class Isci {
 public:
  explicit Isci(std::string conninfo);
  ~Isci();

 private:
  std::unique_ptr<ArkaIs> is_;
};

}  // namespace tabvela::sunucu::platform
