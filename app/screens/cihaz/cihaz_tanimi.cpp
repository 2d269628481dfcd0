/*
 * Finds known markers in the user-agent text and reads the version after each. Browsers name one
 * another in that text, so the order of the checks in model and sistem decides the answer, and a
 * marker without a version falls through to the next check.
 */
#include "app/screens/cihaz/cihaz_tanimi.h"

#include "app/base/metin.h"

namespace tabvela::screens::cihaz {
namespace {

using base::rakam;

// The version right after `isaret` ("Chrome/" → "131.0.6778.85"): digits with
// the separators in `ayiricilar`; empty when no digit follows. `yer` gets the
// position after the version.
std::string surumSonra(std::string_view ua, std::string_view isaret, std::string_view ayiricilar,
                       size_t* yer = nullptr, size_t bas = 0) {
  // A marker not followed by a digit is skipped and the search goes on behind it, so "Chrome/ "
  // alone yields nothing.
  for (size_t i = ua.find(isaret, bas); i != std::string_view::npos; i = ua.find(isaret, i + 1)) {
    size_t j = i + isaret.size();
    if (j >= ua.size() || !rakam(ua[j])) continue;
    size_t k = j;
    while (k < ua.size() && (rakam(ua[k]) || ayiricilar.find(ua[k]) != std::string_view::npos)) ++k;
    while (k > j && !rakam(ua[k - 1])) --k;  // "10_15_7)" keeps no trailing separator
    if (yer) *yer = k;
    return std::string(ua.substr(j, k - j));
  }
  return {};
}

// The leading digits only: "131.0.6778.85" becomes "131".
std::string ana(const std::string& surum) {
  size_t n = 0;
  while (n < surum.size() && rakam(surum[n])) ++n;
  return surum.substr(0, n);
}

std::string degistir(std::string s, char eski, char yeni) {
  for (char& c : s)
    if (c == eski) c = yeni;
  return s;
}

std::optional<std::string> model(std::string_view ua) {
  // Edge also writes "Chrome/", so it must be tested first; the other way round it would be
  // reported as Chrome.
  if (auto v = surumSonra(ua, "Edg/", "."); !v.empty()) return "Edge " + ana(v);
  if (auto v = surumSonra(ua, "Chrome/", "."); !v.empty()) return "Chrome " + ana(v);
  size_t sonra = 0;
  // "Version/" alone does not prove Safari, as other web views write it too; "Safari" must follow
  // the version.
  if (auto v = surumSonra(ua, "Version/", ".", &sonra); !v.empty() && ua.find("Safari", sonra) != std::string_view::npos)
    return "Safari " + v;
  if (auto v = surumSonra(ua, "Firefox/", "."); !v.empty()) return "Firefox " + ana(v);
  return std::nullopt;
}

std::optional<std::string> sistem(std::string_view ua) {
  if (auto v = surumSonra(ua, "Windows NT ", "."); !v.empty()) return "Windows " + v;
  // An iPhone's "like Mac OS X)" does not match, since the marker ends in a space and needs a
  // digit after it.
  if (auto v = surumSonra(ua, "Mac OS X ", "._"); !v.empty()) return "macOS " + degistir(v, '_', '.');
  // Must come before the Linux check, because Android texts contain "Linux" as well.
  if (auto v = surumSonra(ua, "Android ", "."); !v.empty()) return "Android " + v;
  for (std::string_view cihaz : {"iPhone", "iPad"}) {
    const size_t i = ua.find(cihaz);
    if (i == std::string_view::npos) continue;
    // The search starts at the device name: "iPhone; CPU iPhone OS 17_2" gives "17_2", reported as
    // "iOS 17.2".
    if (auto v = surumSonra(ua, " OS ", "._", nullptr, i); !v.empty()) return "iOS " + degistir(v, '_', '.');
  }
  if (ua.find("Linux") != std::string_view::npos) return "Linux";
  return std::nullopt;
}

}  // namespace

CihazTanimi cihazTanimi(std::string_view ua) { return {model(ua), sistem(ua)}; }

}  // namespace tabvela::screens::cihaz
