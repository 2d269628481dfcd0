// The signed-in user's membership in the active business and its permission
// group, read from the local database as the frame's permissions need them.
// A page without a local database reads nothing here: the member stays
// without a role.
#pragma once

#include <optional>
#include <string>

#include "app/data/kanca/sorgu_kancasi.h"
#include "app/data/yetki/uye.h"
#include "app/ui/bilesen.h"

namespace tabvela::data::personel {

struct UyeSatirlari {
  SorguSonucu uyeSorgusu;                 // at most one business_members row
  std::optional<yetki::Uye> uye;          // that row read, when there is one
  SorguSonucu grupSorgusu;                // the member's group row; none without a group
};
UyeSatirlari useUyeSatirlari(ui::Ctx& c, const std::string& isletmeId, const std::string& userId);

}  // namespace tabvela::data::personel
