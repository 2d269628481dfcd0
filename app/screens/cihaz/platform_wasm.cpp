// The worker's own navigator and date formatting answer for the page.
#include <emscripten.h>

#include "app/screens/cihaz/cihaz_tanimi.h"

namespace tabvela::screens::cihaz {
namespace {

// kind 0: the user-agent text, 1: the resolved time zone; written as UTF-8
// into buf (cut to n bytes), "" when unknown.
EM_JS(void, tv_platform, (int tur, char* buf, int n), {
  var s = "";
  try {
    s = tur === 0 ? ((self.navigator && navigator.userAgent) || "")
                  : (Intl.DateTimeFormat().resolvedOptions().timeZone || "");
  } catch (e) {}
  stringToUTF8(s, buf, n);
});

std::string oku(int tur) {
  char buf[1024];
  tv_platform(tur, buf, sizeof buf);
  return buf;
}

}  // namespace

std::string platformUserAgent() { return oku(0); }
std::optional<std::string> platformSaatDilimi() {
  std::string s = oku(1);
  if (s.empty()) return std::nullopt;
  return s;
}
void platformAyarla(std::string, std::optional<std::string>) {}

}  // namespace tabvela::screens::cihaz
