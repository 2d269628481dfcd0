// The combo editor's structure: its components in order (choice products,
// fixed products and the older selection components) and the sheet that
// adds products and choice products to it. Works on the editor's copy.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/data/katalog/urun.h"
#include "app/data/katalog/yapi_kurallari.h"
#include "app/data/yerel/deger.h"
#include "app/ui/bilesen.h"

namespace tabvela::screens::katalog {

using Bilesenler = std::vector<data::katalog::BilesenGirdisi>;

// The stored components of a combo as the editor holds them.
Bilesenler kayitliBilesenler(const std::string& comboId, const data::Satirlar& bilesenler,
                             const data::Satirlar& secenekler, const std::vector<data::katalog::KatalogUrunu>& kayitlar);

// One candidate of the add sheet.
struct EkleAdayi {
  std::string id, ad, sku;
  bool grup = false;  // a choice product
  bool operator==(const EkleAdayi&) const = default;
};
// Active ordinary products that are no sub-item, and active choice products
// not yet in the combo; by name.
std::vector<EkleAdayi> ekleAdaylari(const std::vector<data::katalog::KatalogUrunu>& kayitlar, const Bilesenler& mevcut);
// Each marked candidate as its own component.
void adaylariEkle(Bilesenler& b, const std::vector<EkleAdayi>& secilen);

struct KomboYapisiProps {
  Bilesenler bilesenler{};
  std::vector<std::string> bilesenHatalari{};
  // Copies, not pointers: the component renders after its parent's frame is gone.
  std::vector<data::katalog::KatalogUrunu> kayitlar{};
  data::Satirlar secenekler{};  // combo_secenekleri: a choice product's members
  ui::Islev<void(Bilesenler)> onDegis;
};
ui::Node KomboYapisi(ui::Ctx& c, const KomboYapisiProps& p);

}  // namespace tabvela::screens::katalog
