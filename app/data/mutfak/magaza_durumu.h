// What the device page shows for one delivery-platform connection's store
// switch: stopped with its reason, or open/closed as the platform reports,
// with a pending open/close command shown as chosen and locking both choices.
#pragma once

#include <optional>
#include <string>

#include "app/data/yerel/deger.h"

namespace tabvela::data::mutfak {

struct MagazaDurumu {
  bool durduruldu = false;  // the connection is not 'aktif'
  bool acik = false;        // the choice shown as chosen
  bool kilitli = false;     // a store command is on its way
  std::string not_;         // the reason or the command's progress, "" for none
  bool operator==(const MagazaDurumu&) const = default;
};
// A row of `usePlatformBaglantilari`.
MagazaDurumu magazaDurumu(const Satir& baglanti);

}  // namespace tabvela::data::mutfak
