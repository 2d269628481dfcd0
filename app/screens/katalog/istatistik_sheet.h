// The statistics tag sheet of a product or an accounting group: one row per
// category with an optional tag, a category only once, the business's known
// categories and tags offered; and the box that sums a product's tags up on
// its Raporlama tab.
#pragma once

#include <functional>
#include <vector>

#include "app/data/katalog/istatistik.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::katalog {

struct IstatistikSheetProps {
  std::vector<data::katalog::IstatistikSatiri> satirlar;  // the rows it opens with
  data::Satirlar kategoriler, degerler;                   // the business's live categories and tags
  // Stores the rows (empty categories dropped); a throw keeps the sheet open with the error.
  std::function<ui::Soz<>(std::vector<data::katalog::IstatistikSatiri>)> onKaydet;
  std::function<void()> onKapat;
};
ui::Node IstatistikSheet(ui::Ctx& c, const IstatistikSheetProps& p);

// "Kategori bağlı değil" or "Gruptan {n} · ürüne özel {m}", the inherited
// tags (outlined, " (grup)") and the product's own, and "Kategorileri yönet".
struct IstatistikKutusuProps {
  std::vector<data::katalog::IstatistikSatiri> grup, urun;
  std::function<void()> onYonet;
};
ui::Node IstatistikKutusu(ui::Ctx& c, const IstatistikKutusuProps& p);

}  // namespace tabvela::screens::katalog
