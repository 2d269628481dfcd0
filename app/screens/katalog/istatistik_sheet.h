// The statistics tag sheet of a product or an accounting group: one row per
// category with an optional tag, a category only once, the business's known
// categories and tags offered; and the box that sums a product's tags up on
// its Raporlama tab.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/katalog/istatistik.h"
#include "app/ui/bilesen.h"
#include "app/ui/soz.h"

namespace tabvela::screens::katalog {

struct IstatistikSheetProps {
  std::vector<data::katalog::IstatistikSatiri> satirlar;  // the rows it opens with
  data::Satirlar kategoriler, degerler;                   // the business's live categories and tags
  // Stores the rows (empty categories dropped); a throw keeps the sheet open with the error.
  ui::Islev<ui::Soz<>(std::vector<data::katalog::IstatistikSatiri>)> onKaydet;
  ui::Islev<void()> onKapat;
};
ui::Node IstatistikSheet(ui::Ctx& c, const IstatistikSheetProps& p);

// "Kategori bağlı değil" or "Gruptan {n} · ürüne özel {m}", the inherited
// tags (outlined, " (grup)") and the product's own, and "Kategorileri yönet".
struct IstatistikKutusuProps {
  std::vector<data::katalog::IstatistikSatiri> grup, urun;
  ui::Islev<void()> onYonet;
};
ui::Node IstatistikKutusu(ui::Ctx& c, const IstatistikKutusuProps& p);

// The Raporlama tab of a combo or an option: its own and its accounting
// group's tags as lines ("İstatistik grubu atanmadı." when none) and, once the
// record is saved (urunId set), "İstatistik kategorisi ata", which opens
// IstatistikSheet over the record's own tags and stores them.
struct IstatistikBolumuProps {
  std::string isletme, urunId, grupId;
};
ui::Node IstatistikBolumu(ui::Ctx& c, const IstatistikBolumuProps& p);

}  // namespace tabvela::screens::katalog
