// The layout editor's sheets that see the whole menu: duplicate, the tree,
// the preview in the order screen's grid, moving and recolouring selected
// buttons.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/menu/okumalar.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::ayarlar {

struct MenuCogaltProps {
  data::menu::PosMenu menu;
  ui::Islev<void(const std::string& id)> bitti;
  ui::kit::Eylem onKapat;
};
ui::Node MenuCogaltSayfasi(ui::Ctx& c, const MenuCogaltProps& p);

struct AgacProps {
  data::menu::PosMenu menu;
  std::vector<data::menu::MenuEkrani> ekranlar;  // this menu's
  std::vector<data::menu::MenuButonu> butonlar;
  std::map<std::string, std::string> etiketler;  // button id → label
  ui::kit::Eylem onKapat;
};
ui::Node AgacGorunumu(ui::Ctx& c, const AgacProps& p);

struct OnizlemeProps {
  data::menu::PosMenu menu;
  std::vector<data::menu::MenuEkrani> ekranlar;
  std::vector<data::menu::MenuButonu> butonlar;
  std::vector<data::katalog::Urun> urunler;
  std::map<std::string, std::string> etiketler;
  ui::kit::Eylem onKapat;
};
ui::Node Onizleme(ui::Ctx& c, const OnizlemeProps& p);

struct TasiProps {
  std::vector<data::menu::PosMenu> menuler;
  std::vector<data::menu::MenuEkrani> ekranlar;  // of every menu
  std::vector<data::menu::MenuButonu> butonlar;
  std::string buradaki;
  std::vector<std::string> secilenler;
  ui::Islev<void()> bitti;
  ui::kit::Eylem onKapat;
};
ui::Node TasiSayfasi(ui::Ctx& c, const TasiProps& p);

struct TopluRenkProps {
  std::vector<std::string> secilenler;
  ui::Islev<void()> bitti;
  ui::kit::Eylem onKapat;
};
ui::Node TopluRenkSayfasi(ui::Ctx& c, const TopluRenkProps& p);

// The colour squares ("—" and the palette) with, for buttons, the style.
struct RenkSeciciProps {
  std::optional<std::string> renk;
  bool arkaPlan = false;
  bool stilli = true;
  ui::Islev<void(std::optional<std::string>, bool)> onSec;
};
ui::Node RenkSecici(ui::Ctx& c, const RenkSeciciProps& p);

}  // namespace tabvela::screens::ayarlar
