// How an upload request travels over the backend's REST interface, and how
// its answer reads back: pure functions, so the connector's rules are tested
// without a network.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/data/yerel/yukleme.h"

namespace tabvela::data {

struct HttpIstegi {
  std::string yontem;  // "POST", "PATCH", "DELETE"
  std::string yol;     // "/rest/v1/<table>?…"
  std::vector<std::pair<std::string, std::string>> basliklar;
  std::string govde;
  double zamanAsimiMs = 0;  // 0: the client's default
};

// How long one upload request may take before it counts as a network failure.
inline constexpr double YUKLEME_ZAMAN_ASIMI_MS = 30'000;

HttpIstegi httpIstegi(const RestIstegi& r);

// The answer as the connector reads it: success (a 2xx carrying the JSON
// array of rows the backend returns) with the number of rows, or the error's
// code and message. Status 0, a redirect and a 2xx without that array are
// failures without a code: nothing shows the backend took the change.
// `tekrar`: the backend said it had applied this request before.
// `sira`: the write's change-log position the backend named (X-Degisim-Sira).
RestSonucu restSonucu(int durum, const std::string& govde, bool tekrar = false, std::optional<int64_t> sira = {});

}  // namespace tabvela::data
