// The producer behind the sync stream: from a resume token, the next line of
// the stream for one user (see akis_bicimi.h), read in short transactions so
// that no connection is held while the stream waits.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "server/src/db/pg.h"
#include "server/src/db/sema.h"

namespace tabvela::sunucu::sync {

class SenkronAkisi {
 public:
  // Throws std::invalid_argument for a token that cannot be read.
  SenkronAkisi(const db::Sema& sema, std::string kullanici, const std::string& kontrol, int partiSatir);
  ~SenkronAkisi();

  // The next "parti" line (with its trailing newline), or nullopt when the
  // device is up to date.
  std::optional<std::string> sonraki(db::Baglanti& b);
  // The businesses the stream sends (known and in a snapshot): the change notices it wakes for.
  std::set<std::string> isletmeler() const;

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::sync
