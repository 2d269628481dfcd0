// Parsers for the context's fixed texts: a semantic version and the dev
// server's address. Both throw std::invalid_argument on malformed input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabvela::kasa {

struct Surum {
  uint64_t ana, ara, yama;
  std::string onSurum, yapi;  // pre-release and build metadata, without "-" / "+"
};
Surum surumAyristir(std::string_view metin);  // semantic version; throws std::invalid_argument

struct Adres {
  std::string sema, konak;
  uint16_t port;
  std::string yol;
};
Adres adresAyristir(std::string_view metin);  // "http(s)://host[:port]/path"; throws std::invalid_argument

}  // namespace tabvela::kasa
