// One database connection that LISTENs for change notices and wakes the
// open sync streams the change concerns: a notice names a business (or
// "u:<user>" for a membership change); a stream is woken only when its filter
// accepts the name. It reconnects on its own and wakes everyone after a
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

  // Both callbacks run on the listener's thread: keep them short (post work
  // elsewhere). ilgili gets the notice's name; without it every notice wakes.
  uint64_t abone(std::function<void()> uyan, std::function<bool(const std::string&)> ilgili = {});
  void ayril(uint64_t no);

 private:
  struct Ic;
  std::shared_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::sync
