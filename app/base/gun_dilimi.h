// Which day part a minute of the local day falls in, shared by the day-part
// settings and the sales breakdown so both put a sale in the same part.
#pragma once

#include <vector>

namespace tabvela::base {

inline constexpr int GUN_DAKIKA = 24 * 60;

// The last part starting at or before the minute or, before the first start
// of the day, the last part of the day (it runs on past midnight). Null
// without parts. `sirali` is in start order; a part has `baslangicDk`.
template <class Dilim>
const Dilim* dilimBul(const std::vector<Dilim>& sirali, int dakika) {
  if (sirali.empty()) return nullptr;
  dakika = ((dakika % GUN_DAKIKA) + GUN_DAKIKA) % GUN_DAKIKA;
  const Dilim* bulunan = &sirali.back();
  for (const auto& d : sirali)
    if (d.baslangicDk <= dakika) bulunan = &d;
  return bulunan;
}

}  // namespace tabvela::base
