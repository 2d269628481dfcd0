// The staff and business-account screens' reads (their backend calls and
// hooks are the staff domain's, app/data/personel) and the viewer's own
// rights in the active business.
#pragma once

#include <optional>
#include <string>

#include "app/data/personel/kullanici_kancalari.h"
#include "app/data/yetki/etkin.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::ayarlar {

// The staff domain's calls, rows and hooks under the screens' own names.
using namespace data::personel;

// The viewer in the active business: who it is and what it may do here.
struct Yetkim {
  bool hazir = false;
  std::string userId, isletme;
  std::optional<std::string> rol;
  data::yetki::PosIzinleri pos;
  data::yetki::BoIzinleri bo;
  bool sahip() const { return rol && *rol == "sahip"; }
  // Manages staff: `personel_yonet` or the panel's `kullanici`.
  bool yonetici() const { return pos.can("personel_yonet") || bo.canBo("kullanici"); }
};
// The acting staff member (AktifPersonelProvider) in the active business (IsletmeBaglami).
Yetkim useYetkim(ui::Ctx& c);

}  // namespace tabvela::screens::ayarlar
