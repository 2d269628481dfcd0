// Renders go to the page only once the local write they show is durable:
// what the user sees as done survives a closed tab or a power cut. The hold
// waits for the newest local write alone (Veritabani::sonYerelTaahhut), never
// for rows the sync stream is applying, so a long catch-up does not freeze
// the screen. A press of a control whose write is held, made on a page that
// does not show that write's result yet, is a double tap and is dropped:
// the screen still showed it as before, and a second deed would be done
// twice. The page render an event names tells that apart from a new tap
// made on the result, also for a press still on its way when the hold ends.
// A handler made to be pressed repeatedly (its id ends in
// ui::TEKRAR_ISARETI, see ui::onTekrarliClick) is never dropped so: each
// tap is one deed, in order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/olay.h"

namespace tabvela::host {

class KaliciCizim {
 public:
  // gonder sends a render to the page; cizimNo numbers what goes out (the
  // root's render count: it is always the root's newest output).
  KaliciCizim(std::function<void(const std::string&)> gonder, std::function<std::uint64_t()> cizimNo)
      : gonder_(std::move(gonder)), cizimNo_(std::move(cizimNo)) {}

  // The root's output: sent now, or once the newest local write is durable
  // (the latest render replacing one still held).
  void operator()(const std::string& html);

  // Runs the page event `o` for handler `h` through `calistir`, unless it is
  // a double tap of a control whose write is held or was shown after it
  // left the page (then false).
  bool olay(const std::string& h, const ui::Olay& o, const std::function<void()>& calistir);

  bool tutuluyor() const { return bekliyor_; }

 private:
  void bekle(uint64_t no);

  // A press that wrote while its write was not durable, and the first page
  // render that shows its result (0 while that is still held).
  struct Basilan {
    std::string h;
    std::uint64_t sonuc = 0;
  };
  static constexpr std::size_t BASILAN_SINIRI = 8;

  std::function<void(const std::string&)> gonder_;
  std::function<std::uint64_t()> cizimNo_;
  std::string bekleyen_;
  bool bekliyor_ = false;
  uint64_t beklenen_ = 0;
  std::vector<Basilan> basilanlar_;
};

}  // namespace tabvela::host
