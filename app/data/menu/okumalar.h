// The timed menu events' read, declared once (local statement, backend
// request, hook and online twin come from it), and the typed hooks of the
// menus' screens over the declared menu reads of app/data/katalog.
#pragma once

#include <vector>

#include "app/data/menu/menu_agaci.h"
#include "app/data/menu/zamanli_olay.h"
#include "app/data/tanim/okuma_tanimi.h"

namespace tabvela::data::menu {

// Undeleted events by start time, then name; `tum_gun` empty → 0, `aktif` → 1.
extern const tanim::OkumaTanimi ZAMANLI_OLAYLAR;

struct ZamanliOlaylar {
  std::vector<ZamanliOlay> liste;
  bool hazir = false;
};
ZamanliOlaylar useZamanliOlaylar(ui::Ctx& c);

// A menu as the lists show it.
struct PosMenu {
  std::string id, ad;
  bool aktif = true;
  int64_t sira = 0;
  std::optional<std::string> yayinlandiAt;
  bool taslakDegisiklik = true;
  bool operator==(const PosMenu&) const = default;
};
std::vector<PosMenu> posMenulerOku(const Satirlar& s);
std::vector<MenuEkrani> menuEkranlariOku(const Satirlar& s);
std::vector<MenuButonu> menuButonlariOku(const Satirlar& s);

struct MenuVerisi {
  std::vector<PosMenu> menuler;
  std::vector<MenuEkrani> ekranlar;
  std::vector<MenuButonu> butonlar;
  bool hazir = false;
};
// Menus, screens and buttons of the business (live draft rows).
MenuVerisi useMenuVerisi(ui::Ctx& c);

}  // namespace tabvela::data::menu
