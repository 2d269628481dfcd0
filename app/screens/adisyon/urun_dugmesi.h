// One product button of the bill screen's grid, in category and in menu
// mode: its face, price, state badge, the units already on the bill, and its
// painting (a menu button's colour as a filled face or a strip). A tap on an
// available product goes to onSec and then `sonra`; one on an unavailable
// product explains why; a long press on a limit-counted one opens its limit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/base/saat.h"
#include "app/screens/adisyon/urun_durumu.h"
#include "app/screens/adisyon/yerlesim.h"
#include "app/ui/eleman.h"
#include "app/ui/kit/stil.h"

namespace tabvela::ui::tema {
struct Renkler;
}
namespace tabvela::ui::kit {
struct UzunBasma;
}

namespace tabvela::screens::adisyon {

struct UrunKarti {
  std::string id, ad, kategori;
  std::optional<std::string> posRenk;
  std::string fiyatMetni;
  std::optional<std::string> sku, barkod;
  UrunDurumGirdisi durum;
};

// Empty: the theme's surface and no strip.
struct UrunBoyamasi {
  std::optional<std::string> zemin, yazi, fiyatYazi;
  std::string serit;
};

struct UrunDugmesiProps {
  const UrunKarti& kart;
  std::string etiket;  // the face
  UrunBoyamasi boyama{};
  double adet = 0;  // units on the bill
  base::ZamanMs simdi = 0;
  ui::Islev<void(const std::string& urunId)> onSec{};
  ui::Islev<void()> sonra{};
  ui::Islev<void(const std::string& urunId)> onUzunBas{};
  ui::kit::UzunBasma* basma = nullptr;  // one press at a time across the grid
};
ui::Node urunDugmesi(const ui::tema::Renkler& r, const UrunIzgarasi& iz, const UrunDugmesiProps& p);

// The 5-pixel colour band along the bottom of a grid button.
ui::Node seritCiz(std::string_view renk);

// The style every button of the grid starts from.
ui::kit::Stil izgaraDugmesiStili(const ui::tema::Renkler& r, const UrunIzgarasi& iz, std::string_view zemin,
                                 std::string_view yazi);

}  // namespace tabvela::screens::adisyon
