// Bringing a missing field into view: a sheet provides a register, and the
// first field that turns missing in a render (the topmost, in document order)
// gets a focus anchor that the page focuses as it is added, which scrolls the
// sheet's body to it (12 above, by its scroll margin). It reports once per
// turn to missing; it shows again only after the field was fixed.
#pragma once

#include <cstdint>
#include <memory>

#include "app/ui/bilesen.h"

namespace tabvela::ui::kit {

struct HataOdakKaydi {
  std::uint64_t sonCizim = ~std::uint64_t{0};
  // True for the first caller of a render pass.
  bool talep(std::uint64_t cizim) {
    if (cizim == sonCizim) return false;
    sonCizim = cizim;
    return true;
  }
};

inline const Baglam<std::shared_ptr<HataOdakKaydi>> HataOdakBaglami{nullptr};

// The anchor to place before the field, or nothing.
Node useHataOdak(Ctx& c, bool eksik);

}  // namespace tabvela::ui::kit
