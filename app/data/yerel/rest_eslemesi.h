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
};

HttpIstegi httpIstegi(const RestIstegi& r);

// The answer as the connector reads it: success with the number of rows the
// backend returned, or the error's code and message; status 0 is a network
// failure (no code).
RestSonucu restSonucu(int durum, const std::string& govde);

}  // namespace tabvela::data
