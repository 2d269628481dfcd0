// The image box of the combo and choice-product editors: the stored image
// (or the name's initial), a picker that also takes a dropped file, and its
// removal. A combo's image is scaled to a JPEG like a product's and, for a
// combo not saved yet, waits for the save; a choice product's JPG or PNG is
// uploaded unchanged and only once the record exists.
#pragma once

#include <optional>
#include <string>

#include "app/ui/bilesen.h"
#include "app/ui/soz.h"
#include "app/ui/tema/renkler.h"

namespace tabvela::screens::katalog {

struct GorselKutusuDurumu {
  std::string surum;                  // changes after each upload, so the page reloads the image
  std::string bekleyen, onizleme;     // a new combo's scaled image and its data address
  bool mesgul = false;
  bool operator==(const GorselKutusuDurumu&) const = default;
};

struct GorselKutusuProps {
  std::string isletme, urunId;  // urunId empty: not saved yet
  std::string ad;               // the record's name
  std::optional<std::string> yol;  // the stored image path
  ui::Durum<GorselKutusuDurumu> durum;  // the editor's: a new combo's image is uploaded by its save
  bool secimliUrun = false;
};
// A plain function, like the editors' other pieces.
ui::Node gorselKutusu(const ui::tema::Renkler& r, const GorselKutusuProps& p);

// A new combo's waiting image, uploaded after its save; a failure is told
// with "Görsel yüklenemedi" and leaves the combo saved.
ui::Soz<> bekleyenGorseliYukle(std::string isletme, std::string urunId, std::string jpeg);

}  // namespace tabvela::screens::katalog
