// The build's hashed files (see ozetliAdMi) as served: read once and, for
// the types that compress, gzipped once. Their bytes never change under their
// name, so an entry never goes stale; the till's wasm is about four times
// smaller on the wire, which is what a first load over a restaurant's Wi-Fi
// waits for. Other files (index.html, sw.js) are small and rewritten in
// place, so they are read on every request and are not kept here.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tabvela::sunucu::http {

struct StatikIcerik {
  std::string ham;
  std::string gzip;  // empty when the type does not compress or gzip came out no smaller
};

// Whether a file's type is worth compressing (text, wasm; not images or fonts).
bool sikistirilir(std::string_view yol);

class StatikOnbellek {
 public:
  // Past `sinir` bytes kept (both forms), the cache starts empty again:
  // old builds' names cannot pile up in a long-running server.
  explicit StatikOnbellek(std::size_t sinir = std::size_t{96} << 20) : sinir_(sinir) {}

  // The file at `yol`, read (and compressed) on first use; nullptr when it
  // cannot be read. Two first requests for one file compress it once.
  std::shared_ptr<const StatikIcerik> al(const std::string& yol);

 private:
  std::size_t sinir_;
  std::size_t toplam_ = 0;
  std::mutex kilit_;
  std::map<std::string, std::shared_ptr<const StatikIcerik>, std::less<>> kayitlar_;
};

}  // namespace tabvela::sunucu::http
