/*
 * Reads epoch milliseconds from the system clock unless a replacement is set, which one
 * function-local static holds for the whole process.
 */
#include "app/base/saat.h"

#include <chrono>

namespace tabvela::base {
namespace {
std::function<ZamanMs()>& kaynak() {
  static std::function<ZamanMs()> k;
  return k;
}
}  // namespace

ZamanMs simdi() {
  if (kaynak()) return kaynak()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void saatKaynagiAyarla(std::function<ZamanMs()> k) { kaynak() = std::move(k); }

}  // namespace tabvela::base
