#include "app/screens/ayarlar/kullanici_kancalari.h"

#include "app/data/yetki/yetki_kancalari.h"
#include "app/data/kanca/isletme.h"
#include "app/screens/baslangic/oturum.h"

namespace tabvela::screens::ayarlar {

Yetkim useYetkim(ui::Ctx& c) {
  const std::string isletme = data::useIsletmeId(c);
  const std::optional<std::string> user = baslangic::useAktifPersonel(c).personelUserId;
  const auto pos = data::yetki::usePermissions(c, user);
  const auto bo = data::yetki::useBoPermissions(c, user);
  Yetkim y{.hazir = pos.hazir && bo.hazir, .userId = user.value_or(""), .isletme = isletme};
  y.pos = pos;
  y.bo = bo;
  y.rol = pos.rol;
  return y;
}

}  // namespace tabvela::screens::ayarlar
