// Renders go to the page only once the local write they show is durable:
// what the user sees as done survives a closed tab or a power cut. The hold
// waits for the newest local write alone (Veritabani::sonYerelTaahhut), never
// for rows the sync stream is applying, so a long catch-up does not freeze
// the screen. While a press's write is held, further presses of the same
// control are dropped: the screen still shows it as before, and a second tap
// would do the deed twice. A handler made to be pressed repeatedly (its id
// ends in ui::TEKRAR_ISARETI, see ui::onTekrarliClick) is never dropped so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ui/olay.h"

namespace tabvela::host {

class KaliciCizim {
 public:
  explicit KaliciCizim(std::function<void(const std::string&)> gonder) : gonder_(std::move(gonder)) {}

  // The root's output: sent now, or once the newest local write is durable
  // (the latest render replacing one still held).
  void operator()(const std::string& html);

  // Runs the page event `o` for handler `h` through `calistir`, unless it is
  // a press of the control whose write is still held (then false).
  bool olay(const std::string& h, const ui::Olay& o, const std::function<void()>& calistir);

  bool tutuluyor() const { return bekliyor_; }

 private:
  void bekle(uint64_t no);

  std::function<void(const std::string&)> gonder_;
  std::string bekleyen_;
  bool bekliyor_ = false;
  uint64_t beklenen_ = 0;
  std::string basilan_;  // the handler whose press wrote what is held
};

}  // namespace tabvela::host
