// The sheets of the POS settings list: creating a profile as a copy,
// renaming one and choosing its button menu. Each writes through the profile
// operations, shows a failure with its title and calls bitti after a write.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/data/yapilandirma/sunucu_islemleri.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::ayarlar {

// What a profile without a button menu shows: the category layout.
inline constexpr const char* KATEGORI_DUZENI = "Kategori düzeni";

struct YeniPosAyariProps {
  std::string isletmeId;
  std::vector<data::YapilandirmaOzeti> profiller;
  std::optional<std::string> kaynakId;  // none: the default, else the first
  ui::Islev<void(const std::string& yeniId)> bitti;
  ui::Islev<void()> onKapat;
};
ui::Node YeniPosAyari(ui::Ctx& c, const YeniPosAyariProps& p);

struct PosAyariAdProps {
  std::string id, ad;
  ui::Islev<void()> bitti, onKapat;
};
ui::Node PosAyariAd(ui::Ctx& c, const PosAyariAdProps& p);

struct PosAyariMenuProps {
  std::string isletmeId, id, ad;
  std::optional<std::string> menuId;
  ui::Islev<void()> bitti, onKapat;
};
ui::Node PosAyariMenu(ui::Ctx& c, const PosAyariMenuProps& p);

}  // namespace tabvela::screens::ayarlar
