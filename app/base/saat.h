// The app's clock: milliseconds since the Unix epoch (UTC). Every "now" of the
// app comes from here so tests can run on a simulated clock.
#pragma once

#include <cstdint>
#include <functional>

namespace tabvela::base {

using ZamanMs = int64_t;

ZamanMs simdi();

// Replaces the clock (tests, the native host's simulated clock); an empty
// function restores the system clock.
void saatKaynagiAyarla(std::function<ZamanMs()> kaynak);

}  // namespace tabvela::base
