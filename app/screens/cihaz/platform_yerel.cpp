// The native build has no browser: tests say what the platform reports.
#include "app/screens/cihaz/cihaz_tanimi.h"

namespace tabvela::screens::cihaz {
namespace {
struct Platform {
  std::string ua;
  std::optional<std::string> saatDilimi;
};
Platform& platform() {
  static Platform p;
  return p;
}
}  // namespace

std::string platformUserAgent() { return platform().ua; }
std::optional<std::string> platformSaatDilimi() { return platform().saatDilimi; }
void platformAyarla(std::string ua, std::optional<std::string> saatDilimi) { platform() = {std::move(ua), std::move(saatDilimi)}; }

}  // namespace tabvela::screens::cihaz
