// A membership of a user in a business as the permission rules read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/data/yerel/deger.h"
#include "app/data/yetki/harita.h"

namespace tabvela::data::yetki {

struct Uye {
  std::optional<std::string> rol;
  std::optional<std::string> grupId;
  std::string ad;
  YetkiHaritasi yetkiler;  // personal overrides
  std::optional<int64_t> iskontoLimitYuzde;  // none: no limit
  bool aktif = true;
};

// Access is open unless the stored flag is 0 or false; an empty flag is open.
bool uyeAktif(const Deger& aktif);
// A row of the user list carries the membership's flag and reads the same way.
inline bool kullaniciAktif(const Deger& aktif) { return uyeAktif(aktif); }

// From a `business_members` row; unreadable overrides are empty, a blank
// group id is no group.
Uye uyeOku(const Satir& satir);

}  // namespace tabvela::data::yetki
