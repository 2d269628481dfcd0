/*
 * Turns stored text into numbers strictly and tells errors caused by a row's own data from the
 * rest. Both readers throw BozukKayit through bozuk, and bozukVeri recognises it later in the
 * callers' catch blocks.
 */
#include "server/src/okc/kayit.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "server/src/db/pg.h"

namespace tabvela::sunucu::okc {

namespace {

[[noreturn]] void bozuk(std::string_view metin, const char* alan) {
  throw BozukKayit(std::string("Kayıttaki ") + alan + " değeri kullanılamıyor: \"" +
                   std::string(metin.substr(0, 40)) + "\".");
}

}  // namespace

bool bozukVeri(const std::exception& e) {
  // std::logic_error covers std::invalid_argument and std::out_of_range, which std::stoi and its
  // kin throw.
  if (dynamic_cast<const BozukKayit*>(&e) || dynamic_cast<const nlohmann::json::exception*>(&e) ||
      dynamic_cast<const std::logic_error*>(&e))
    return true;
  const auto* p = dynamic_cast<const db::PgHatasi*>(&e);
  return p && p->kod().rfind("22", 0) == 0;
}

int64_t kayitTamsayi(std::string_view metin, const char* alan) {
  int64_t v = 0;
  const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), v);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 and is refused by
  // the end check; an empty text fails on its own.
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
