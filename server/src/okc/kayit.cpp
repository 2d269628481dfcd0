#include "server/src/okc/kayit.h"

#include <charconv>
#include <cmath>

namespace tabvela::sunucu::okc {

namespace {

[[noreturn]] void bozuk(std::string_view metin, const char* alan) {
  throw BozukKayit(std::string("Kayıttaki ") + alan + " değeri kullanılamıyor: \"" +
                   std::string(metin.substr(0, 40)) + "\".");
}

}  // namespace

int64_t kayitTamsayi(std::string_view metin, const char* alan) {
  int64_t v = 0;
  const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), v);
  if (hata != std::errc() || son != metin.data() + metin.size()) bozuk(metin, alan);
  return v;
}

double kayitOndalik(std::string_view metin, const char* alan) {
  double v = 0;
  const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), v);
  // A subnormal is no amount anyone meant, and no arithmetic here is exact on it.
  if (hata != std::errc() || son != metin.data() + metin.size() || !std::isfinite(v) ||
      std::fpclassify(v) == FP_SUBNORMAL)
    bozuk(metin, alan);
  return v;
}

}  // namespace tabvela::sunucu::okc
