// One database connection that LISTENs for change notices and wakes every
// open sync stream; it reconnects on its own and wakes everyone after a
// reconnect, since notices may have been missed meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tabvela::sunucu::sync {

class Dinleyici {
 public:
  explicit Dinleyici(std::string conninfo);
  ~Dinleyici();  // stops the thread

  // The callback runs on the listener's thread: keep it short (post work elsewhere).
  uint64_t abone(std::function<void()> uyan);
  void ayril(uint64_t no);

 private:
  struct Ic;
  std::shared_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::sync
