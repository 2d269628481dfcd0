/*
 * Decides from a header value whether gzip is accepted, and compresses a stream piece by piece.
 * One zlib state lives in Ic from the constructor to the destructor, so pieces must be passed in
 * the order they are sent, and none may follow the one marked son.
 */
#include "server/src/http/sikistir.h"

#include <zlib.h>

#include <stdexcept>

namespace tabvela::sunucu::http {

bool gzipKabul(std::string_view d) {
  // "gzip" or "x-gzip" as a token, unless its weight is zero ("gzip;q=0").
  std::size_t i = 0;
  while (i < d.size()) {
    std::size_t son = d.find(',', i);
    if (son == std::string_view::npos) son = d.size();
    std::string_view oge = d.substr(i, son - i);
    i = son + 1;
    std::string alt;
    // Blanks go and capitals are lowered, so " GZIP ; q=0.5" is compared as "gzip;q=0.5".
    for (char c : oge)
      if (c != ' ' && c != '\t') alt += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::size_t nk = alt.find(';');
    const std::string ad = alt.substr(0, nk);
    if (ad != "gzip" && ad != "x-gzip" && ad != "*") continue;
    if (nk == std::string::npos) return true;
    const std::string agirlik = alt.substr(nk + 1);
    if (agirlik.rfind("q=", 0) != 0) return true;
    const std::string q = agirlik.substr(2);
    // A weight made only of zeros and dots, such as "0.000", refuses this element and the loop
    // tries the next.
    if (q.find_first_not_of("0.") != std::string::npos) return true;  // any non-zero weight
  }
  return false;
}

struct GzipAkisi::Ic {
  z_stream z{};
};

GzipAkisi::GzipAkisi(int seviye) : ic_(std::make_unique<Ic>()) {
  // 15 + 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&ic_->z, seviye, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip başlatılamadı");
}

GzipAkisi::~GzipAkisi() { deflateEnd(&ic_->z); }

std::string GzipAkisi::parca(std::string_view girdi, bool son) {
  z_stream& z = ic_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(girdi.data()));
  z.avail_in = static_cast<uInt>(girdi.size());
  std::string c;
  // Only a first estimate of the size; the loop doubles the buffer whenever it is full.
  c.resize(deflateBound(&z, girdi.size()) + 64);
  std::size_t yazilan = 0;
  while (true) {
    if (yazilan == c.size()) c.resize(c.size() * 2);
    z.next_out = reinterpret_cast<Bytef*>(c.data() + yazilan);
    z.avail_out = static_cast<uInt>(c.size() - yazilan);
    const int r = deflate(&z, son ? Z_FINISH : Z_SYNC_FLUSH);
    yazilan = c.size() - z.avail_out;
    if (r == Z_STREAM_ERROR) throw std::runtime_error("gzip yazılamadı");
    // A flush is complete only when output room is left over, since a full buffer may leave bytes
    // pending inside zlib. The last piece must instead reach Z_STREAM_END, which means the trailer
    // is written.
    if (son ? r == Z_STREAM_END : (z.avail_in == 0 && z.avail_out > 0)) break;
  }
  c.resize(yazilan);
  return c;
}

}  // namespace tabvela::sunucu::http
