// What the menu list and the layout editor share: the status badges, the
// name sheet, the delete confirmation, the CSV download and the import
// sheet.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/menu/menu_csv.h"
#include "app/data/menu/okumalar.h"
#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/ui/bilesen.h"
#include "app/ui/kit/eylem.h"

namespace tabvela::screens::ayarlar {

// "Yayınlanmadı", "Yayınlanmamış değişiklik" or "Yayında", and "Pasif".
std::vector<ui::Node> menuRozetleri(const data::menu::PosMenu& m);
// Whether any profile shows the menu (it is then not deleted).
bool menuKullaniliyor(const std::string& menuId, const std::vector<data::YapilandirmaOzeti>& profiller);

// The products for the CSV: id, name, SKU and the sale flags.
std::vector<data::menu::CsvUrun> csvUrunleri(const std::vector<data::katalog::Urun>& urunler);
// Records with their active flag (another business's products, inactive too).
std::vector<data::menu::CsvUrun> csvUrunleri(const std::vector<data::katalog::KatalogUrunu>& kayitlar);
// Downloads "menu-<name>.csv", or says there is nothing to export.
void menuCsvIndir(const data::menu::PosMenu& m, const data::menu::MenuVerisi& v, const std::vector<data::katalog::Urun>& urunler);

// The confirmation, then the soft delete; bitti after it succeeded.
void menuSilOnayi(const data::menu::PosMenu& m, ui::Islev<void()> bitti);

// "Yeni menü" (no menu) or "Menüyü yeniden adlandır".
struct MenuAdSayfasiProps {
  std::string isletmeId;
  std::optional<data::menu::PosMenu> menu;
  std::vector<data::menu::PosMenu> menuler;  // for the name check
  ui::Islev<void(const std::string& id)> bitti;
  ui::kit::Eylem onKapat;
};
ui::Node MenuAdSayfasi(ui::Ctx& c, const MenuAdSayfasiProps& p);

// "Menüyü içe aktar": a CSV or .xlsx file read into buttons, tried or applied.
struct MenuIceAktarProps {
  std::string menuId;
  std::vector<data::katalog::Urun> urunler;
  ui::kit::Eylem onKapat;
};
ui::Node MenuIceAktarSayfasi(ui::Ctx& c, const MenuIceAktarProps& p);

}  // namespace tabvela::screens::ayarlar
