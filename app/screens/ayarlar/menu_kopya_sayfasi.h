// "Başka işletmeye kopyala": the user's other businesses to choose from, the
// preview of what the copy carries over the chosen business's products, and
// the copy (the backend checks the menu key in both businesses).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/menu/okumalar.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::ayarlar {

struct MenuKopyaSayfasiProps {
  data::menu::PosMenu menu;
  std::vector<data::menu::MenuEkrani> ekranlar;
  std::vector<data::menu::MenuButonu> butonlar;
  std::vector<data::katalog::Urun> urunler;                        // this business's products
  std::vector<std::pair<std::string, std::string>> isletmeler;  // the other businesses: {id, ad}
  ui::kit::Eylem onKapat;
};
ui::Node MenuKopyaSayfasi(ui::Ctx& c, const MenuKopyaSayfasiProps& p);

}  // namespace tabvela::screens::ayarlar
