// What a member may do: the effective POS permission of a key, and the
// answers the permission reads give a screen, from the membership row, the
// member's group and the role ('sahip' is the owner). A permission the
// rules do not grant is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/data/yetki/grup.h"
#include "app/data/yetki/harita.h"
#include "app/data/yetki/uye.h"

namespace tabvela::data::yetki {

// A personal override decides, even for the owner; else the owner has every
// key; else the group's type: 'yonetici' the till-axis keys, 'salon' the
// catalogue keys its map grants, any other type (or no group) nothing.
bool etkinYetki(const std::optional<std::string>& rol, const YetkiHaritasi& kisisel, std::string_view anahtar,
                const KullaniciGrubu* grup);

// The till's answers for a member. A closed membership or the role 'panel'
// shuts the member out of every key.
class PosIzinleri {
 public:
  std::optional<std::string> rol;  // none when shut out or without a row
  bool panelUyesi = false;         // the row's role is 'panel'
  std::optional<std::string> grupTip;
  std::optional<int64_t> iskontoLimitYuzde;
  bool can(std::string_view anahtar) const;

 private:
  friend PosIzinleri posIzinleri(const Uye*, const KullaniciGrubu*);
  bool kapali_ = true;
  YetkiHaritasi kisisel_;
  std::optional<KullaniciGrubu> grup_;
};
// `uye` null: no membership row; `grup`: the group of `uye->grupId`, null
// when it has none or the group was not found.
PosIzinleri posIzinleri(const Uye* uye, const KullaniciGrubu* grup);

// The panel's answers: the five keys of the group's panel map. The owner has no implicit
// panel key here; screens that admit the owner test the role themselves.
struct BoIzinleri {
  YetkiHaritasi harita;
  bool canBo(std::string_view anahtar) const { return acikMi(harita, anahtar); }
  bool boUyesi() const { return boIzniVar(harita); }  // enters the panel
};
BoIzinleri boIzinleri(const Uye* uye, const KullaniciGrubu* grup);

// The member's role; none without a row and for the role 'panel'.
std::optional<std::string> uyeRolu(const Uye* uye);

// Keys of the stored copies of the three reads, one per business and user.
std::string uyeSorguAnahtari(std::string_view business, std::string_view user);  // "uye.<b>.<u>"
std::string boSorguAnahtari(std::string_view business, std::string_view user);   // "bo.<b>.<u>"
std::string rolSorguAnahtari(std::string_view business, std::string_view user);  // "rol.<b>.<u>"
std::string grupSorguAnahtari(std::string_view grupId);                          // "grup.<id>"

}  // namespace tabvela::data::yetki
