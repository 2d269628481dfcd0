// Who sees which navigation entry and who may stay on which route, in both
// frame modes: pure functions of the member's permissions, the route and the
// mode, so the frame and the tests ask the same questions.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/screens/cerceve/katalog.h"

namespace tabvela::screens::cerceve {

enum class CerceveModu { pos, yonetim };

// What the frame knows of the signed-in member in the active business.
struct UyeGorunumu {
  std::optional<std::string> rol{};  // none: no role (or not read)
  bool panelUyesi = false;         // the membership's role is 'panel'
  std::optional<std::string> grupTip{};
  std::set<std::string> izinler{};  // member keys granted
  bool izinlerHazir = false;
  bool boUyesi = false;             // enters the management panel
  std::set<std::string> boIzinler{};  // panel keys granted
  bool boHazir = false;             // panel permissions loaded
  bool kdsKullan = false;           // the business uses the kitchen display
  bool posKullanabilir = false;     // local database and a till role: the panel lists the till section
  bool operator==(const UyeGorunumu&) const = default;
};

bool sahipMi(const UyeGorunumu& u);
bool yoneticiMi(const UyeGorunumu& u);  // the owner or a panel member
bool mesaiYalnizMi(const UyeGorunumu& u);  // time-clock group and not the owner

// 'yonetim' only in the panel build and for a manager.
CerceveModu cerceveModu(bool panelHedefi, const UyeGorunumu& u);

bool girisGorunur(const NavBolumu& b, const NavGirisi& n, const UyeGorunumu& u, CerceveModu mod);

// A section as the menu lists it: its title in this mode and its visible entries.
struct MenuBolumu {
  std::string baslik, ikon;
  bool tekil = false;
  std::vector<NavGirisi> girisler;
};

// The till drawer without a search term: the fixed groups, empty ones left out.
std::vector<MenuBolumu> posCekmecesi(const UyeGorunumu& u);

// The panel sidebar for a route: home on top (or the module's way back), the
// sections, the stock module folded into one "Stok" entry when outside it.
std::vector<MenuBolumu> panelMenusu(std::string_view yol, const UyeGorunumu& u);
bool stokModulundeMi(std::string_view yol);

// Search over the visible entries (trimmed, Turkish lower case, substring of
// a label, a synonym or the section's title); empty when nothing matches.
std::vector<MenuBolumu> menuAra(std::string_view terim, const UyeGorunumu& u, CerceveModu mod);

// The route of the entry that stands for yol among rotalar ("" when none).
std::string aktifGiris(std::string_view yol, const std::vector<std::string>& rotalar);

// Where the frame sends a member away from yol (a replace); none to stay.
std::optional<std::string> rotaKorumasi(std::string_view yol, const UyeGorunumu& u, CerceveModu mod);

}  // namespace tabvela::screens::cerceve
