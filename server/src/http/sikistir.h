// gzip for answers that stream without end: each piece is flushed as it is
// written (Z_SYNC_FLUSH), so the client decodes every line as soon as it
// arrives, yet later lines still draw on the earlier ones' dictionary.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tabvela::sunucu::http {

// True when an Accept-Encoding header value allows gzip.
bool gzipKabul(std::string_view acceptEncoding);

class GzipAkisi {
 public:
  // seviye: zlib's 1 (fastest) to 9 (smallest).
  explicit GzipAkisi(int seviye = 6);
  ~GzipAkisi();
  GzipAkisi(const GzipAkisi&) = delete;

  // The compressed bytes of `girdi`, flushed; son: also the gzip trailer.
  std::string parca(std::string_view girdi, bool son = false);

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

}  // namespace tabvela::sunucu::http
