// A background worker of the server: a thread with its own database
// connection that runs one pass on start, on every notice of its channel and
// at least every `aralikMs`; a lost connection is opened again after a pause.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/src/db/pg.h"

namespace tabvela::sunucu {

class ArkaIs {
 public:
  ArkaIs(std::string ad, std::string conninfo, std::string kanal, int aralikMs, std::function<void(db::Baglanti&)> adim);
  ~ArkaIs();  // stops and joins the thread

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu
