/*
 * Turns a membership row and its group into permission answers. posIzinleri and boIzinleri copy
 * what they need, so later questions go to that copy and not to the rows. Till questions run
 * through etkinYetki, where the order of the tests is itself the rule; panel questions read only
 * the group's panel map.
 */
#include "app/data/yetki/etkin.h"

#include "app/data/yetki/katalog.h"
#include "app/data/yetki/roller.h"

namespace tabvela::data::yetki {

bool etkinYetki(const std::optional<std::string>& rol, const YetkiHaritasi& kisisel, std::string_view anahtar,
                const KullaniciGrubu* grup) {
  // A stored false ends the search just as true does, and this runs before the catalogue check, so
  // an override can grant a key no group could.
  if (const auto it = kisisel.find(anahtar); it != kisisel.end()) return it->second;
  if (rol == SAHIP) return true;
  if (!grup) return false;
  const auto* tanim = yetkiTanimi(anahtar);
  if (!tanim) return false;  // a group never grants a key the catalogue lacks
  if (grup->tip == "yonetici") return tanim->eksen == EKSEN_POS;
  if (grup->tip == "salon") return acikMi(grup->yetkiler, anahtar);
  return false;
}

bool PosIzinleri::can(std::string_view anahtar) const {
  return !kapali_ && etkinYetki(rol, kisisel_, anahtar, grup_ ? &*grup_ : nullptr);
}

PosIzinleri posIzinleri(const Uye* uye, const KullaniciGrubu* grup) {
  PosIzinleri p;
  if (!uye) return p;
  p.panelUyesi = uye->rol == PANEL_ROLU;
  p.iskontoLimitYuzde = uye->iskontoLimitYuzde;
  // The two fields above are set first, so a closed or panel member still reports them while
  // `kapali_` stays true and refuses every key.
  if (!uye->aktif || p.panelUyesi) return p;
  p.kapali_ = false;
  p.rol = uye->rol;
  p.kisisel_ = uye->yetkiler;
  // Both are needed: a group passed in for a member without a group id is ignored.
  if (uye->grupId && grup) {
    p.grup_ = *grup;
    p.grupTip = grup->tip;
  }
  return p;
}

BoIzinleri boIzinleri(const Uye* uye, const KullaniciGrubu* grup) {
  if (!uye || !uye->aktif || !uye->grupId || !grup) return {};
  return {boIzinMutlak(grup->boYetkiler)};  // a stray key opens no panel section
}

std::optional<std::string> uyeRolu(const Uye* uye) {
  if (!uye || uye->rol == PANEL_ROLU) return std::nullopt;
  return uye->rol;
}

namespace {
std::string ikili(std::string_view onek, std::string_view business, std::string_view user) {
  std::string s(onek);
  s.append(business).append(".").append(user);
  return s;
}
}  // namespace

std::string uyeSorguAnahtari(std::string_view b, std::string_view u) { return ikili("uye.", b, u); }
std::string boSorguAnahtari(std::string_view b, std::string_view u) { return ikili("bo.", b, u); }
std::string rolSorguAnahtari(std::string_view b, std::string_view u) { return ikili("rol.", b, u); }
std::string grupSorguAnahtari(std::string_view grupId) { return "grup." + std::string(grupId); }

}  // namespace tabvela::data::yetki
